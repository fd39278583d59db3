#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace zel {

// A digest (as Encoder's hex text) of texts that all start with the same head: the head is
// hashed once, and each text costs only its tail. Safe to use from many threads at once.
class HeadDigest {
  public:
    // `algorithm` as OpenSSL names it: "MD5", "SHA1".
    HeadDigest(const char* algorithm, std::string_view head);
    ~HeadDigest();
    HeadDigest(const HeadDigest&) = delete;
    HeadDigest& operator=(const HeadDigest&) = delete;

    // The digest of the head followed by `tail`.
    std::string Of(std::string_view tail) const;

  private:
    EVP_MD* algorithm_;
    EVP_MD_CTX* head_;  // after the head; only copied from
};

}  // namespace zel
