#pragma once
#include <string>

namespace host {

// A sound as sources refer to it: the name the sound bank knows it by and how long it lasts
// (0 when unknown: a clip of unknown length ends as soon as it is asked about).
struct AudioClip {
    std::string name;
    double seconds = 0;

    bool operator==(const AudioClip&) const = default;
};

}  // namespace host
