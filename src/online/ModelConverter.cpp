/*
 * Writes a model as JSON, adding the type tag when the class has one.
 */
#include "online/ModelConverter.h"

namespace zel {

Json ModelConverter::Write(const Model& model) {
    Json fields = FieldWriter::Value(model);
    const char* tagProperty = model.TypeTagProperty();
    if (tagProperty == nullptr) {
        return fields;
    }
    // Without this, the loop below would overwrite the real class name with the stored one.
    fields.erase(tagProperty);
    Json tagged = Json::object();
    FieldWriter::ReserveFields(tagged);
    tagged[tagProperty] = model.FullClassName();
    for (auto& [key, value] : fields.items()) {
        tagged[key] = std::move(value);
    }
    return tagged;
}

}  // namespace zel
