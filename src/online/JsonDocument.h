#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "online/WireTypes.h"

namespace zel {

// A JSON text read once into a flat list of values, each container followed by what it holds,
// its strings pointing into the text wherever they carry no escape. Reading a message through
// it costs no allocation per value, where a Json tree costs several per object and string. It
// borrows the text, which must outlive it. Made by JsonReader.
class JsonDocument {
  public:
    enum class Kind : std::uint8_t {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Real,
        String,
        Array,
        Object
    };

  private:
    struct Entry {
        Kind kind = Kind::Null;
        std::uint32_t end = 0;    // the index past this value and everything it holds
        std::uint32_t count = 0;  // elements or members of a container
        std::string_view text;    // a string's text, or an object key's
        union {
            bool boolean;
            std::int64_t integer;
            std::uint64_t whole;
            double real;
        };
        Entry() : integer(0) {}
    };

  public:
    // One value of the document, cheap to copy.
    class Node {
      public:
        Kind kind() const { return Data().kind; }
        bool IsNull() const { return kind() == Kind::Null; }
        bool IsObject() const { return kind() == Kind::Object; }
        bool IsArray() const { return kind() == Kind::Array; }
        bool IsString() const { return kind() == Kind::String; }
        // Integer or Unsigned: a whole number as written, not one with a fraction or exponent.
        bool IsWholeNumber() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }

        // Each throws std::invalid_argument for a value of another kind.
        std::string_view Text() const;
        bool Boolean() const;
        std::uint64_t UnsignedValue() const;  // an Unsigned number
        // A number (a real one cut toward zero) or a boolean as 0 or 1.
        std::int64_t Number() const;

        // Elements of an array, or members of an object.
        std::size_t Size() const { return Data().count; }
        // Calls `visit(node)` for each element of an array.
        template <class Visit>
        void ForEachElement(Visit&& visit) const {
            Require(Kind::Array);
            for (std::uint32_t at = index_ + 1; at < Data().end; at = document_->entries_[at].end)
                visit(Node(document_, at));
        }
        // Calls `visit(key, node)` for each member of an object, in the text's order.
        template <class Visit>
        void ForEachMember(Visit&& visit) const {
            Require(Kind::Object);
            for (std::uint32_t at = index_ + 1; at < Data().end;) {
                const std::uint32_t value = at + 1;
                visit(document_->entries_[at].text, Node(document_, value));
                at = document_->entries_[value].end;
            }
        }
        // The value of the object's member `key` (the last one when the key repeats); false
        // when there is none or this is no object.
        bool Find(std::string_view key, Node& found) const;

        Json ToJson() const;

      private:
        friend class JsonDocument;
        Node(const JsonDocument* document, std::uint32_t index)
            : document_(document), index_(index) {}
        const JsonDocument::Entry& Data() const { return document_->entries_[index_]; }
        void Require(Kind kind) const;

        const JsonDocument* document_;
        std::uint32_t index_;
    };

    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    Node Root() const { return Node(this, 0); }

  private:
    friend class JsonReader;

    std::vector<Entry> entries_;
    std::deque<std::string> unescaped_;  // strings that carried escapes, as they read
};

}  // namespace zel
