#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// A file of named blocks of bytes made by one version of the code that generates them: the
// pictures and sounds drawn at start-up are kept in one so that the next start reads them back
// instead of making them again. The file names the version that wrote it. A file of another
// version, or a damaged one (an index that does not add up or fails its checksum), is not
// trusted at all; a block whose checksum fails is not returned. Either way the caller makes
// what it lacks and writes the file again.
//
// The file is mapped into memory rather than read, so a block costs no copy until it is
// decoded; files are only ever replaced whole (renamed over), never changed in place, so a
// mapping stays valid while a newer file takes its name.
class GeneratedCache {
  public:
    // Opens `file` and checks its index; a missing, stale or damaged file leaves it empty.
    GeneratedCache(std::filesystem::path file, std::string version);
    ~GeneratedCache();
    GeneratedCache(const GeneratedCache&) = delete;
    GeneratedCache& operator=(const GeneratedCache&) = delete;

    // The block stored under `name`, checked against its checksum; nothing when there is none
    // or it is damaged. The bytes stay valid as long as this object. Safe to call from several
    // threads.
    std::optional<std::string_view> Read(const std::string& name) const;
    // Whether the index holds a block named `name` (its bytes are checked when read).
    bool Has(const std::string& name) const { return index_.count(name) != 0; }
    // Gives the memory of `name`'s block back once it has been decoded: a mapped page read
    // counts as the process's own until then, though the decoded item holds its copy. A later
    // Read reads it from the file again.
    void Forget(const std::string& name) const;
    // The number of blocks the index holds (0 unless the file was of this version and sound).
    std::size_t Count() const { return index_.size(); }
    // Replaces the whole file with the blocks named `names`, so that a reader sees the old file
    // or the new one and never a mix; false when it could not be written. What this object
    // reads stays the old file's. `block(i)` gives the bytes of `names[i]`, the same each time:
    // it is asked twice (once for the index, once to write), so that no more than one block is
    // ever held at a time, never the whole file.
    bool Write(const std::vector<std::string>& names,
               const std::function<std::string(std::size_t)>& block) const;

    const std::filesystem::path& File() const { return file_; }

  private:
    struct Block {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint32_t checksum = 0;
    };
    bool ReadIndex();

    std::filesystem::path file_;
    std::string version_;
    std::string_view mapped_;  // the whole file
    std::map<std::string, Block> index_;
};

}  // namespace host
