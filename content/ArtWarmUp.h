#pragma once
#include <filesystem>

// Draws the game's pictures (all but the other skins') and synthesises its sounds on a
// background thread from start-up,
// so the first frames find most of them ready while the main thread draws what it needs first.
// Pictures are taken from the end of the catalogue, meeting the main thread, which asks from the
// start; a picture both want is made once (the other waits for it).
//
// With a cache folder, pictures and sounds made by this version of the art and sound code are
// read back from it instead of being made again; once the warm-up has made what the cache
// lacked (all of it the first time, or after a change of code or damage), it rewrites the cache.
class ArtWarmUp {
  public:
    // Starts once per process; later calls do nothing. An empty `cacheDir`
    // keeps no cache.
    static void Start(const std::filesystem::path& cacheDir = {});
    // Where there is no second thread (a page), the warm-up is done by frames: makes the next
    // sound not made yet on the calling thread; false once all are made.
    static bool MakeNextSound();
    // Makes every picture and sound now on `threads` threads and writes both caches in
    // `cacheDir`, for a data pack; false when a cache does not hold all of them afterwards.
    static bool MakeAll(const std::filesystem::path& cacheDir, unsigned threads);
    // Stops the warm-up between two pictures and waits for it; call before leaving main.
    static void Stop();
};
