#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace host {

// Replaces a whole file so that a reader (or the next start after a crash or power loss) sees
// either the old contents or the new, never a half-written file: the text goes to a temporary
// file beside it, is flushed to disk, and is renamed over the old one (AtomicFileWriter, the one
// temporary-file path of the host). Every function gives "FILE: reason" in `error` when given.
class AtomicFile {
  public:
    // Creates missing parent folders; false (and the target untouched) when any step fails.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr);

    // Takes the next piece of the file; false when it could not be written.
    using Sink = std::function<bool(std::string_view)>;
    // The same for a file too large to hold whole: `produce` hands the contents to the sink
    // piece by piece, in order, and returns false to give up (the target is then untouched).
    static bool Write(const std::filesystem::path& file,
                      const std::function<bool(const Sink&)>& produce,
                      std::string* error = nullptr);

    // Puts a new file in place only where none stands, with permissions `mode` from the first
    // byte on: of two processes racing to create it, one wins and neither replaces the other's.
    // False when the file already exists or any step fails; the caller then reads what is there.
    static bool Create(const std::filesystem::path& file, std::string_view contents,
                       std::filesystem::perms mode, std::string* error = nullptr);
};

}  // namespace host
