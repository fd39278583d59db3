#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "online/FieldReader.h"
#include "online/JsonDocument.h"
#include "online/Message.h"
#include "online/MessageRegistry.h"
#include "online/Model.h"
#include "online/WireTypes.h"

namespace zel {

// Writes and reads the top-level object of a text: a tagged class gets its real full class
// name as the first property, and a tag read back picks the class to build.
class ModelConverter {
  public:
    static Json Write(const Model& model);

    // Null for JSON null. With converters off the tag is not consulted (plain reading).
    template <class T>
    static std::unique_ptr<T> Read(JsonDocument::Node json, bool useConverters = true) {
        static_assert(std::is_base_of_v<Model, T>);
        if (json.IsNull()) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Message, T>) {
            if (useConverters) {
                if (auto tagged = ReadTagged<T>(json)) {
                    return tagged;
                }
            }
        }
        if constexpr (std::is_abstract_v<T>) {
            throw std::invalid_argument("message has no known \"_class\" tag");
        } else {
            std::unique_ptr<T> model(new T());
            FieldReader::Fill(*model, json, useConverters);
            return model;
        }
    }

  private:
    // The object read as the class its tag names; null when the tag names no message class.
    template <class T>
    static std::unique_ptr<T> ReadTagged(JsonDocument::Node json) {
        JsonDocument::Node tag = json;
        if (!json.Find(Message::typeTagProperty, tag) || !tag.IsString()) {
            return nullptr;
        }
        std::unique_ptr<Message> made = MessageRegistry::Create(tag.Text());
        if (!made) {
            return nullptr;
        }
        if (dynamic_cast<T*>(made.get()) == nullptr) {
            throw std::invalid_argument("\"_class\" " + std::string(tag.Text()) +
                                        " is not the expected class");
        }
        FieldReader::Fill(*made, json, true);
        return std::unique_ptr<T>(static_cast<T*>(made.release()));
    }
};

}  // namespace zel
