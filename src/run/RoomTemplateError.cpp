/*
 * Composes the message, such as "a.json: field 'size': is missing", or without the field part when
 * the field is empty, before file and field are moved into the members.
 */
#include "run/RoomTemplateError.h"

#include <utility>

namespace {
std::string Describe(const std::string& file, const std::string& field,
                     const std::string& problem) {
    return file + ": " + (field.empty() ? "" : "field '" + field + "': ") + problem;
}
}  // namespace

RoomTemplateError::RoomTemplateError(std::string file, std::string field,
                                     const std::string& problem)
    : std::runtime_error(Describe(file, field, problem)),
      file_(std::move(file)),
      field_(std::move(field)) {}
