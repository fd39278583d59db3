/*
 * Composes the looping clips from chords, melody lines and noise. Each piece makes a looping
 * SoundKit exactly as long as its four bars or steps, so tails past the end wrap round to the
 * start. The three music pieces lay PadChords first, then Melody, and darken the whole mix with
 * LowPass before Finish sets the peak. The number of notes times the step must fill the kit: 32
 * steps of an eighth of a bar make four bars.
 */
#include "content/sound/SoundMusic.h"

#include <vector>

#include "content/sound/SoundKit.h"

namespace {

// One chord per bar: semitones from A4 of the root, third and fifth.
struct Chord {
    int root, third, fifth;
};

void PadChords(SoundKit& kit, const std::vector<Chord>& chords, double bar, double gain) {
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const double t = i * bar;
        // The chord sounds an octave below its written notes and each pad lasts a quarter bar into
        // the next, so chords blend. In Menu the last pad runs from 6.0 to 8.5 s, and its final
        // half second wraps to the start.
        for (int note : {chords[i].root - 12, chords[i].third - 12, chords[i].fifth - 12})
            kit.Pad(t, bar * 1.25, SoundKit::Note(note), gain);
        kit.Tone(t, bar, SoundKit::Note(chords[i].root - 24), gain * 0.8, {0.3, 1.0},
                 SoundKit::Wave::Sine);
    }
}

// A music-box line: one note per step, `-99` for a rest.
void Melody(SoundKit& kit, const std::vector<int>& notes, double step, double gain, double pan) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] == -99)
            continue;
        kit.Tone(i * step, step * 3.5, SoundKit::Note(notes[i]), gain, {0.005, 5.0},
                 SoundKit::Wave::Sine, pan);
        // A quieter, shorter copy an octave higher adds the bright strike of a music box.
        kit.Tone(i * step, step * 2.0, SoundKit::Note(notes[i] + 12), gain * 0.25, {0.005, 7.0},
                 SoundKit::Wave::Sine, pan);
    }
}

}  // namespace

host::SoundClip SoundMusic::Menu() {
    const double bar = 2.0;
    SoundKit kit(bar * 4, true);
    PadChords(kit, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, bar, 0.5);
    Melody(kit, {12, -99, 15, 14, 12, -99, 10, -99, 8,  -99, 12, 10, 7, -99, -99, -99,
                 15, -99, 14, 12, 10, -99, 12, -99, 14, -99, 10, 7,  5, -99, -99, -99},
           bar / 8, 0.35, 0.3);
    kit.LowPass(0.35);
    return kit.Finish(0.55);
}

host::SoundClip SoundMusic::Night() {
    const double bar = 3.0;
    SoundKit kit(bar * 4, true);
    PadChords(kit, {{-9, -6, -2}, {-11, -7, -4}, {-4, -1, 3}, {-6, -2, 1}}, bar, 0.55);
    Melody(kit, {3, -99, -99, -99, -99, 0,   -99, -99, -2, -99, -99, -99, -99, -99, -99, -99,
                 5, -99, -99, 3,   -99, -99, -99, -99, -1, -99, -99, -99, -99, -99, -99, -99},
           bar / 8, 0.22, -0.3);
    kit.LowPass(0.25);
    return kit.Finish(0.5);
}

host::SoundClip SoundMusic::Bonus() {
    const double bar = 1.6;
    SoundKit kit(bar * 4, true);
    PadChords(kit, {{3, 7, 10}, {8, 12, 15}, {0, 3, 7}, {10, 14, 17}}, bar, 0.4);
    const int arps[4][4] = {{15, 19, 22, 27}, {20, 24, 27, 32}, {12, 15, 19, 24}, {22, 26, 29, 34}};
    std::vector<int> line;
    // Each arpeggio is its bar's chord an octave up plus the root above it. Played twice, its four
    // notes fill the eight steps of a bar.
    for (const auto& arp : arps) {
        for (int rep = 0; rep < 2; ++rep)
            line.insert(line.end(), {arp[0], arp[1], arp[2], arp[3]});
    }
    Melody(kit, line, bar / 8, 0.22, 0.2);
    // Sixteen ticks, four to a bar and 0.4 s apart, are added before the low-pass and so are
    // softened with the rest.
    for (int beat = 0; beat < 16; ++beat)
        kit.Noise(beat * bar / 4, 0.06, 0.25, {0.001, 6.0}, 0.6);
    kit.LowPass(0.5);
    return kit.Finish(0.6);
}

host::SoundClip SoundMusic::Footsteps() {
    const double step = 0.36;
    SoundKit kit(step * 4, true);
    for (int i = 0; i < 4; ++i) {
        const double pan = i % 2 == 0 ? -0.3 : 0.3;
        kit.Noise(i * step, 0.12, 0.9, {0.004, 5.0}, 0.08, pan);
        // Steps alternate between 90 and 82 Hz as they alternate sides, and each drops by 40
        // percent, from 90 to 54 Hz.
        kit.Tone(i * step, 0.1, 90 - i % 2 * 8, 0.5, {0.003, 6.0}, SoundKit::Wave::Sine, pan, -0.4);
    }
    return kit.Finish(0.5);
}
