#include "host/audio/AudioOutput.h"

#include <map>

namespace host {

namespace {
// One output per engine, so engines in tests never hear each other.
std::map<const Engine*, AudioOutput*>& Outputs() {
    static std::map<const Engine*, AudioOutput*> outputs;
    return outputs;
}
}  // namespace

void AudioOutput::Attach(Engine& engine, AudioOutput& output) {
    Outputs()[&engine] = &output;
}

void AudioOutput::Detach(Engine& engine) {
    Outputs().erase(&engine);
}

AudioOutput* AudioOutput::For(const Engine& engine) {
    auto it = Outputs().find(&engine);
    return it == Outputs().end() ? nullptr : it->second;
}

}  // namespace host
