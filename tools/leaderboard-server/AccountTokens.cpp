#include "AccountTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <atomic>
#include <stdexcept>
#include <unordered_map>

namespace {

// A token is two halves: a mark made from the id, and a tag made from the mark, so that a
// token is recognised without keeping a table of them. Eight bytes each: two accounts sharing a
// mark would only share a row's label, and a device id mistaken for a token is a 2^-64 chance.
constexpr std::size_t kHalfBytes = 8;
// Boards show the same top rows to everyone, so each thread keeps what it made.
constexpr std::size_t kCachedTokens = 50'000;

std::atomic<std::uint64_t> generations{0};

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

bool IsLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string RandomSecret() {
    std::string secret(AccountTokens::kSecretBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()),
                   static_cast<int>(secret.size())) != 1) {
        throw std::runtime_error("no random bytes for a secret");
    }
    return secret;
}

struct TokenCache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::string> tokens;
};

}  // namespace

AccountTokens::AccountTokens(std::string secret)
    : secret_(std::move(secret)), generation_(++generations) {
    if (this->secret_.size() != kSecretBytes) {
        throw std::invalid_argument("a token secret must be 32 bytes");
    }
}

AccountTokens::AccountTokens() : AccountTokens(RandomSecret()) {}

std::string AccountTokens::Hmac(std::string_view label, std::string_view text) const {
    std::string input;
    input.reserve(label.size() + 1 + text.size());
    input.append(label).push_back('\0');
    input.append(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
              reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest,
              &length)) {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), kHalfBytes);
}

std::string AccountTokens::Tag(std::string_view mark) const {
    return Hmac("token", mark);
}

std::string AccountTokens::Compute(const std::string& accountID) const {
    std::string mark = Hmac("account", accountID);
    return Hex(mark + Tag(mark));
}

std::string AccountTokens::TokenFor(const std::string& accountID) const {
    thread_local TokenCache cache;
    if (cache.generation != generation_ || cache.tokens.size() >= kCachedTokens) {
        cache.tokens.clear();
        cache.generation = generation_;
    }
    auto [entry, added] = cache.tokens.try_emplace(accountID);
    if (added) {
        entry->second = Compute(accountID);
    }
    return entry->second;
}

bool AccountTokens::IsToken(const std::string& text) const {
    if (text.size() != 4 * kHalfBytes || !IsLowerHex(text)) {
        return false;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    std::string tag = Tag(std::string_view(bytes).substr(0, kHalfBytes));
    return CRYPTO_memcmp(tag.data(), bytes.data() + kHalfBytes, kHalfBytes) == 0;
}
