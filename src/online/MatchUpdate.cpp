/*
 * Carries a match notice to and from JSON. The constructors give Message the full name, and the
 * field methods let it handle `_class` before their own three properties.
 */
#include "online/MatchUpdate.h"

#include <utility>

namespace zel {

MatchUpdate::MatchUpdate() : Message(fullName) {}

MatchUpdate::MatchUpdate(bool success, std::optional<std::string> updaterSocketID,
                         std::optional<Match> match)
    : Message(fullName),
      success(success),
      updaterSocketID(std::move(updaterSocketID)),
      match(std::move(match)) {}

std::string MatchUpdate::FullClassName() const {
    return std::string(fullName);
}

void MatchUpdate::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("success", success);
    writer.Write("updaterSocketID", updaterSocketID);
    writer.Write("match", match);
}

// A property left out here would be written but lost on reading.
void MatchUpdate::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("success", success);
    reader.Read("updaterSocketID", updaterSocketID);
    reader.Read("match", match);
}

}  // namespace zel
