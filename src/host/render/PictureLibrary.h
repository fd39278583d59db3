#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "host/render/GeneratedLibrary.h"
#include "host/render/Picture.h"

namespace host {

// Pictures by name, each drawn by its own function the first time it is asked for (or all at
// once by Generate), so a scene pays only for what it shows; Version tells texture caches when
// a painter was replaced.
class PictureLibrary : public GeneratedLibrary<Picture, PictureLibrary> {
  public:
    using Painter = Maker;

  private:
    friend GeneratedLibrary;
    static std::string Encode(const Picture& picture);
    static std::optional<Picture> Decode(std::string_view bytes);
    static bool ShedBulk(Picture& picture);
    static void TakeBulk(Picture& into, Picture&& from);
};

extern template class GeneratedLibrary<Picture, PictureLibrary>;

}  // namespace host
