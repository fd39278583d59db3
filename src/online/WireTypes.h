#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace zel {

// JSON that keeps properties in insertion order: the wire writes fields in declaration order.
using Json = nlohmann::ordered_json;

using Bytes = std::vector<std::uint8_t>;

}  // namespace zel
