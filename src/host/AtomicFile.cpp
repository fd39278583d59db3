#include "host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace host {
namespace {

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A temporary file beside `file`, written piece by piece, flushed to disk and closed; empty on
// failure (and nothing left behind).
std::filesystem::path WriteTemporary(const std::filesystem::path& file,
                                     const std::function<bool(const AtomicFile::Sink&)>& produce,
                                     mode_t mode) {
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // One temporary name per process, so two runs sharing a data folder never interleave.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return {};
    // open() leaves a stale temporary's old permissions alone.
    const bool written = ::fchmod(fd, mode) == 0 &&
                         produce([fd](std::string_view piece) { return WriteAll(fd, piece); }) &&
                         ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    return temporary;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
    return Write(file, [contents](const Sink& write) { return write(contents); });
}

bool AtomicFile::Write(const std::filesystem::path& file,
                       const std::function<bool(const Sink&)>& produce) {
    const std::filesystem::path temporary = WriteTemporary(file, produce, 0644);
    if (temporary.empty())
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool AtomicFile::Create(const std::filesystem::path& file, std::string_view contents,
                        std::filesystem::perms mode) {
    const std::filesystem::path temporary = WriteTemporary(
        file, [contents](const Sink& write) { return write(contents); },
        static_cast<mode_t>(mode));
    if (temporary.empty())
        return false;
    // link() never replaces an existing name, where rename() would.
    const bool placed = ::link(temporary.c_str(), file.c_str()) == 0;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return placed;
}

}  // namespace host
