#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/DateConverter.h"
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
    explicit FieldReader(const Json& source, bool useConverters = true);

    template <class T>
    void Read(std::string_view name, T& field) const {
        auto found = source.find(name);
        if (found != source.end()) {
            Assign(*found, field);
        }
    }

    // Reads every field of `model` from `json`, which must be an object.
    static void Fill(Model& model, const Json& json, bool useConverters);

  private:
    void Assign(const Json& json, std::string& field) const;
    void Assign(const Json& json, bool& field) const;
    void Assign(const Json& json, std::int32_t& field) const;
    void Assign(const Json& json, std::int64_t& field) const;
    void Assign(const Json& json, Bytes& field) const;
    void Assign(const Json& json, DateTime& field) const;
    void Assign(const Json& json, std::optional<DateTime>& field) const;
    void Assign(const Json& json, Model& field) const;

    template <WireEnum E>
    void Assign(const Json& json, E& field) const {
        field = useConverters ? StringEnumConverter::Read<E>(json)
                              : StringEnumConverter::ReadNumber<E>(json);
    }

    template <class T>
    void Assign(const Json& json, std::optional<T>& field) const {
        if (json.is_null()) {
            field.reset();
            return;
        }
        T value{};
        Assign(json, value);
        field = std::move(value);
    }

    template <class T>
    void Assign(const Json& json, std::vector<T>& field) const {
        RequireType(json.is_array(), "array");
        field.clear();
        field.reserve(json.size());
        for (const auto& element : json) {
            T value{};
            Assign(element, value);
            field.push_back(std::move(value));
        }
    }

    template <class T>
    void Assign(const Json& json, OrderedMap<T>& field) const {
        RequireType(json.is_object(), "object");
        field.clear();
        for (const auto& [key, element] : json.items()) {
            T value{};
            Assign(element, value);
            field[key] = std::move(value);
        }
    }

    static void RequireType(bool matches, const char* expected);
    std::optional<DateTime> ReadDate(const Json& json) const;

    const Json& source;
    bool useConverters;
};

}  // namespace zel
