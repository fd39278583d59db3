/*
 * Hashes a fixed head once in the constructor and keeps the OpenSSL state reached after it. Of
 * copies that state, feeds the tail to the copy and finishes the copy, so the kept state stays
 * ready for the next tail.
 */
#include "online/HeadDigest.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "online/Encoder.h"

namespace zel {

HeadDigest::HeadDigest(const char* algorithm, std::string_view head)
    : algorithm_(EVP_MD_fetch(nullptr, algorithm, nullptr), EVP_MD_free),
      head_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!algorithm_ || !head_ || EVP_DigestInit_ex(head_.get(), algorithm_.get(), nullptr) != 1 ||
        EVP_DigestUpdate(head_.get(), head.data(), head.size()) != 1) {
        throw std::runtime_error(std::string("digest unavailable: ") + algorithm);
    }
}

std::string HeadDigest::Of(std::string_view tail) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // One scratch context per thread, shared by the HeadDigest objects used there; the copy below
    // replaces whatever state the last call left in it.
    thread_local std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> work(EVP_MD_CTX_new(),
                                                                         EVP_MD_CTX_free);
    if (!work || EVP_MD_CTX_copy_ex(work.get(), head_.get()) != 1 ||
        EVP_DigestUpdate(work.get(), tail.data(), tail.size()) != 1 ||
        EVP_DigestFinal_ex(work.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("digest failed");
    }
    return Encoder::toHashString(Bytes(digest.begin(), digest.begin() + length));
}

}  // namespace zel
