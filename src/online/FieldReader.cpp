/*
 * Turns JSON values into typed model fields. Fill wraps an object in a reader and hands it to the
 * model's ReadFields, whose Read calls pick an Assign overload by field type. A nested model goes
 * back through Fill with the same converter setting, so one choice holds for the whole tree.
 */
#include "online/FieldReader.h"

#include <limits>
#include <stdexcept>

#include "online/Encoder.h"
#include "online/Model.h"
#include "online/VantorUtils.h"

namespace zel {

// Only a reference to the JSON is kept, so it must outlive the reader.
FieldReader::FieldReader(const Json& source, bool useConverters)
    : source(source), useConverters(useConverters) {}

void FieldReader::Fill(Model& model, const Json& json, bool useConverters) {
    RequireType(json.is_object(), "object");
    model.ReadFields(FieldReader(json, useConverters));
}

void FieldReader::RequireType(bool matches, const char* expected) {
    if (!matches) {
        throw std::invalid_argument(std::string("JSON value is not an ") + expected);
    }
}

void FieldReader::Assign(const Json& json, std::string& field) const {
    field = json.get<std::string>();
}

void FieldReader::Assign(const Json& json, bool& field) const {
    field = json.get<bool>();
}

// Read as 64 bits first, so that 3000000000 is refused instead of wrapping to -1294967296.
void FieldReader::Assign(const Json& json, std::int32_t& field) const {
    std::int64_t wide = 0;
    Assign(json, wide);
    if (wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("JSON number does not fit a 32-bit integer");
    }
    field = static_cast<std::int32_t>(wide);
}

void FieldReader::Assign(const Json& json, std::int64_t& field) const {
    // Large positive numbers are held unsigned and would turn negative in the conversion below.
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw std::out_of_range("JSON number does not fit a 64-bit integer");
    }
    RequireType(json.is_number_integer(), "integer");
    field = json.get<std::int64_t>();
}

void FieldReader::Assign(const Json& json, Bytes& field) const {
    field = Encoder::base64Decode(json.get<std::string>());
}

std::optional<DateTime> FieldReader::ReadDate(const Json& json) const {
    if (useConverters) {
        return DateConverter::Read(json);
    }
    // Without converters, a value that isn't a string gives no date instead of throwing.
    return json.is_string() ? VantorUtils::ParseIsoDateTime(json.get_ref<const std::string&>())
                            : std::nullopt;
}

// A plain date keeps its old value when none can be read; the optional overload below is emptied
// instead.
void FieldReader::Assign(const Json& json, DateTime& field) const {
    if (auto date = ReadDate(json)) {
        field = *date;
    }
}

void FieldReader::Assign(const Json& json, std::optional<DateTime>& field) const {
    field = ReadDate(json);
}

void FieldReader::Assign(const Json& json, Model& field) const {
    Fill(field, json, useConverters);
}

}  // namespace zel
