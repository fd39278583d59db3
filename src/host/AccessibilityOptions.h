#pragma once

namespace host {

// What the player asked the engine's own libraries to spare them. Motion that only decorates
// (tweens marked decorative, every shake) holds still and lands at its end; layers marked as
// flashes change softly; texts are drawn larger and fitted to their boxes. None of it changes
// when anything happens: callbacks, delays and durations run exactly as without it. The game
// keeps the choices in its store and copies them here.
struct AccessibilityOptions {
    bool fewerFlashes = false;
    bool lessMotion = false;
    // Every text's font size is multiplied by it: 1, 1.25 or 1.5.
    float textScale = 1.0f;
};

}  // namespace host
