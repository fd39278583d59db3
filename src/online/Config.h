#pragma once

#include <optional>
#include <string>

#include "online/Model.h"

// Base of stored configuration documents, identified by their database id.
class Config : public zel::Model {
  public:
    std::string FullClassName() const override { return "Config"; }
    void WriteFields(zel::FieldWriter& writer) const override { writer.Write("_id", _id); }
    void ReadFields(const zel::FieldReader& reader) override { reader.Read("_id", _id); }

    bool operator==(const Config&) const = default;

  protected:
    std::optional<std::string> _id;
};
