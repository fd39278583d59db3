#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/WireTypes.h"

namespace zel {

// Parses JSON text into a Json value, as nlohmann's parser does but several times faster: the
// wire's answers are mostly long strings (base64) and many small objects, and nlohmann reads
// strings a character at a time. It accepts exactly what that parser accepts (RFC 8259, UTF-8
// only, a leading byte order mark skipped), gives the same values (non-negative integers
// unsigned, a repeated key's last value in its first place) and throws std::invalid_argument
// on anything else, including nesting deeper than maxDepth.
class JsonReader {
  public:
    static constexpr int maxDepth = 512;

    static Json Parse(std::string_view text);

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    Json Value(int depth);
    Json Object(int depth);
    Json Array(int depth);
    std::string String();
    Json Number();
    void Literal(std::string_view word);
    void AppendEscape(std::string& out);
    unsigned Hex4();
    void AppendUtf8Sequence(std::string& out);
    void SkipSpace();
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool AtEnd() const { return at_ >= text_.size(); }
    [[noreturn]] void Fail(const char* what) const;

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<std::pair<std::string, Json>> members_;
    std::vector<Json> elements_;
};

}  // namespace zel
