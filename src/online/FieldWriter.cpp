#include "online/FieldWriter.h"

#include "online/Encoder.h"
#include "online/Model.h"

namespace zel {

Json FieldWriter::Value(const Bytes& value) {
    return Encoder::base64Encode(value);
}

Json FieldWriter::Value(const Model& value) {
    Json object = Json::object();
    FieldWriter writer(object);
    value.WriteFields(writer);
    return object;
}

}  // namespace zel
