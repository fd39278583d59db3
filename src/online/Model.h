#pragma once

#include <string>

#include "online/FieldReader.h"
#include "online/FieldWriter.h"

namespace zel {

// Root of every wire data class: its fields are its JSON properties, in declaration order.
class Model {
  public:
    virtual ~Model() = default;

    // Namespace, ".", class name; a class outside any namespace gives its bare name.
    virtual std::string FullClassName() const = 0;

    virtual void WriteFields(FieldWriter& writer) const = 0;
    virtual void ReadFields(const FieldReader& reader) = 0;

    // Name of the property that carries the class name when this object is written at the top
    // level of a text; null for classes without a type tag.
    virtual const char* TypeTagProperty() const { return nullptr; }

    bool operator==(const Model&) const = default;

  protected:
    Model() = default;
    Model(const Model&) = default;
    Model& operator=(const Model&) = default;
};

}  // namespace zel
