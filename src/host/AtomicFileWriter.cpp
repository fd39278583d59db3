/*
 * Builds the new content under a temporary name and moves it onto the target once it has been
 * flushed. The constructor opens the temporary, Append adds to it, and Commit or CommitNew
 * finishes it. State passes between the calls through two fields: an fd_ of -1 refuses appends and
 * commits, and an empty temporary_ means nothing is left to unlink. Of several failures, the first
 * message is the one kept.
 */
#include "host/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace host {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path file, unsigned mode)
    : file_(std::move(file)) {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    // A missing target passes, since exists() is then false. Returning here leaves fd_ at -1, so
    // later calls fail without touching the disk.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error_ = file_.string() + ": not a regular file";
        return;
    }
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    // One temporary name per process, so two runs sharing a folder never interleave.
    temporary_ = file_;
    temporary_ += ".tmp-" + std::to_string(::getpid());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                 static_cast<mode_t>(mode));
    // open() leaves a stale temporary's old permissions alone.
    if (fd_ < 0 || ::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
        Fail("", errno);
        Abandon();
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

void AtomicFileWriter::Fail(const std::string& what, int error) {
    if (error_.empty())
        error_ = file_.string() + ": " + what + std::generic_category().message(error);
}

bool AtomicFileWriter::Append(std::string_view piece) {
    if (fd_ < 0 || Failed())
        return false;
    std::size_t done = 0;
    while (done < piece.size()) {
        const ssize_t n = ::write(fd_, piece.data() + done, piece.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail("", n < 0 ? errno : ENOSPC);
            // Only whole pieces stay, so that what is put in place still reads.
            if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0 ||
                ::lseek(fd_, static_cast<off_t>(written_), SEEK_SET) < 0) {
                // With the descriptor closed, Commit takes its abandon path, so a half-written
                // piece cannot reach the target.
                Close();
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Counts complete pieces only, as the length to cut back to: after 100 bytes, a 50-byte piece
    // that stops at 20 shrinks the file from 120 to 100.
    written_ += piece.size();
    return true;
}

void AtomicFileWriter::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool AtomicFileWriter::FlushAndClose() {
    const bool flushed = ::fsync(fd_) == 0;
    // Saved at once because close() may overwrite errno.
    const int flushError = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    // What is not known to be on the disk never replaces what was there.
    if (!flushed || !closed) {
        Fail(flushed ? "close: " : "flush: ", flushed ? closeError : flushError);
        Abandon();
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) {
        Abandon();
        return false;
    }
    if (!FlushAndClose())
        return false;
    if (::rename(temporary_.c_str(), file_.c_str()) != 0) {
        Fail("rename: ", errno);
        Abandon();
        return false;
    }
    // The rename used up this name; clearing it keeps the destructor from unlinking it.
    temporary_.clear();
    return !Failed();
}

bool AtomicFileWriter::CommitNew() {
    if (fd_ < 0 || Failed()) {
        Abandon();
        return false;
    }
    if (!FlushAndClose())
        return false;
    const bool placed = ::link(temporary_.c_str(), file_.c_str()) == 0;
    if (!placed)
        Fail("", errno);
    // After link() the file has two names, so removing the temporary one leaves the target intact.
    Abandon();
    return placed;
}

void AtomicFileWriter::Abandon() {
    Close();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace host
