#pragma once

#include <optional>
#include <string>

#include "online/Model.h"

namespace zel {

// Base of stored configuration documents, identified by their database id. Its wire name has
// no namespace.
class Config : public Model {
  public:
    std::string FullClassName() const override { return "Config"; }
    void WriteFields(FieldWriter& writer) const override { writer.Write("_id", _id); }
    void ReadFields(const FieldReader& reader) override { reader.Read("_id", _id); }

    bool operator==(const Config&) const = default;

  protected:
    std::optional<std::string> _id;
};

}  // namespace zel
