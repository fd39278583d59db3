#pragma once

#include <string>
#include <string_view>

#include "online/JsonDocument.h"
#include "online/WireTypes.h"

namespace zel {

// Parses JSON text into a document (what messages are read from) or a Json value, as
// nlohmann's parser does but several times faster: the wire's answers are mostly long strings
// (base64) and many small objects, and nlohmann reads strings a character at a time. It accepts
// exactly what that parser accepts (RFC 8259, UTF-8 only, a leading byte order mark skipped), gives
// the same values (non-negative integers unsigned, a repeated key's last value in its first place)
// and throws std::invalid_argument on anything else, including nesting deeper than maxDepth.
class JsonReader {
  public:
    static constexpr int maxDepth = 512;

    static Json Parse(std::string_view text);
    // The same reading, into a document that borrows `text`.
    static JsonDocument Read(std::string_view text);

  private:
    using Entry = JsonDocument::Entry;
    using Kind = JsonDocument::Kind;

    JsonReader(std::string_view text, JsonDocument& document) : text_(text), document_(document) {}

    void Value(int depth);
    void Object(int depth);
    void Array(int depth);
    std::string_view String();
    void Number();
    Entry& Add(Kind kind);
    void Literal(std::string_view word);
    void AppendEscape(std::string& out);
    unsigned Hex4();
    std::size_t Utf8SequenceLength() const;
    void SkipSpace();
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool AtEnd() const { return at_ >= text_.size(); }
    [[noreturn]] void Fail(const char* what) const;

    std::string_view text_;
    std::size_t at_ = 0;
    JsonDocument& document_;
};

}  // namespace zel
