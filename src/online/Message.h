#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/Model.h"

namespace zel {

// Abstract base of everything a packet can carry; its JSON always opens with the "_class" tag.
class Message : public Model {
  public:
    static constexpr const char* typeTagProperty = "_class";

    // Set to the class's own full name by every constructor; on writing, the real class name
    // is what goes on the wire whatever this holds.
    std::optional<std::string> _class;

    // The message text: the JSON, zlib-compressed, base64-encoded and quoted.
    std::string ToData() const;

    // Reverses ToData; null for a text holding JSON null. Throws on anything malformed and on
    // a tag that names no message class.
    static std::unique_ptr<Message> FromData(const std::string& messageData);
    // The same, throwing Encoder::TooLarge when the message's text passes `maxTextBytes`.
    static std::unique_ptr<Message> FromData(const std::string& messageData,
                                             std::size_t maxTextBytes);

    // The message JSON, tag first, uncompressed.
    std::string ToString() const;

    // The class name after the last "." ("GetPlayer"), as log lines show it.
    std::string ShortClassName() const;
    static std::string ShortClassName(std::string_view fullClassName);

    const char* TypeTagProperty() const override { return typeTagProperty; }
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const Message&) const = default;

  protected:
    explicit Message(std::string_view fullClassName) : _class(std::string(fullClassName)) {}
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
};

}  // namespace zel
