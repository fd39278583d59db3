#pragma once

#include <utility>

#include "online/Model.h"

// Two values that travel together as {"first":…,"second":…}.
template <class K, class V>
class Pair : public zel::Model {
  public:
    K first{};
    V second{};

    Pair() = default;
    Pair(K key, V value) : first(std::move(key)), second(std::move(value)) {}

    std::string FullClassName() const override { return "Pair"; }
    void WriteFields(zel::FieldWriter& writer) const override {
        writer.Write("first", first);
        writer.Write("second", second);
    }
    void ReadFields(const zel::FieldReader& reader) override {
        reader.Read("first", first);
        reader.Read("second", second);
    }

    bool operator==(const Pair&) const = default;
};
