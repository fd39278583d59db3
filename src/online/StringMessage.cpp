/*
 * Adds one optional text to the base Message. Writing and reading use the same key, "message", and
 * both run the base class's step first, so the two must change together.
 */
#include "online/StringMessage.h"

#include <utility>

namespace zel {

StringMessage::StringMessage() : Message(fullName) {}

StringMessage::StringMessage(std::optional<std::string> message)
    : Message(fullName), message(std::move(message)) {}

std::string StringMessage::FullClassName() const {
    return std::string(fullName);
}

void StringMessage::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("message", message);
}

void StringMessage::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("message", message);
}

}  // namespace zel
