#include "content/ArtWarmUp.h"

#include <pthread.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <spdlog/spdlog.h>

#include "content/GeneratedVersion.h"
#include "content/art/ArtCatalogue.h"
#include "content/sound/SoundCatalogue.h"
#include "host/render/GeneratedCache.h"

// A page without shared memory has no second thread; its pack holds the pictures ready-made
// and the sounds are made by frames (MakeNextSound).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define UMBRA_WARM_UP_THREAD 0
#else
#define UMBRA_WARM_UP_THREAD 1
#endif

namespace {

#if UMBRA_WARM_UP_THREAD
// Everything but the other skins' pictures, which wait until a scene shows them (most nights
// use one skin and a few shadows, and they are a third of the memory).
bool WantedEarly(const std::string& name) {
    const bool character = name.rfind("child_", 0) == 0 || name.rfind("shadow_", 0) == 0;
    return !character || name.find("_0_") != std::string::npos;
}

// A game that quits early stops the warm-up between two pictures and keeps no cache (the next
// start makes what is missing). A picture or sound the cache holds is left to be read when a
// scene first shows or plays it, a copy that costs little: read now, it would be held for a scene
// that may never come.
void WarmUp(std::stop_token stop, const host::PictureLibrary& pictures,
            const host::SoundBank& sounds) {
    pthread_setname_np(pthread_self(), "umbra-warm-up");  // how profilers and debuggers show it
    const auto began = std::chrono::steady_clock::now();
    const auto& names = pictures.Names();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (stop.stop_requested())
            return;
        if (WantedEarly(*it) && !pictures.Readable(*it))
            pictures.Get(*it);
    }
    for (const std::string& name : sounds.Names()) {
        if (stop.stop_requested())
            return;
        if (!sounds.Readable(name))
            sounds.Get(name);
    }
    spdlog::info("warm-up: pictures and sounds ready in {} ms",
                 std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - began)
                     .count());
    if (pictures.SaveCache())
        spdlog::info("cache: pictures kept for the next start");
    if (sounds.SaveCache())
        spdlog::info("cache: sounds kept for the next start");
}

std::jthread& Worker() {
    static std::jthread worker;
    return worker;
}

#endif

std::shared_ptr<host::GeneratedCache> CacheIn(const std::filesystem::path& dir, const char* file) {
    if (dir.empty())
        return nullptr;
    return std::make_shared<host::GeneratedCache>(dir / file, kGeneratedVersion);
}

void UseCaches(const std::filesystem::path& cacheDir) {
    ArtCatalogue::Library().UseCache(CacheIn(cacheDir, "pictures.cache"));
    SoundCatalogue::Bank().UseCache(CacheIn(cacheDir, "sounds.cache"));
}

}  // namespace

void ArtWarmUp::Start(const std::filesystem::path& cacheDir) {
    static std::once_flag once;
    std::call_once(once, [&cacheDir] {
        // The libraries are made before the thread, so they outlive it at exit; they learn of
        // the cache before anything asks them for a picture.
        host::PictureLibrary& pictures = ArtCatalogue::Library();
        host::SoundBank& sounds = SoundCatalogue::Bank();
        UseCaches(cacheDir);
#if UMBRA_WARM_UP_THREAD
        Worker() = std::jthread(
            [&pictures, &sounds](std::stop_token stop) { WarmUp(stop, pictures, sounds); });
#else
        (void)pictures;
        (void)sounds;
#endif
    });
}

bool ArtWarmUp::MakeNextSound() {
    static std::size_t next = 0;
    const host::SoundBank& sounds = SoundCatalogue::Bank();
    if (next >= sounds.Names().size())
        return false;
    sounds.Get(sounds.Names()[next++]);
    return true;
}

bool ArtWarmUp::MakeAll(const std::filesystem::path& cacheDir, unsigned threads) {
    UseCaches(cacheDir);
    ArtCatalogue::Library().Generate(threads);
    SoundCatalogue::Bank().Generate(threads);
    ArtCatalogue::Library().SaveCache();
    SoundCatalogue::Bank().SaveCache();
    const host::GeneratedCache pictures(cacheDir / "pictures.cache", kGeneratedVersion);
    const host::GeneratedCache sounds(cacheDir / "sounds.cache", kGeneratedVersion);
    return pictures.Count() == ArtCatalogue::Library().Names().size() &&
           sounds.Count() == SoundCatalogue::Bank().Names().size();
}

// The art and sound code keep tables of their own that the warm-up may be the first to use;
// those are destroyed at exit before anything made earlier, so the thread must be gone first.
void ArtWarmUp::Stop() {
#if UMBRA_WARM_UP_THREAD
    std::jthread& worker = Worker();
    if (!worker.joinable())
        return;
    worker.request_stop();
    worker.join();
#endif
}
