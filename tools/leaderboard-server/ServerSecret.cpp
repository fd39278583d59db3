/*
 * Turns a file holding one line of hex digits into the raw bytes of the server's key, and writes
 * such a file first if there is none. LoadOrCreate hands the text from NewSecretText to an atomic
 * create, then reads the file back whichever way it came to be, so a new secret passes the same
 * permission and format checks as an old one. Failures surface as exceptions.
 */
#include "ServerSecret.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <stdexcept>

#include "AccountTokens.h"
#include "LeaderboardStore.h"
#include "host/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

std::string NewSecretText() {
    unsigned char bytes[AccountTokens::kSecretBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random bytes for the server secret");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        // High half first: byte 0xA7 becomes "a7", which Decode turns back into 0xA7.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex + "\n";
}

std::string Decode(const std::string& hex, const fs::path& file) {
    // Length and digits are checked before std::stoi sees them, since stoi would also take a sign
    // or a leading space, as in "+5".
    if (hex.size() != 2 * AccountTokens::kSecretBytes ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::runtime_error(file.string() + " does not hold a server secret");
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string Read(const fs::path& file) {
    auto permissions = fs::status(file).permissions();
    // Any group or other bit is refused, not just read: 0640 and 0610 fail, 0600 and 0400 pass.
    if ((permissions & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
        throw std::runtime_error(file.string() +
                                 " may be read by others; only its owner may (chmod 600)");
    }
    std::ifstream in(file, std::ios::binary);
    std::string hex;
    // Takes the first line without its newline. An empty file fails here, an empty first line in
    // Decode.
    if (!std::getline(in, hex)) {
        throw std::runtime_error("cannot read the server secret in " + file.string());
    }
    return Decode(hex, file);
}

}  // namespace

std::string ServerSecret::LoadOrCreate(const fs::path& file) {
    std::error_code missing;
    if (!fs::exists(file, missing)) {
        // Losing a race to another server on the same folder is fine: both read the winner's.
        if (host::AtomicFile::Create(file, NewSecretText(), kOwnerOnly)) {
            spdlog::info("a new server secret is kept in {}", file.string());
        } else if (!fs::exists(file, missing)) {
            throw std::runtime_error("cannot make the server secret " + file.string());
        }
    }
    return Read(file);
}

fs::path ServerSecret::DefaultPath(const std::string& database) {
    if (LeaderboardStore::IsPostgresAddress(database)) {
        return "leaderboard.secret";
    }
    return database + ".secret";
}
