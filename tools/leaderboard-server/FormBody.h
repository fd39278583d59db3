#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decoding of an application/x-www-form-urlencoded body that is one value, not key=value pairs.
class FormBody {
  public:
    // "%hh" to its byte and "+" to a space; nothing when an escape is malformed.
    static std::optional<std::string> Decode(std::string_view body);
    // "%hh" to its byte, "+" kept as it is (a URL path); nothing when an escape is malformed.
    static std::optional<std::string> DecodeEscapes(std::string_view text);

  private:
    static std::optional<std::string> Decode(std::string_view text, bool plusIsSpace);
};
