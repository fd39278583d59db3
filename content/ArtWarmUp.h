#pragma once

// Draws the game's pictures (all but the other skins') and synthesises its sounds on a
// background thread from start-up,
// so the first frames find most of them ready while the main thread draws what it needs first.
// Pictures are taken from the end of the catalogue, meeting the main thread, which asks from the
// start; a picture both want is made once (the other waits for it).
class ArtWarmUp {
  public:
    // Starts once per process; later calls do nothing. Joined at exit.
    static void Start();
};
