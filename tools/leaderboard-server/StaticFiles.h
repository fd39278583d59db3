#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// The files of one folder served over HTTP beside the leaderboard (the browser build's page,
// so that page and API share one origin): GET only, never outside the folder (no "..", no
// symbolic link leading out), with the type of each file, gzip where the client takes it, and
// validators so that a reload asks again cheaply (304) instead of downloading again.
class StaticFiles {
  public:
    struct Answer {
        int status = 404;
        std::string body;
        // Empty where not sent.
        std::string contentType;
        std::string contentEncoding;
        std::string cacheControl;
        std::string etag;
    };

    // Throws when `root` is not a folder.
    explicit StaticFiles(const std::filesystem::path& root);

    // `target` is the request's target (path and query), `acceptEncoding` and `ifNoneMatch`
    // the request's headers of those names (empty when absent).
    Answer Get(std::string_view target, std::string_view acceptEncoding,
               std::string_view ifNoneMatch) const;

    static std::string TypeOf(const std::filesystem::path& file);

  private:
    struct Packed {
        std::string etag;
        std::string gzip;
    };
    // The file a target names, or empty when it names none inside the root.
    std::filesystem::path Resolve(std::string_view target) const;
    const std::string& Compressed(const std::filesystem::path& file, const std::string& etag,
                                  const std::string& plain) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    mutable std::map<std::filesystem::path, Packed> compressed_;
};
