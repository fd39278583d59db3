/*
 * Extends Pair with a third value. Writing and reading let Pair handle its two fields first, then
 * add "third", so the key must match in both.
 */
#pragma once

#include <utility>

#include "online/Pair.h"

namespace zel {

// Three values that travel together as {"first":…,"second":…,"third":…}.
template <class F, class S, class T>
class Triple : public Pair<F, S> {
  public:
    T third{};

    Triple() = default;
    Triple(F first, S second, T third)
        : Pair<F, S>(std::move(first), std::move(second)), third(std::move(third)) {}

    std::string FullClassName() const override { return "Triple"; }
    void WriteFields(FieldWriter& writer) const override {
        Pair<F, S>::WriteFields(writer);
        writer.Write("third", third);
    }
    void ReadFields(const FieldReader& reader) override {
        Pair<F, S>::ReadFields(reader);
        reader.Read("third", third);
    }

    // Compares the Pair part first, then `third`, so both need a usable equality.
    bool operator==(const Triple&) const = default;
};

}  // namespace zel
