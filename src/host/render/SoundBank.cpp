#include "host/render/SoundBank.h"

#include "host/render/ParallelFor.h"

#include <algorithm>

namespace host {

void SoundBank::Add(const std::string& name, Synth synth) {
    auto entry = std::make_unique<Entry>();
    entry->synth = std::move(synth);
    if (entries_.count(name) == 0)
        order_.push_back(name);
    entries_[name] = std::move(entry);
}

const SoundClip* SoundBank::Get(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    Entry& e = *it->second;
    std::call_once(e.once, [&e, &name] {
        e.clip = e.synth();
        e.clip.name = name;
    });
    return &e.clip;
}

void SoundBank::Generate(unsigned threads) const {
    ParallelFor(order_.size(), threads, [this](std::size_t i) { Get(order_[i]); });
}

}  // namespace host
