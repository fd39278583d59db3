#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One generated sound: interleaved stereo 16-bit samples at 44.1 kHz.
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    std::string name;
    std::vector<std::int16_t> samples;

    double Seconds() const {
        return static_cast<double>(samples.size()) / (kSampleRate * kChannels);
    }
};

}  // namespace host
