#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/DateConverter.h"
#include "online/JsonDocument.h"
#include "online/OrderedMap.h"
#include "online/StringEnumConverter.h"
#include "online/WireTypes.h"

namespace zel {

class Model;

// Fills a model's fields from the properties of a JSON object. Properties the model lacks are
// ignored and fields without a property keep their values; a value of the wrong JSON type
// throws. Without converters, enumerations are numbers and dates plain ISO text.
class FieldReader {
  public:
    using Node = JsonDocument::Node;

    explicit FieldReader(Node source, bool useConverters = true);

    template <class T>
    void Read(std::string_view name, T& field) const {
        Node found = source;
        if (source.Find(name, found)) {
            Assign(found, field);
        }
    }

    // Reads every field of `model` from `json`, which must be an object.
    static void Fill(Model& model, Node json, bool useConverters);

  private:
    void Assign(Node json, std::string& field) const;
    void Assign(Node json, bool& field) const;
    void Assign(Node json, std::int32_t& field) const;
    void Assign(Node json, std::int64_t& field) const;
    void Assign(Node json, Bytes& field) const;
    void Assign(Node json, DateTime& field) const;
    void Assign(Node json, std::optional<DateTime>& field) const;
    void Assign(Node json, Model& field) const;

    template <WireEnum E>
    void Assign(Node json, E& field) const {
        field = useConverters ? StringEnumConverter::Read<E>(json)
                              : StringEnumConverter::ReadNumber<E>(json);
    }

    template <class T>
    void Assign(Node json, std::optional<T>& field) const {
        if (json.IsNull()) {
            field.reset();
            return;
        }
        T value{};
        Assign(json, value);
        field = std::move(value);
    }

    template <class T>
    void Assign(Node json, std::vector<T>& field) const {
        RequireType(json.IsArray(), "array");
        field.clear();
        field.reserve(json.Size());
        json.ForEachElement([&](Node element) {
            T value{};
            Assign(element, value);
            field.push_back(std::move(value));
        });
    }

    template <class T>
    void Assign(Node json, OrderedMap<T>& field) const {
        RequireType(json.IsObject(), "object");
        field.clear();
        json.ForEachMember([&](std::string_view key, Node element) {
            T value{};
            Assign(element, value);
            field[std::string(key)] = std::move(value);
        });
    }

    static void RequireType(bool matches, const char* expected);
    std::optional<DateTime> ReadDate(Node json) const;

    Node source;
    bool useConverters;
};

}  // namespace zel
