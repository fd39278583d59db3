#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

namespace zel {

// A digest (as Encoder's hex text) of texts that all start with the same head: the head is
// hashed once, and each text costs only its tail. Safe to use from many threads at once.
class HeadDigest {
  public:
    // `algorithm` as OpenSSL names it: "MD5", "SHA1".
    HeadDigest(const char* algorithm, std::string_view head);

    // The digest of the head followed by `tail`.
    std::string Of(std::string_view tail) const;

  private:
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm_;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>
        head_;  // after the head; only copied from
};

}  // namespace zel
