/*
 * Maps a cache file, proves its index and hands out views of the blocks inside the mapping. The
 * constructor runs ReadIndex, which must accept the whole index before any block can be found;
 * block contents are checked later, on each Read. Write produces a new file from the caller's
 * blocks and leaves the current mapping and index alone, so another object has to be opened to see
 * the result. Write and ReadIndex must agree on the order and width of every field.
 */
#include "host/render/GeneratedCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>

#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"

namespace host {
namespace {

// "UMBRAGC" and the layout's own number: a change of layout is a change of version too.
constexpr char kMagic[8] = {'U', 'M', 'B', 'R', 'A', 'G', 'C', '1'};
// Names given to Write have to fit this limit, since ReadIndex rejects the whole index over one
// longer name.
constexpr std::uint32_t kLongestName = 4096;

// zlib takes a 32-bit length, so longer input is fed in pieces of at most 1 GiB: 2.5 GiB goes in
// as 1, 1 and 0.5, with the same result as a single pass.
std::uint32_t Checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
        bytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

// Appends the value's bytes as they lie in memory, in the machine's own byte order. The type of T
// sets the field's width in the file, which is why callers cast sizes explicitly.
template <typename T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads fixed-size values and texts off the front of `bytes`; any read past the end fails
// and keeps failing.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        if (bytes_.size() < sizeof value)
            return ok_ = false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return ok_;
    }
    // The length is checked against both the limit and the bytes left before anything is copied,
    // so a corrupt length cannot cause a huge allocation.
    bool GetText(std::string& text, std::uint32_t longest) {
        std::uint32_t size = 0;
        if (!Get(size) || size > longest || bytes_.size() < size)
            return ok_ = false;
        text.assign(bytes_.data(), size);
        bytes_.remove_prefix(size);
        return ok_;
    }
    // Gives a position only if `total` is the length of the view the reader started with.
    std::size_t Consumed(std::size_t total) const { return total - bytes_.size(); }

  private:
    std::string_view bytes_;
    bool ok_ = true;
};

// Blocks start at multiples of this, so that their numbers are read where they are aligned.
constexpr std::size_t kAlignment = 8;

// A size of 13 needs 3 bytes, (8 - 5) % 8. The outer remainder makes 16 need 0 rather than 8.
std::size_t Padding(std::size_t size) {
    return (kAlignment - size % kAlignment) % kAlignment;
}

}  // namespace

// Layout: magic, version text, index size, index, index checksum, padding to the alignment,
// then the blocks, each padded likewise. The index holds the block count and, for each, its
// name, offset from the start of the blocks, size and checksum.
GeneratedCache::GeneratedCache(std::filesystem::path file, std::string version)
    : file_(std::move(file)), version_(std::move(version)) {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // An empty file cannot be mapped; mapped_ then stays empty and ReadIndex fails at the magic.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // The mapping outlives the descriptor, which can be closed straight after.
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED)
            mapped_ = {static_cast<const char*>(map), size};
    }
    ::close(fd);
    if (!ReadIndex()) {
        // ReadIndex may fail midway with entries already added, and none of those may be served.
        index_.clear();
        spdlog::info("cache: {} is of another version or damaged; made again", file_.string());
    }
}

GeneratedCache::~GeneratedCache() {
    if (!mapped_.empty())
        ::munmap(const_cast<char*>(mapped_.data()), mapped_.size());
}

bool GeneratedCache::ReadIndex() {
    Reader header(mapped_);
    char magic[sizeof kMagic];
    std::string version;
    std::uint64_t indexSize = 0;
    // The length of the expected version serves as the limit, so a longer stored text is refused
    // before it is copied.
    if (!header.Get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !header.GetText(version, static_cast<std::uint32_t>(version_.size())) ||
        version != version_ || !header.Get(indexSize))
        return false;
    const std::size_t indexStart = header.Consumed(mapped_.size());
    std::uint32_t indexChecksum = 0;
    if (indexSize > mapped_.size() - indexStart - sizeof indexChecksum)
        return false;
    const std::string_view index = mapped_.substr(indexStart, indexSize);
    std::memcpy(&indexChecksum, mapped_.data() + indexStart + indexSize, sizeof indexChecksum);
    if (Checksum(index) != indexChecksum)
        return false;
    // With a 5-byte version the index starts at 8 + 4 + 5 + 8 = 25. A 40-byte index and its
    // checksum end at 69, and 3 bytes of padding put the blocks at 72.
    std::size_t blocksStart = indexStart + indexSize + sizeof indexChecksum;
    blocksStart += Padding(blocksStart);
    if (blocksStart > mapped_.size())
        return false;
    const std::uint64_t room = mapped_.size() - blocksStart;
    Reader entries(index);
    std::uint32_t count = 0;
    if (!entries.Get(count))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        Block block;
        if (!entries.GetText(name, kLongestName) || !entries.Get(block.offset) ||
            !entries.Get(block.size) || !entries.Get(block.checksum))
            return false;
        // Subtracting avoids the wrap that offset + size could suffer. With room 100 and offset
        // 90, a size of 20 exceeds the 10 left and is refused.
        if (block.offset > room || block.size > room - block.offset)
            return false;
        // From here on the offset counts from the start of the file, as Read and Forget use it.
        block.offset += blocksStart;
        index_[name] = block;
    }
    // Leftover bytes mean the index does not add up. A repeated name collapses into one map entry
    // and fails the count, so the names given to Write must be distinct.
    return entries.Consumed(index.size()) == index.size() && index_.size() == count;
}

std::optional<std::string_view> GeneratedCache::Read(const std::string& name) const {
    const auto it = index_.find(name);
    if (it == index_.end())
        return std::nullopt;
    // A view into the mapping, not a copy; the checksum below runs over the entire block on every
    // call.
    const std::string_view bytes = mapped_.substr(it->second.offset, it->second.size);
    if (Checksum(bytes) != it->second.checksum) {
        spdlog::warn("cache: {} in {} is damaged; made again", name, file_.string());
        return std::nullopt;
    }
    return bytes;
}

void GeneratedCache::Forget(const std::string& name) const {
    const auto it = index_.find(name);
    if (it == index_.end())
        return;
    // Whole pages only can be given back; those the block shares with its neighbours go too,
    // which costs nothing: the mapping is read-only, so a page is read again from the file.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(mapped_.data()) + it->second.offset;
    // With 4096-byte pages, a block from 5000 to 8000 rounds out to 4096 and 8192.
    const std::uintptr_t first = start / page * page;
    const std::uintptr_t end = (start + it->second.size + page - 1) / page * page;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

bool GeneratedCache::Write(const std::vector<std::string>& names,
                           const std::function<std::string(std::size_t)>& block) const {
    std::string index;
    Put(index, static_cast<std::uint32_t>(names.size()));
    std::uint64_t offset = 0;
    // First pass, for the index alone. Offsets include padding but sizes do not: blocks of 13 and
    // 16 bytes get offsets 0 and 16, and a third would start at 32.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string bytes = block(i);
        PutText(index, names[i]);
        Put(index, offset);
        Put(index, static_cast<std::uint64_t>(bytes.size()));
        Put(index, Checksum(bytes));
        offset += bytes.size() + Padding(bytes.size());
    }
    std::string head(kMagic, sizeof kMagic);
    PutText(head, version_);
    Put(head, static_cast<std::uint64_t>(index.size()));
    head += index;
    Put(head, Checksum(index));
    // Pads the head by its full length, matching how ReadIndex finds the start of the blocks.
    head.append(Padding(head.size()), '\0');
    const auto writeBlocks = [&](const AtomicFile::Sink& write) {
        if (!write(head))
            return false;
        static constexpr char kZeros[kAlignment] = {};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Second pass. Bytes differing from the first would no longer match the index, and
            // Read would reject the block or a later one.
            const std::string bytes = block(i);
            if (!write(bytes) || !write(std::string_view(kZeros, Padding(bytes.size()))))
                return false;
        }
        return true;
    };
    if (!AtomicFile::Write(file_, writeBlocks)) {
        spdlog::warn("cache: cannot write {}", file_.string());
        return false;
    }
    return true;
}

}  // namespace host
