/*
 * Settles on one identifier for the device and keeps it in a file. LoadOrCreate prefers the kept
 * one, then the adopted one, then a generated one, and IsUsable gates the first two. A newly
 * chosen identifier is written through AtomicFile so that a later run can find it.
 */
#include "host/DeviceIdentifier.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"

namespace host {
namespace {

constexpr std::size_t kLongestId = 64;

// A file that is missing or cannot be opened gives an empty string, which IsUsable rejects.
std::string ReadKept(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string id;
    std::getline(in, id);
    return id;
}

bool Keep(const std::filesystem::path& file, const std::string& id) {
    std::string error;
    if (AtomicFile::Write(file, id + '\n', &error))
        return true;
    spdlog::error("device: cannot keep the identifier in {}", error);
    return false;
}

}  // namespace

bool DeviceIdentifier::IsUsable(const std::string& id) {
    return !id.empty() && id.size() <= kLongestId &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

std::string DeviceIdentifier::Generate() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Each digit carries 4 bits, so 32 of them make 128.
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[digit(entropy)];
    return id;
}

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& dataDir,
                                           const std::string& adopted) {
    if (dataDir.empty())
        return IsUsable(adopted) ? adopted : Generate();
    const std::filesystem::path file = dataDir / kFileName;
    if (std::string kept = ReadKept(file); IsUsable(kept))
        return kept;
    // With an error code passed in, exists reports a failure as false instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored))
        spdlog::warn("device: {} does not hold an identifier; a new one is made", file.string());
    const std::string id = IsUsable(adopted) ? adopted : Generate();
    // A failed write does not stop the return; the next run then has to choose again.
    Keep(file, id);
    return id;
}

}  // namespace host
