#include "host/render/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <thread>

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
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < order_.size(); i = next++)
            Get(order_[i]);
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::max(1u, threads); ++t)
        workers.emplace_back(work);
    work();
    for (auto& w : workers)
        w.join();
}

}  // namespace host
