#include "host/render/SoundBank.h"

#include "host/render/GeneratedCache.h"
#include "host/render/GeneratedCodec.h"
#include "host/render/ParallelFor.h"

#include <algorithm>

namespace host {

SoundBank::SoundBank(SoundBank&& other) noexcept {
    *this = std::move(other);
}

SoundBank& SoundBank::operator=(SoundBank&& other) noexcept {
    entries_ = std::move(other.entries_);
    order_ = std::move(other.order_);
    cache_ = std::move(other.cache_);
    cached_ = std::move(other.cached_);
    madeCached_ = other.madeCached_.exchange(false);
    return *this;
}

void SoundBank::Add(const std::string& name, Synth synth) {
    auto entry = std::make_shared<Entry>();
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
    std::call_once(e.once, [&] { Make(name, e); });
    return &e.clip;
}

void SoundBank::Make(const std::string& name, Entry& e) const {
    std::optional<SoundClip> read;
    if (e.cached) {
        if (auto bytes = cache_->Read(name))
            read = GeneratedCodec::DecodeSound(*bytes);
        if (!read)
            madeCached_ = true;
    }
    e.clip = read ? std::move(*read) : e.synth();
    e.clip.name = name;
    e.made = true;
}

void SoundBank::UseCache(std::shared_ptr<const GeneratedCache> cache) {
    cache_ = std::move(cache);
    for (const auto& [name, entry] : cached_)
        entry->cached = false;
    cached_.clear();
    if (!cache_)
        return;
    for (const std::string& name : order_) {
        const auto& entry = entries_.at(name);
        entry->cached = true;
        cached_.emplace_back(name, entry);
    }
}

bool SoundBank::SaveCache() const {
    if (!cache_ || !madeCached_.exchange(false))
        return false;
    std::vector<std::pair<std::string, std::string>> blocks;
    for (const auto& [name, entry] : cached_) {
        if (entry->made)
            blocks.emplace_back(name, GeneratedCodec::Encode(entry->clip));
    }
    return cache_->Write(blocks);
}

void SoundBank::Generate(unsigned threads) const {
    ParallelFor(order_.size(), threads, [this](std::size_t i) { Get(order_[i]); });
}

}  // namespace host
