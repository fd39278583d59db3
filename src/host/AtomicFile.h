#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Replaces a whole file so that a reader (or the next start after a crash or power loss) sees
// either the old contents or the new, never a half-written file: the text goes to a temporary
// file beside it, is flushed to disk, and is renamed over the old one (see AtomicFileWriter).
class AtomicFile {
  public:
    // Creates missing parent folders; false (and the target untouched) when any step fails,
    // with "FILE: reason" in `error` when given.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr);
};

}  // namespace host
