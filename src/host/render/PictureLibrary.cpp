#include "host/render/PictureLibrary.h"

#include "host/render/GeneratedCache.h"
#include "host/render/GeneratedCodec.h"
#include "host/render/ParallelFor.h"

#include <algorithm>

namespace host {

PictureLibrary::PictureLibrary(PictureLibrary&& other) noexcept {
    *this = std::move(other);
}

PictureLibrary& PictureLibrary::operator=(PictureLibrary&& other) noexcept {
    entries_ = std::move(other.entries_);
    order_ = std::move(other.order_);
    version_ = std::move(other.version_);
    cache_ = std::move(other.cache_);
    cached_ = std::move(other.cached_);
    drewCached_ = other.drewCached_.exchange(false);
    return *this;
}

void PictureLibrary::Add(const std::string& name, Painter painter) {
    auto entry = std::make_shared<Entry>();
    entry->painter = std::move(painter);
    if (entries_.count(name) == 0)
        order_.push_back(name);
    else
        ++version_;
    entries_[name] = std::move(entry);
}

bool PictureLibrary::Has(const std::string& name) const {
    return entries_.count(name) != 0;
}

const Picture* PictureLibrary::Get(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    Entry& e = *it->second;
    std::call_once(e.once, [&] { Make(it->first, e); });
    return &e.picture;
}

void PictureLibrary::Make(const std::string& name, Entry& e) const {
    std::optional<Picture> read;
    if (e.cached) {
        if (auto bytes = cache_->Read(name))
            read = GeneratedCodec::DecodePicture(*bytes);
        if (!read)
            drewCached_ = true;
    }
    e.picture = read ? std::move(*read) : e.painter();
    e.made = true;
}

void PictureLibrary::UseCache(std::shared_ptr<const GeneratedCache> cache) {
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

bool PictureLibrary::SaveCache() const {
    if (!cache_ || !drewCached_.exchange(false))
        return false;
    std::vector<std::pair<std::string, std::string>> blocks;
    for (const auto& [name, entry] : cached_) {
        if (entry->made)
            blocks.emplace_back(name, GeneratedCodec::Encode(entry->picture));
    }
    return cache_->Write(blocks);
}

void PictureLibrary::Generate(unsigned threads) const {
    ParallelFor(order_.size(), threads, [this](std::size_t i) { Get(order_[i]); });
}

}  // namespace host
