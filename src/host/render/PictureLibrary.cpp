#include "host/render/PictureLibrary.h"

#include "host/render/ParallelFor.h"

#include <algorithm>

namespace host {

void PictureLibrary::Add(const std::string& name, Painter painter) {
    auto entry = std::make_unique<Entry>();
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
    std::call_once(e.once, [&e] { e.picture = e.painter(); });
    return &e.picture;
}

void PictureLibrary::Generate(unsigned threads) const {
    ParallelFor(order_.size(), threads, [this](std::size_t i) { Get(order_[i]); });
}

}  // namespace host
