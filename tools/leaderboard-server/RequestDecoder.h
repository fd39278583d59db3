#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "online/Message.h"

// Reads a request body from a stranger: the form encoding, the packet envelope, its checksum
// and the message inside. Every stage is capped, before and after inflating, far below what
// would hurt the server and far above any real request.
class RequestDecoder {
  public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static constexpr std::size_t kMaxInflatedBytes = 64 * 1024;

    struct Result {
        std::unique_ptr<zel::Message> message;  // absent when refused
        std::string refusal;                    // why, for the StringMessage answer
    };

    static Result Decode(std::string_view formBody);
};
