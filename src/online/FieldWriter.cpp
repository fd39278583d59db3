#include "online/FieldWriter.h"

#include "online/Encoder.h"
#include "online/Model.h"

namespace zel {

Json FieldWriter::Value(const Bytes& value) {
    return Encoder::base64Encode(value);
}

Json FieldWriter::Value(const Model& value) {
    Json object = Json::object();
    ReserveFields(object);
    FieldWriter writer(object);
    value.WriteFields(writer);
    return object;
}

// An object's properties sit in a vector whose keys are const, so growing it copies every value
// already written, a whole nested board included. Models have a handful of fields: room for
// them up front means nothing is ever copied.
void FieldWriter::ReserveFields(Json& object) {
    constexpr std::size_t typicalFieldCount = 16;
    object.get_ref<Json::object_t&>().reserve(typicalFieldCount);
}

}  // namespace zel
