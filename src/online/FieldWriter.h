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

// Appends a model's fields to a JSON object as properties, in the order they are written,
// with the wire's value rules: absent values as null, enumerations by name, dates as "$date",
// nested models as plain objects without a type tag.
class FieldWriter {
  public:
    explicit FieldWriter(Json& target) : target(target) {}

    template <class T>
    void Write(std::string_view name, const T& value) {
        target[std::string(name)] = Value(value);
    }

    static Json Value(const std::string& value) { return value; }
    static Json Value(bool value) { return value; }
    static Json Value(std::int32_t value) { return value; }
    static Json Value(std::int64_t value) { return value; }
    static Json Value(const Bytes& value);
    static Json Value(const DateTime& value) { return DateConverter::Write(value); }
    static Json Value(const std::optional<DateTime>& value) { return DateConverter::Write(value); }
    static Json Value(const Model& value);

    template <WireEnum E>
    static Json Value(E value) {
        return StringEnumConverter::Write(value);
    }

    template <class T>
    static Json Value(const std::optional<T>& value) {
        return value ? Value(*value) : Json(nullptr);
    }

    template <class T>
    static Json Value(const std::vector<T>& values) {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(values.size());
        for (const auto& value : values) {
            array.push_back(Value(value));
        }
        return array;
    }

    template <class T>
    static Json Value(const OrderedMap<T>& values) {
        Json object = Json::object();
        for (const auto& [key, value] : values) {
            object[key] = Value(value);
        }
        return object;
    }

    static void ReserveFields(Json& object);

  private:
    Json& target;
};

}  // namespace zel
