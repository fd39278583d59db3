/*
 * Composes each short effect from a few tones and noise bursts. Every function opens a SoundKit
 * buffer that does not loop, mixes its layers into it and finishes with a peak level. The buffer
 * length is repeated in SoundCatalogue::Slots, so change both together, and keep start plus length
 * of each layer within it.
 */
#include "content/sound/SoundEffects.h"

#include "content/sound/SoundKit.h"

using Wave = SoundKit::Wave;

host::SoundClip SoundEffects::ButtonClick() {
    SoundKit kit(0.09, false);
    kit.Tone(0, 0.08, 1320, 0.6, {0.001, 8.0}, Wave::Triangle);
    kit.Noise(0, 0.02, 0.3, {0.0005, 6.0}, 0.7);
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::FadeWhite() {
    SoundKit kit(0.9, false);
    // Each tone starts 0.06 s after the last and is shorter by the same amount, so all five end
    // together at 0.8 s. They climb in steps of four semitones and alternate between the two
    // sides.
    for (int i = 0; i < 5; ++i)
        kit.Tone(i * 0.06, 0.8 - i * 0.06, SoundKit::Note(12 + i * 4), 0.3, {0.1, 3.0}, Wave::Sine,
                 i % 2 ? 0.4 : -0.4, 0.3);
    kit.Noise(0, 0.85, 0.25, {0.3, 2.0}, 0.5);
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::FadeBlack() {
    SoundKit kit(1.0, false);
    kit.Tone(0, 1.0, 220, 0.6, {0.05, 2.0}, Wave::Soft, 0.0, -0.6);
    kit.Noise(0, 0.95, 0.5, {0.2, 2.5}, 0.05);
    return kit.Finish(0.65);
}

host::SoundClip SoundEffects::StarPickUp() {
    SoundKit kit(0.45, false);
    // The second note is seven semitones higher, a fifth, and enters while the first still sounds.
    kit.Tone(0, 0.25, SoundKit::Note(19), 0.5, {0.002, 5.0});
    kit.Tone(0.08, 0.35, SoundKit::Note(26), 0.5, {0.002, 5.0});
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::JarOfStars() {
    SoundKit kit(0.9, false);
    // A major chord, then the same chord an octave higher (15, 19, 22 plus 12). The pan below runs
    // through -0.5, 0 and 0.5 twice.
    const int notes[] = {15, 19, 22, 27, 31, 34};
    for (int i = 0; i < 6; ++i)
        kit.Tone(i * 0.07, 0.5, SoundKit::Note(notes[i]), 0.4, {0.002, 5.0}, Wave::Sine,
                 (i % 3 - 1) * 0.5);
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::Teddy() {
    SoundKit kit(0.7, false);
    kit.Tone(0, 0.6, 260, 0.6, {0.01, 3.0}, Wave::Triangle, 0.0, 0.5);
    // 390 is one and a half times 260, a pure fifth, and both tones get the same glide.
    kit.Tone(0.05, 0.6, 390, 0.3, {0.05, 3.0}, Wave::Sine, 0.0, 0.5);
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::OilLamp() {
    SoundKit kit(0.8, false);
    kit.Noise(0, 0.35, 0.6, {0.02, 4.0}, 0.25);
    kit.Tone(0.1, 0.65, SoundKit::Note(-5), 0.4, {0.1, 2.5}, Wave::Soft);
    kit.Tone(0.1, 0.65, SoundKit::Note(2), 0.2, {0.1, 2.5});
    return kit.Finish(0.55);
}

host::SoundClip SoundEffects::BubblePop() {
    SoundKit kit(0.16, false);
    kit.Tone(0, 0.14, 900, 0.7, {0.001, 6.0}, Wave::Sine, 0.0, -0.7);
    kit.Noise(0, 0.03, 0.4, {0.0005, 5.0}, 0.6);
    return kit.Finish(0.6);
}

namespace {

// Lub-dub: two low thumps a little over a quarter second apart.
void HeartThumps(SoundKit& kit) {
    for (double beat : {0.0, 0.28}) {
        kit.Tone(beat, 0.22, 60, 0.9, {0.005, 5.0}, Wave::Sine, 0.0, -0.3);
        kit.Noise(beat, 0.1, 0.3, {0.002, 6.0}, 0.05);
    }
}

}  // namespace

host::SoundClip SoundEffects::FearRipple() {
    SoundKit kit(1.1, false);
    HeartThumps(kit);
    // Two notes a semitone apart, placed on opposite sides, rub against each other beneath the
    // thumps.
    kit.Tone(0.1, 1.0, SoundKit::Note(-13), 0.25, {0.3, 2.0}, Wave::Soft, -0.5);
    kit.Tone(0.1, 1.0, SoundKit::Note(-12), 0.25, {0.3, 2.0}, Wave::Soft, 0.5);
    return kit.Finish(0.7);
}

host::SoundClip SoundEffects::Spike() {
    SoundKit kit(0.4, false);
    kit.Noise(0, 0.12, 0.7, {0.0005, 6.0}, 0.9);
    // These pitches are not multiples of a common low note, so they ring like metal rather than as
    // a chord.
    for (double f : {1870.0, 2630.0, 3410.0})
        kit.Tone(0, 0.35, f, 0.2, {0.001, 6.0});
    return kit.Finish(0.6);
}

host::SoundClip SoundEffects::Mud() {
    SoundKit kit(0.55, false);
    kit.Noise(0, 0.5, 0.8, {0.03, 3.0}, 0.04);
    kit.Tone(0, 0.45, 140, 0.5, {0.02, 3.0}, Wave::Soft, 0.0, 0.6);
    kit.Tone(0.2, 0.25, 180, 0.3, {0.02, 4.0}, Wave::Sine, 0.2, -0.5);
    return kit.Finish(0.6);
}

// Softer than the ripple, so a ripple at a milestone still stands out over the beat.
host::SoundClip SoundEffects::Heartbeat() {
    // Exactly long enough for the second thump, which ends at 0.28 + 0.22 = 0.5 s.
    SoundKit kit(0.5, false);
    HeartThumps(kit);
    // The thumps are mixed just as in FearRipple; the lower peak, 0.45 against 0.7, makes the
    // difference.
    return kit.Finish(0.45);
}
