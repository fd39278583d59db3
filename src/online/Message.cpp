/*
 * Turns messages into wire text and back. ToData takes the JSON from ToString, compresses it and
 * encodes the bytes as a JSON value; FromData undoes those steps in reverse order, with a limit on
 * the inflated size.
 */
#include "online/Message.h"

#include "online/Encoder.h"

namespace zel {

std::string Message::ToData() const {
    return Encoder::jsonEncode(Encoder::compress(ToString()));
}

std::unique_ptr<Message> Message::FromData(const std::string& messageData) {
    return FromData(messageData, Encoder::maxInflatedBytes);
}

std::unique_ptr<Message> Message::FromData(const std::string& messageData,
                                           std::size_t maxTextBytes) {
    auto compressed = Encoder::jsonDecode<Bytes>(messageData);
    // JSON null holds no bytes, so it ends here, before there is anything to decompress.
    if (!compressed) {
        return nullptr;
    }
    return Encoder::jsonDecode<Message>(Encoder::decompress(*compressed, maxTextBytes));
}

std::string Message::ToString() const {
    return Encoder::jsonEncode(*this);
}

std::string Message::ShortClassName() const {
    return ShortClassName(FullClassName());
}

std::string Message::ShortClassName(std::string_view fullClassName) {
    // "a.b.GetPlayer" gives "GetPlayer"; a name without a dot comes back whole, and one ending in
    // a dot gives an empty string.
    auto dot = fullClassName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullClassName
                                                     : fullClassName.substr(dot + 1));
}

void Message::WriteFields(FieldWriter& writer) const {
    writer.Write(typeTagProperty, _class);
}

void Message::ReadFields(const FieldReader& reader) {
    reader.Read(typeTagProperty, _class);
}

}  // namespace zel
