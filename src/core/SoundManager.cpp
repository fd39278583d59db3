/*
 * Plays a clip by borrowing a sound object from the pool, placing it at the main camera and
 * starting a coroutine that hides it after the clip. Hiding is what returns the object, since the
 * pool looks for inactive ones.
 */
#include "core/SoundManager.h"

#include "host/Engine.h"
#include "host/GameObject.h"

void SoundManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
        engine().DontDestroyOnLoad(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    // When two containers share a name, emplace keeps the first clip.
    for (const AudioClipContainer& container : audioClipContainers)
        audioClips.emplace(container.audioClipName, container.audioClip);
}

void SoundManager::PlayAudioClip(const host::AudioClip& audioClip, float volume) {
    ObjectPoolerScript* pool = soundObjectPooler.Get();
    host::GameObject* object = pool ? pool->GetPooledObject() : nullptr;
    host::AudioSource* source = object ? object->GetComponent<host::AudioSource>() : nullptr;
    if (!source)
        return;
    if (host::GameObject* camera = engine().FindWithTag("MainCamera"))
        object->transform.SetPosition(camera->transform.Position());
    object->SetParent(&gameObject());
    source->clip = audioClip;
    source->volume = volume;
    source->Play();
    // Started after Play(), because the wait ends as soon as the source is not playing.
    StartCoroutine(ReturnWhenDone(source));
}

void SoundManager::PlayAudioClip(const std::string& audioClipName, float volume) {
    auto it = audioClips.find(audioClipName);
    if (it != audioClips.end())
        PlayAudioClip(it->second, volume);
}

host::Routine SoundManager::ReturnWhenDone(host::Ref<host::AudioSource> source) {
    // A named awaiter: GCC 12 destroys a temporary awaiter's captures twice.
    host::WaitUntil clipEnded{[source] { return !source || !source->IsPlaying(); }};
    co_await clipEnded;
    // Checked again because the wait also ends when the source has been destroyed.
    if (source)
        source->gameObject().SetActive(false);
}
