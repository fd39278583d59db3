/*
 * Plays a sound bank's clips on SDL_mixer channels. Play and PlayOneShot go through Start, which
 * gets a chunk from ChunkFor, takes a channel and records a Voice for it; Stop and Forget go
 * through Halt, which looks voices up by source. Refresh runs at the end of each frame to drop
 * finished voices and set volumes. The engine and the bank must outlive this object, as chunks may
 * point into the bank's samples.
 */
#include "host/sdl/SdlMixerOutput.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/audio/AudioSource.h"

namespace host {
namespace {
constexpr int kChannels = 32;
}

SdlMixerOutput::SdlMixerOutput(Engine& engine, const SoundBank& sounds)
    : engine_(engine), sounds_(sounds) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SoundClip::kSampleRate, AUDIO_S16SYS, SoundClip::kChannels, 1024) != 0) {
        spdlog::info("no audio device ({}); sounds stay silent", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    AudioOutput::Attach(engine_, *this);
    // The hook stays with the engine, so it holds a weak pointer: once this object is gone the
    // lock fails and Refresh is not called on it.
    std::weak_ptr<bool> alive = alive_;
    engine_.AddStageHook(FrameStage::EndOfFrame, [this, alive] {
        if (alive.lock())
            Refresh();
    });
}

SdlMixerOutput::~SdlMixerOutput() {
    if (!open_)
        return;
    // Detaches only if this output is still the engine's current one, leaving a later replacement
    // attached.
    if (AudioOutput::For(engine_) == this)
        AudioOutput::Detach(engine_);
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The bank's samples are played in place when the device took our format, else converted once.
Mix_Chunk* SdlMixerOutput::ChunkFor(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const SoundClip* clip = sounds_.Get(name); clip && !clip->samples.empty()) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        auto* data = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
        const auto bytes = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
        SDL_AudioCVT cvt;
        const int needed =
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, SoundClip::kChannels, SoundClip::kSampleRate,
                              format, static_cast<Uint8>(channels), rate);
        // Zero means the device already uses the bank's format. Mix_QuickLoad_RAW copies nothing,
        // so the chunk points at the samples themselves.
        if (needed == 0) {
            chunk = Mix_QuickLoad_RAW(data, bytes);
        } else if (needed > 0) {
            std::vector<Uint8>& buffer = converted_[name];
            // SDL converts in place and may need room to grow: the buffer is sized by len_mult,
            // while len_cvt gives the length really produced. The buffer stays in converted_
            // because the chunk points into it.
            buffer.resize(static_cast<std::size_t>(bytes) * cvt.len_mult);
            std::memcpy(buffer.data(), data, bytes);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) == 0)
                chunk = Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(cvt.len_cvt));
        }
    }
    if (!chunk)
        spdlog::warn("no sound named {}", name);
    // A null is stored too, so a missing or empty clip is looked up and warned about once.
    chunks_[name] = chunk;
    return chunk;
}

void SdlMixerOutput::Start(AudioSource& source, const std::string& clip, bool main, bool loop,
                           float scale) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return;
    // Channel -1 asks for the first free one, and a loop count of -1 repeats without end. When all
    // channels are busy the result is negative and the sound is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return;
    voices_[channel] = Voice{&source, main, scale};
    // Sets the volume at once; the channel would otherwise keep its previous sound's level until
    // the end of the frame.
    Refresh();
}

void SdlMixerOutput::Halt(AudioSource& source, bool mainOnly) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // With mainOnly set, one-shots of the same source play on, so Stop and a new Play do not
        // cut them off.
        if (it->second.source.Get() == &source && (!mainOnly || it->second.main)) {
            Mix_HaltChannel(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlMixerOutput::Play(AudioSource& source) {
    Halt(source, true);
    Start(source, source.clip.name, true, source.loop, 1.0f);
}

void SdlMixerOutput::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    Start(source, clip.name, false, false, volumeScale);
}

void SdlMixerOutput::Stop(AudioSource& source) {
    Halt(source, true);
}

void SdlMixerOutput::Forget(AudioSource& source) {
    Halt(source, false);
}

void SdlMixerOutput::Refresh() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const AudioSource* source = it->second.source.Get();
        // A voice whose source is gone may still be sounding, even looping, so its channel is
        // halted before the entry is dropped.
        if (!source || !Mix_Playing(it->first)) {
            if (!source)
                Mix_HaltChannel(it->first);
            it = voices_.erase(it);
            continue;
        }
        const float level =
            source->mute ? 0.0f : std::clamp(source->volume * it->second.scale, 0.0f, 1.0f);
        // Volume 0.5 with scale 0.5 gives level 0.25, which is 32 of the mixer's 128 steps.
        Mix_Volume(it->first, static_cast<int>(level * MIX_MAX_VOLUME));
        ++it;
    }
}

}  // namespace host
