/*
 * Turns JSON nodes into field values, converting or throwing by the field's type. Fill hands the
 * model a reader over its object, and that reader's Read picks an Assign overload for each
 * property found. Nested models come back through Fill, so one useConverters choice holds for the
 * whole tree.
 */
#include "online/FieldReader.h"

#include <limits>
#include <stdexcept>

#include "online/Encoder.h"
#include "online/Model.h"
#include "online/VantorUtils.h"

namespace zel {

FieldReader::FieldReader(Node source, bool useConverters)
    : source(source), useConverters(useConverters) {}

void FieldReader::Fill(Model& model, Node json, bool useConverters) {
    RequireType(json.IsObject(), "object");
    model.ReadFields(FieldReader(json, useConverters));
}

void FieldReader::RequireType(bool matches, const char* expected) {
    if (!matches) {
        throw std::invalid_argument(std::string("JSON value is not an ") + expected);
    }
}

void FieldReader::Assign(Node json, std::string& field) const {
    field = json.Text();
}

void FieldReader::Assign(Node json, bool& field) const {
    field = json.Boolean();
}

void FieldReader::Assign(Node json, std::int32_t& field) const {
    std::int64_t wide = 0;
    Assign(json, wide);
    // Narrowing comes after the 64-bit read: 2147483648 passes there but throws here instead of
    // wrapping to a negative.
    if (wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("JSON number does not fit a 32-bit integer");
    }
    field = static_cast<std::int32_t>(wide);
}

void FieldReader::Assign(Node json, std::int64_t& field) const {
    // Unsigned values are checked first, since 9223372036854775808 is whole yet one past the
    // signed maximum.
    if (json.kind() == JsonDocument::Kind::Unsigned &&
        json.UnsignedValue() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw std::out_of_range("JSON number does not fit a 64-bit integer");
    }
    RequireType(json.IsWholeNumber(), "integer");
    field = json.Number();
}

void FieldReader::Assign(Node json, Bytes& field) const {
    field = Encoder::base64Decode(json.Text());
}

std::optional<DateTime> FieldReader::ReadDate(Node json) const {
    if (useConverters) {
        return DateConverter::Read(json);
    }
    return json.IsString() ? VantorUtils::ParseIsoDateTime(json.Text()) : std::nullopt;
}

// A null or unreadable date leaves the field's earlier value in place.
void FieldReader::Assign(Node json, DateTime& field) const {
    if (auto date = ReadDate(json)) {
        field = *date;
    }
}

// As a non-template, this wins over the header's optional overload, so an unreadable date empties
// the field rather than storing a default DateTime.
void FieldReader::Assign(Node json, std::optional<DateTime>& field) const {
    field = ReadDate(json);
}

void FieldReader::Assign(Node json, Model& field) const {
    Fill(field, json, useConverters);
}

}  // namespace zel
