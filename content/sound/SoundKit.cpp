/*
 * Mixes synthesised sound into two float channels and turns the result into 16-bit stereo. Tone,
 * Pad and Noise shape each sample with an envelope and pass it to Add, which sums it into the
 * buffer and decides what happens past the end. LowPass changes what is already mixed, so it
 * belongs after the layers it should darken, and Finish comes last. Since the sum is floating
 * point, layers may exceed 1.0 until Finish scales them.
 */
#include "content/sound/SoundKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRate = host::SoundClip::kSampleRate;
constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

// Phase counts cycles, not radians: 0.25 is the crest. The value is interpolated between two table
// entries, and the table's extra last entry gives i = 4095 a right-hand neighbour.
double Sine(double phase) {
    const double p = (phase - std::floor(phase)) * kTableSize;
    const int i = static_cast<int>(p);
    const double f = p - i;
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

}  // namespace

// right_ takes its size from left_, so left_ must stay declared first in the class.
SoundKit::SoundKit(double seconds, bool loop)
    : left_(static_cast<std::size_t>(seconds * kRate)), right_(left_.size()), loop_(loop) {}

double SoundKit::Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

double SoundKit::Sample(Wave wave, double phase) {
    switch (wave) {
        case Wave::Triangle: {
            const double p = phase - std::floor(phase);
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        }
        case Wave::Soft: {
            // Sine times 3 keeps x within -3..3, where the fraction reaches exactly 1: for x = 3
            // it is 3 * 36 / 108. The output therefore peaks at 0.8.
            const double x = 3.0 * Sine(phase);  // a rational stand-in for tanh: cheap per sample
            return x * (27.0 + x * x) / (27.0 + 9.0 * x * x) * 0.8;
        }
        default:
            return Sine(phase);
    }
}

void SoundKit::Add(std::size_t frame, double left, double right) {
    if (frame >= left_.size()) {
        // The check for an empty buffer also keeps the modulo below from dividing by zero.
        if (!loop_ || left_.empty())
            return;
        frame %= left_.size();
    }
    left_[frame] += static_cast<float>(left);
    right_[frame] += static_cast<float>(right);
}

void SoundKit::Tone(double start, double length, double frequency, double gain, Envelope env,
                    Wave wave, double pan, double glide) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // Panning never silences a side: centred, both get 0.75 of the gain; at pan 1 the left keeps
    // 0.25 and the right gets 1.25.
    const double l = gain * (1.0 - pan) * 0.5 + gain * 0.25,
                 r = gain * (1.0 + pan) * 0.5 + gain * 0.25;
    const double attackFrames = std::max(env.attack, 1e-4) * kRate;
    // The factor per frame that brings the level down to exp(-decay) over the whole tone, about
    // 0.018 for a decay of 4. The factor 1 - u in the loop takes the rest to zero, so the end does
    // not click.
    const double fall = std::exp(-env.decay / static_cast<double>(std::max<std::size_t>(count, 1)));
    double phase = 0.0, falling = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double level =
            std::min(1.0, static_cast<double>(i) / attackFrames) * falling * (1.0 - u);
        falling *= fall;
        const double s = Sample(wave, phase) * level;
        // Phase is summed step by step, so the wave stays continuous while the frequency glides
        // linearly towards frequency * (1 + glide).
        phase += frequency * (1.0 + glide * u) / kRate;
        Add(first + i, s * l, s * r);
    }
}

void SoundKit::Pad(double start, double length, double frequency, double gain, double pan) {
    // The attack takes 30 percent of the length, so a pad swells in. The three copies share the
    // gain and are spread by their detuning, to pans of -0.24, 0 and 0.3 around the given one.
    const Envelope slow{length * 0.3, 0.6};
    for (double detune : {-0.004, 0.0, 0.005})
        Tone(start, length, frequency * (1.0 + detune), gain / 3, slow, Wave::Triangle,
             pan + detune * 60);
}

void SoundKit::Noise(double start, double length, double gain, Envelope env, double lowpass,
                     double pan) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const double attackFrames = std::max(env.attack, 1e-4) * kRate;
    const double fall = std::exp(-env.decay / static_cast<double>(std::max<std::size_t>(count, 1)));
    double smooth = 0.0, falling = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        // The state wraps at 32 bits and carries on from burst to burst, so bursts in one kit
        // differ while every run yields the same clip. The upper 24 bits become a value from -1 up
        // to just below 1.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        const double white =
            static_cast<double>(noiseState_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        smooth += (white - smooth) * lowpass;
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double level =
            std::min(1.0, static_cast<double>(i) / attackFrames) * falling * (1.0 - u);
        falling *= fall;
        Add(first + i, smooth * level * gain * (1.0 - pan) * 0.7,
            smooth * level * gain * (1.0 + pan) * 0.7);
    }
}

void SoundKit::LowPass(double amount) {
    for (auto* channel : {&left_, &right_}) {
        // Starting from the last sample lets the filter run on across the loop point instead of
        // leaving a step there.
        double y = channel->empty() ? 0.0 : channel->back();
        for (float& s : *channel) {
            y += (s - y) * amount;
            s = static_cast<float>(y);
        }
    }
}

host::SoundClip SoundKit::Finish(double peak) const {
    // The tiny floor keeps a silent buffer from dividing by zero. One scale serves both channels,
    // which preserves the stereo balance: a loudest sample of 2.0 with peak 0.6 gives 0.3.
    float loudest = 1e-6f;
    for (std::size_t i = 0; i < left_.size(); ++i)
        loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
    const double scale = peak / loudest;
    host::SoundClip clip;
    clip.samples.resize(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        clip.samples[i * 2] =
            static_cast<std::int16_t>(std::lround(std::clamp(left_[i] * scale, -1.0, 1.0) * 32767));
        clip.samples[i * 2 + 1] = static_cast<std::int16_t>(
            std::lround(std::clamp(right_[i] * scale, -1.0, 1.0) * 32767));
    }
    return clip;
}
