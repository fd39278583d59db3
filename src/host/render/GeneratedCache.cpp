#include "host/render/GeneratedCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"

namespace host {
namespace {

// "UMBRAGC" and the layout's own number: a change of layout is a change of version too.
constexpr char kMagic[8] = {'U', 'M', 'B', 'R', 'A', 'G', 'C', '1'};
constexpr std::uint32_t kLongestName = 4096;

std::uint32_t Checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
        bytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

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
    bool GetText(std::string& text, std::uint32_t longest) {
        std::uint32_t size = 0;
        if (!Get(size) || size > longest || bytes_.size() < size)
            return ok_ = false;
        text.assign(bytes_.data(), size);
        bytes_.remove_prefix(size);
        return ok_;
    }
    std::size_t Consumed(std::size_t total) const { return total - bytes_.size(); }

  private:
    std::string_view bytes_;
    bool ok_ = true;
};

bool ReadAt(int fd, std::string& into, std::uint64_t offset, std::uint64_t size) {
    into.resize(size);
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd, into.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace

// Layout: magic, version text, index size, index, index checksum, then the blocks. The index
// holds the block count and, for each, its name, offset from the end of the header, size and
// checksum.
GeneratedCache::GeneratedCache(std::filesystem::path file, std::string version)
    : file_(std::move(file)), version_(std::move(version)) {
    fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    if (!ReadIndex()) {
        index_.clear();
        spdlog::info("cache: {} is of another version or damaged; made again", file_.string());
    }
}

GeneratedCache::~GeneratedCache() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool GeneratedCache::ReadIndex() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    std::string head;
    const std::uint64_t headSize = sizeof kMagic + 4 + version_.size() + 8;
    if (fileSize < headSize || !ReadAt(fd_, head, 0, headSize))
        return false;
    Reader header(head);
    char magic[sizeof kMagic];
    std::string version;
    std::uint64_t indexSize = 0;
    if (!header.Get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !header.GetText(version, static_cast<std::uint32_t>(version_.size())) ||
        version != version_ || !header.Get(indexSize) || indexSize > fileSize - headSize - 4)
        return false;
    std::string index;
    std::uint32_t indexChecksum = 0;
    std::string checksumBytes;
    if (!ReadAt(fd_, index, headSize, indexSize) ||
        !ReadAt(fd_, checksumBytes, headSize + indexSize, 4))
        return false;
    std::memcpy(&indexChecksum, checksumBytes.data(), 4);
    if (Checksum(index) != indexChecksum)
        return false;
    const std::uint64_t blocksStart = headSize + indexSize + 4;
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
        if (block.offset > fileSize - blocksStart ||
            block.size > fileSize - blocksStart - block.offset)
            return false;
        block.offset += blocksStart;
        index_[name] = block;
    }
    return entries.Consumed(index.size()) == index.size() && index_.size() == count;
}

std::optional<std::string> GeneratedCache::Read(const std::string& name) const {
    const auto it = index_.find(name);
    if (it == index_.end())
        return std::nullopt;
    std::string bytes;
    if (!ReadAt(fd_, bytes, it->second.offset, it->second.size) ||
        Checksum(bytes) != it->second.checksum) {
        spdlog::warn("cache: {} in {} is damaged; made again", name, file_.string());
        return std::nullopt;
    }
    return bytes;
}

bool GeneratedCache::Write(const std::vector<std::pair<std::string, std::string>>& blocks) const {
    std::string index;
    Put(index, static_cast<std::uint32_t>(blocks.size()));
    std::uint64_t offset = 0;
    for (const auto& [name, bytes] : blocks) {
        PutText(index, name);
        Put(index, offset);
        Put(index, static_cast<std::uint64_t>(bytes.size()));
        Put(index, Checksum(bytes));
        offset += bytes.size();
    }
    std::string file(kMagic, sizeof kMagic);
    PutText(file, version_);
    Put(file, static_cast<std::uint64_t>(index.size()));
    file += index;
    Put(file, Checksum(index));
    file.reserve(file.size() + offset);
    for (const auto& block : blocks)
        file += block.second;
    if (!AtomicFile::Write(file_, file)) {
        spdlog::warn("cache: cannot write {}", file_.string());
        return false;
    }
    return true;
}

}  // namespace host
