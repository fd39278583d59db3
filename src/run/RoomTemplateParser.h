#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "run/RoomTemplate.h"

// Reads one room file and checks it against the room schema: required fields, types, known
// item and trap names, no unknown fields (a misspelt slot list would otherwise vanish
// silently), and every position inside the room. Throws RoomTemplateError naming the file and
// the first field at fault.
class RoomTemplateParser {
  public:
    static RoomTemplate Parse(std::string_view text, const std::string& file);
    static RoomTemplate FromDocument(const nlohmann::json& document, const std::string& file);
};
