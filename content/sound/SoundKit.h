#pragma once
#include <cstdint>
#include <vector>

#include "host/render/SoundClip.h"

// The shared tools of the synthesised sounds: a stereo float buffer, tones with envelopes, noise
// bursts, a low-pass filter and the conversion to a clip. Times are in seconds.
class SoundKit {
  public:
    enum class Wave { Sine, Triangle, Soft };  // Soft: a rounded square, warmer than a sine

    // Attack, then an exponential fall to silence at the end (`release` shapes how soon).
    struct Envelope {
        double attack = 0.01;
        double decay = 4.0;  // larger falls faster
    };

    // A buffer of `seconds`; a looping buffer wraps what runs past its end to its start.
    SoundKit(double seconds, bool loop);

    void Tone(double start, double length, double frequency, double gain, Envelope envelope,
              Wave wave = Wave::Sine, double pan = 0.0, double glide = 0.0);
    // A tone with a few detuned copies, for pads.
    void Pad(double start, double length, double frequency, double gain, double pan = 0.0);
    void Noise(double start, double length, double gain, Envelope envelope, double lowpass = 1.0,
               double pan = 0.0);
    // A one-pole low-pass over everything so far (0..1, smaller is darker).
    void LowPass(double amount);
    host::SoundClip Finish(double peak = 0.8) const;

    static double Note(int semitonesFromA4);

  private:
    void Add(std::size_t frame, double left, double right);
    static double Sample(Wave wave, double phase);

    std::vector<float> left_;
    std::vector<float> right_;
    bool loop_;
    std::uint32_t noiseState_ = 0x1234567u;
};
