#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Routine.h"
#include "host/render/Picture.h"
#include "host/render/PictureLibrary.h"
#include "online/http/HttpClient.h"

// Downloads pictures by URL through the shared HTTP client and keeps every one that arrived
// for the rest of the run; concurrent requests for one URL cause a single download.
class WebSpriteLoader {
  public:
    // A downloaded picture, decoded, covering the whole picture with its pivot at the
    // bottom-left corner. When a picture library is set it is also kept there under `name`, so
    // an image or sprite renderer shows it by that name.
    struct Picture {
        std::string name;
        host::Picture picture;
    };
    using Sprite = std::shared_ptr<const Picture>;

    // Where decoded pictures are kept for drawing; none keeps them in the sprites alone.
    static inline host::PictureLibrary* pictures = nullptr;

    // Reads a downloaded file as a picture; nothing when it is not one. The game hands in its
    // backend's decoder at boot, so the leaderboard tools link no window system; without one
    // no download becomes a sprite.
    using Decoder = std::function<std::optional<host::Picture>(std::string_view)>;
    static inline Decoder decoder;

    // Where a loading routine leaves its result; empty when the download failed.
    struct SpriteContainer {
        Sprite sprite;
    };

    static std::map<std::string, Sprite> spriteCache;
    static std::vector<std::string> spritesLoading;

    static host::Routine LoadTexture(std::shared_ptr<SpriteContainer> container, std::string url);

    // Loads into a new container, then hands the result (also an empty one) to `assign`: the
    // place an image or sprite renderer takes its sprite from.
    static host::Routine LoadTextureInto(std::function<void(const Sprite&)> assign,
                                         std::string url);

    // Decodes the picture file; null when it is not a picture.
    static Sprite CreateSprite(const std::string& url, const std::string& pictureBytes);

    // Whether the bytes open like a PNG or JPEG file.
    static bool LooksLikePicture(const std::string& bytes);

  private:
    static bool IsLoading(const std::string& url);
    static void StopLoading(const std::string& url);
    static host::Routine Download(std::shared_ptr<SpriteContainer> container, std::string url);
    static host::Routine WaitForOtherDownload(std::shared_ptr<SpriteContainer> container,
                                              std::string url);
};
