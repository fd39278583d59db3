#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/render/Picture.h"

namespace host {

// Pictures by name, each drawn by its own function the first time it is asked for (or all at
// once by Generate), so a scene pays only for what it shows.
class PictureLibrary {
  public:
    using Painter = std::function<Picture()>;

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

  private:
    struct Entry {
        Painter painter;
        mutable std::once_flag once;
        mutable Picture picture;
    };
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    std::vector<std::string> order_;
    unsigned version_ = 0;
};

}  // namespace host
