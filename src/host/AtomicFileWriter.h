#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// A file written piece by piece that shows under its name only when it is put in place, and then
// holds whole pieces only: the pieces go to a temporary file beside it, every write is checked,
// a piece that does not fit (a full disk, a file size limit) is cut off again, and `Commit`
// flushes, closes and renames. A target that is there but not a regular file (a device, a
// folder) is refused, so nothing ever writes through a name such as /dev/full.
class AtomicFileWriter {
  public:
    // Creates missing parent folders and the temporary file, with permissions `mode` from the
    // first byte on; `Failed` tells whether that worked.
    explicit AtomicFileWriter(std::filesystem::path file, unsigned mode = 0644);
    // An uncommitted writer removes its temporary file and leaves the target as it was.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // All of `piece` or none of it; after a failure nothing more is written.
    bool Append(std::string_view piece);
    // Puts the whole pieces written so far in place of the target. False when this or an
    // earlier step failed; what was appended before a failed piece is still put in place.
    bool Commit();
    // Like Commit, but only where no file of that name stands (link(2) never replaces one, where
    // rename(2) would): of two processes racing to create it, one wins. False when it exists.
    bool CommitNew();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    bool Failed() const { return !error_.empty(); }
    // "FILE: what went wrong", empty while nothing failed.
    const std::string& Error() const { return error_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    void Fail(const std::string& what, int error);
    void Close();
    // Flushes and closes; false (and the temporary removed) when either fails.
    bool FlushAndClose();

    std::filesystem::path file_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::size_t written_ = 0;
    std::string error_;
};

}  // namespace host
