#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/render/Picture.h"

namespace host {

class GeneratedCache;

// Pictures by name, each drawn by its own function the first time it is asked for (or all at
// once by Generate), so a scene pays only for what it shows.
class PictureLibrary {
  public:
    using Painter = std::function<Picture()>;

    PictureLibrary() = default;
    // Moved only while no other thread uses either library.
    PictureLibrary(PictureLibrary&& other) noexcept;
    PictureLibrary& operator=(PictureLibrary&& other) noexcept;

    // Replaces an earlier painter of that name and forgets its picture.
    void Add(const std::string& name, Painter painter);
    bool Has(const std::string& name) const;
    // Null for an unknown name.
    const Picture* Get(const std::string& name) const;
    // Names in the order they were added.
    const std::vector<std::string>& Names() const { return order_; }
    // Draws every picture not drawn yet, spread over `threads` workers.
    void Generate(unsigned threads = 1) const;
    // Bumped whenever a painter is replaced, so caches of textures know to refresh.
    unsigned Version() const { return version_; }

    // From now on the pictures of the painters added so far are read from `cache` when it holds
    // them, and drawn otherwise (those added later, such as downloaded ones, are always drawn
    // and never kept). Null: no cache.
    void UseCache(std::shared_ptr<const GeneratedCache> cache);
    // When any of those pictures had to be drawn, writes every one made so far to the cache;
    // false when nothing needed writing or the write failed. Safe beside Get on other threads.
    bool SaveCache() const;

  private:
    struct Entry {
        Painter painter;
        mutable std::once_flag once;
        mutable Picture picture;
        mutable std::atomic<bool> made{false};
        bool cached = false;  // the cache speaks for it
    };
    void Make(const std::string& name, Entry& e) const;

    std::map<std::string, std::shared_ptr<Entry>> entries_;
    std::vector<std::string> order_;
    unsigned version_ = 0;
    std::shared_ptr<const GeneratedCache> cache_;
    // The entries the cache speaks for, fixed when it was given.
    std::vector<std::pair<std::string, std::shared_ptr<Entry>>> cached_;
    mutable std::atomic<bool> drewCached_{false};
};

}  // namespace host
