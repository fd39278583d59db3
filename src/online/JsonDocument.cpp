/*
 * Gives typed access to the flat entry list through Node, which is a document pointer and an
 * index. The accessors check the kind before they read the entry's union, because only the member
 * that matches the kind was set. ToJson walks containers recursively and builds a separate Json
 * tree, while Text hands out a view that lasts only as long as what it points into.
 */
#include "online/JsonDocument.h"

#include <stdexcept>

namespace zel {
namespace {

const char* KindName(JsonDocument::Kind kind) {
    switch (kind) {
        case JsonDocument::Kind::Null:
            return "null";
        case JsonDocument::Kind::Boolean:
            return "a boolean";
        case JsonDocument::Kind::Integer:
        case JsonDocument::Kind::Unsigned:
        case JsonDocument::Kind::Real:
            return "a number";
        case JsonDocument::Kind::String:
            return "a string";
        case JsonDocument::Kind::Array:
            return "an array";
        case JsonDocument::Kind::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace

void JsonDocument::Node::Require(Kind wanted) const {
    if (kind() != wanted) {
        throw std::invalid_argument(std::string("JSON value is ") + KindName(kind()) + ", not " +
                                    KindName(wanted));
    }
}

std::string_view JsonDocument::Node::Text() const {
    Require(Kind::String);
    return Data().text;
}

bool JsonDocument::Node::Boolean() const {
    Require(Kind::Boolean);
    return Data().boolean;
}

// JsonReader stores 5 as Unsigned, -5 as Integer and 5.0 as Real, so only the first of these
// passes.
std::uint64_t JsonDocument::Node::UnsignedValue() const {
    Require(Kind::Unsigned);
    return Data().whole;
}

std::int64_t JsonDocument::Node::Number() const {
    switch (kind()) {
        case Kind::Integer:
            return Data().integer;
        case Kind::Unsigned:
            return static_cast<std::int64_t>(Data().whole);
        case Kind::Real:
            return static_cast<std::int64_t>(Data().real);
        case Kind::Boolean:
            return Data().boolean ? 1 : 0;
        default:
            // Integer has its own case above, so this call throws for the kinds that get here, and
            // the return only completes the function.
            Require(Kind::Integer);
            return 0;
    }
}

bool JsonDocument::Node::Find(std::string_view key, Node& found) const {
    if (!IsObject()) {
        return false;
    }
    bool any = false;
    // The scan runs to the end even after a match, so {"a":1,"a":2} gives 2 for "a". Without a
    // match, found keeps what it held.
    ForEachMember([&](std::string_view name, Node value) {
        if (name == key) {
            found = value;
            any = true;
        }
    });
    return any;
}

// A repeated key keeps its first place and takes its last value, as nlohmann's parser does.
Json JsonDocument::Node::ToJson() const {
    switch (kind()) {
        case Kind::Null:
            return nullptr;
        case Kind::Boolean:
            return Data().boolean;
        case Kind::Integer:
            return Data().integer;
        case Kind::Unsigned:
            return Data().whole;
        case Kind::Real:
            return Data().real;
        case Kind::String:
            // The characters are copied, so the Json does not depend on the document or its text.
            return std::string(Data().text);
        case Kind::Array: {
            Json::array_t array;
            array.reserve(Size());
            ForEachElement([&array](Node element) { array.push_back(element.ToJson()); });
            return Json(std::move(array));
        }
        case Kind::Object: {
            Json::object_t object;
            // Size counts repeated keys too, so this is an upper bound on the members stored.
            object.reserve(Size());
            ForEachMember([&object](std::string_view key, Node value) {
                object[std::string(key)] = value.ToJson();
            });
            return Json(std::move(object));
        }
    }
    return nullptr;
}

}  // namespace zel
