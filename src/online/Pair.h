/*
 * Carries two values of independent types through the model reader and writer, using the same two
 * keys and the same order in both directions.
 */
#pragma once

#include <utility>

#include "online/Model.h"

namespace zel {

// Two values that travel together as {"first":…,"second":…}.
template <class K, class V>
class Pair : public Model {
  public:
    // The braces value-initialise both members, so a default pair of ints holds 0 and 0.
    K first{};
    V second{};

    Pair() = default;
    Pair(K key, V value) : first(std::move(key)), second(std::move(value)) {}

    std::string FullClassName() const override { return "Pair"; }
    void WriteFields(FieldWriter& writer) const override {
        writer.Write("first", first);
        writer.Write("second", second);
    }
    void ReadFields(const FieldReader& reader) override {
        reader.Read("first", first);
        reader.Read("second", second);
    }

    bool operator==(const Pair&) const = default;
};

}  // namespace zel
