#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/render/GeneratedCache.h"
#include "host/render/ParallelFor.h"

namespace host {

// Items by name, each made by its own function the first time it is asked for (or all at once
// by Generate) and read from the generated cache instead when the cache holds it, so a start
// pays only for what it shows and for what it has never made before.
//
// Every member but the moves is safe beside the others on other threads: the warm-up thread
// makes items while the main thread asks for them and adds downloaded ones.
//
// `Library` is the class deriving from this one; it gives the item's cache block as
// `static std::string Encode(const Item&)` and `static std::optional<Item>
// Decode(std::string_view)`, and may hide Finish to touch an item once it is made or read, and
// ShedBulk and TakeBulk to let an item give back its bulk (a picture's pixels) while something
// else holds a copy of it (a texture).
template <typename Item, typename Library>
class GeneratedLibrary {
  public:
    using Maker = std::function<Item()>;

    GeneratedLibrary() = default;
    // Moved only while no other thread uses either library.
    GeneratedLibrary(GeneratedLibrary&& other) noexcept;
    GeneratedLibrary& operator=(GeneratedLibrary&& other) noexcept;

    // Replaces an earlier maker of that name; Get then makes the new item, while a pointer to
    // the old one stays valid as long as the library (another thread may still be reading it).
    void Add(const std::string& name, Maker maker);
    bool Has(const std::string& name) const;
    // Null for an unknown name. Each item is made once; a thread asking for an item another is
    // making waits for it.
    const Item* Get(const std::string& name) const;
    // Whether the cache holds `name`'s item, so that asking for it costs a copy, not a make.
    bool Readable(const std::string& name) const;
    // Frees the bulk of `name`'s item where the cache holds it (Readable), keeping the item
    // where it is; false when it is kept. Full brings the bulk back. Only the one thread that
    // reads items' bulk (the one that draws) may shed and fill them.
    bool Shed(const std::string& name) const;
    // Get, with the bulk read back from the cache first when it was shed.
    const Item* Full(const std::string& name) const;
    // Names in the order they were added, as they are now (a copy: others may add meanwhile).
    std::vector<std::string> Names() const;
    // Makes every item not made yet, spread over `threads` workers.
    void Generate(unsigned threads = 1) const;
    // Bumped whenever a maker is replaced, so whatever was built from the items knows to refresh.
    unsigned Version() const { return version_; }

    // From now on the items of the makers added so far are read from `cache` when it holds
    // them, and made otherwise (those added later, such as downloaded ones, are always made and
    // never kept). Null: no cache. Call it before anything asks for an item.
    void UseCache(std::shared_ptr<const GeneratedCache> cache);
    // When any of those items had to be made, writes every one made so far to the cache; false
    // when nothing needed writing or the write failed. Safe beside Get on other threads.
    bool SaveCache() const;

  protected:
    static void Finish(Item& /*item*/, const std::string& /*name*/) {}
    // Frees the item's bulk; false when it has none to give back.
    static bool ShedBulk(Item& /*item*/) { return false; }
    // Moves the bulk of `from`, the same item made again, into `into`.
    static void TakeBulk(Item& into, Item&& from) { into = std::move(from); }

  private:
    struct Entry {
        Maker maker;
        mutable std::once_flag once;
        mutable Item item;
        mutable std::atomic<bool> made{false};
        bool cached = false;      // the cache speaks for it
        mutable std::mutex bulk;  // held while the bulk is shed, filled or encoded
        mutable std::atomic<bool> shed{false};
    };
    void Make(const std::string& name, Entry& e) const;
    std::optional<Item> ReadCached(const std::string& name) const;
    std::string Block(const std::string& name, const Entry& e) const;
    std::shared_ptr<Entry> Find(const std::string& name) const;

    // Guards the tables below; an item is made outside it, so a long make holds up no Add.
    mutable std::shared_mutex mutex_;
    std::map<std::string, std::shared_ptr<Entry>> entries_;
    std::vector<std::string> order_;
    // Replaced entries, whose items callers may still hold.
    std::vector<std::shared_ptr<Entry>> replaced_;
    std::atomic<unsigned> version_{0};
    std::shared_ptr<const GeneratedCache> cache_;
    // The entries the cache speaks for, fixed when it was given.
    std::vector<std::pair<std::string, std::shared_ptr<Entry>>> cached_;
    mutable std::atomic<bool> madeCached_{false};
};

template <typename Item, typename Library>
GeneratedLibrary<Item, Library>::GeneratedLibrary(GeneratedLibrary&& other) noexcept {
    *this = std::move(other);
}

template <typename Item, typename Library>
GeneratedLibrary<Item, Library>& GeneratedLibrary<Item, Library>::operator=(
    GeneratedLibrary&& other) noexcept {
    entries_ = std::move(other.entries_);
    order_ = std::move(other.order_);
    replaced_ = std::move(other.replaced_);
    version_ = other.version_.load();
    cache_ = std::move(other.cache_);
    cached_ = std::move(other.cached_);
    madeCached_ = other.madeCached_.exchange(false);
    return *this;
}

template <typename Item, typename Library>
void GeneratedLibrary<Item, Library>::Add(const std::string& name, Maker maker) {
    auto entry = std::make_shared<Entry>();
    entry->maker = std::move(maker);
    std::unique_lock lock(mutex_);
    std::shared_ptr<Entry>& slot = entries_[name];
    if (slot) {
        replaced_.push_back(std::move(slot));
        ++version_;
    } else {
        order_.push_back(name);
    }
    slot = std::move(entry);
}

template <typename Item, typename Library>
bool GeneratedLibrary<Item, Library>::Has(const std::string& name) const {
    std::shared_lock lock(mutex_);
    return entries_.count(name) != 0;
}

template <typename Item, typename Library>
std::vector<std::string> GeneratedLibrary<Item, Library>::Names() const {
    std::shared_lock lock(mutex_);
    return order_;
}

template <typename Item, typename Library>
std::shared_ptr<typename GeneratedLibrary<Item, Library>::Entry>
GeneratedLibrary<Item, Library>::Find(const std::string& name) const {
    std::shared_lock lock(mutex_);
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

template <typename Item, typename Library>
const Item* GeneratedLibrary<Item, Library>::Get(const std::string& name) const {
    const std::shared_ptr<Entry> e = Find(name);
    if (!e)
        return nullptr;
    std::call_once(e->once, [&] { Make(name, *e); });
    return &e->item;
}

template <typename Item, typename Library>
std::optional<Item> GeneratedLibrary<Item, Library>::ReadCached(const std::string& name) const {
    std::optional<Item> read;
    if (auto bytes = cache_->Read(name)) {
        read = Library::Decode(*bytes);
        cache_->Forget(name);
    }
    return read;
}

template <typename Item, typename Library>
void GeneratedLibrary<Item, Library>::Make(const std::string& name, Entry& e) const {
    std::optional<Item> read;
    if (e.cached) {
        read = ReadCached(name);
        if (!read)
            madeCached_ = true;
    }
    e.item = read ? std::move(*read) : e.maker();
    Library::Finish(e.item, name);
    e.made = true;
}

template <typename Item, typename Library>
bool GeneratedLibrary<Item, Library>::Readable(const std::string& name) const {
    const std::shared_ptr<Entry> e = Find(name);
    return e && e->cached && cache_->Has(name);
}

template <typename Item, typename Library>
bool GeneratedLibrary<Item, Library>::Shed(const std::string& name) const {
    const std::shared_ptr<Entry> e = Find(name);
    if (!e || !e->made || !e->cached || !cache_->Has(name))
        return false;
    std::lock_guard lock(e->bulk);
    if (!e->shed && Library::ShedBulk(e->item))
        e->shed = true;
    return e->shed;
}

template <typename Item, typename Library>
const Item* GeneratedLibrary<Item, Library>::Full(const std::string& name) const {
    const std::shared_ptr<Entry> e = Find(name);
    if (!e)
        return nullptr;
    std::call_once(e->once, [&] { Make(name, *e); });
    if (e->shed) {
        std::lock_guard lock(e->bulk);
        if (e->shed) {
            std::optional<Item> again = ReadCached(name);
            Library::TakeBulk(e->item, again ? std::move(*again) : e->maker());
            e->shed = false;
        }
    }
    return &e->item;
}

// A shed item's block is the cache's own, as it was read.
template <typename Item, typename Library>
std::string GeneratedLibrary<Item, Library>::Block(const std::string& name, const Entry& e) const {
    std::lock_guard lock(e.bulk);
    if (!e.shed)
        return Library::Encode(e.item);
    const auto bytes = cache_->Read(name);
    std::string block = bytes ? std::string(*bytes) : Library::Encode(e.maker());
    cache_->Forget(name);
    return block;
}

template <typename Item, typename Library>
void GeneratedLibrary<Item, Library>::UseCache(std::shared_ptr<const GeneratedCache> cache) {
    std::unique_lock lock(mutex_);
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

template <typename Item, typename Library>
bool GeneratedLibrary<Item, Library>::SaveCache() const {
    std::shared_lock lock(mutex_);
    if (!cache_ || !madeCached_.exchange(false))
        return false;
    const std::shared_ptr<const GeneratedCache> cache = cache_;
    const auto cached = cached_;
    lock.unlock();  // encoding and writing take a while; Add need not wait for them
    // One block at a time is encoded as the cache writes it, so the file is never whole in memory.
    std::vector<std::string> names;
    std::vector<const Entry*> made;
    for (const auto& [name, entry] : cached) {
        if (entry->made) {
            names.push_back(name);
            made.push_back(entry.get());
        }
    }
    return cache->Write(names, [&](std::size_t i) { return Block(names[i], *made[i]); });
}

template <typename Item, typename Library>
void GeneratedLibrary<Item, Library>::Generate(unsigned threads) const {
    const std::vector<std::string> names = Names();
    ParallelFor(names.size(), threads, [this, &names](std::size_t i) { Get(names[i]); });
}

}  // namespace host
