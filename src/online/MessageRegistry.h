#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "online/Message.h"

namespace zel {

// The message classes the wire may name in a "_class" tag, by full class name.
class MessageRegistry {
  public:
    // A fresh default-built message of that class; null for a name no message class has.
    static std::unique_ptr<Message> Create(std::string_view fullClassName);

    static std::vector<std::string_view> FullClassNames();
};

}  // namespace zel
