// Feeds arbitrary text to the packet decoder, as a leaderboard answer or match event would
// arrive, and follows a decoded packet through its checksum and payload.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "online/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto packet = zel::Packet::FromData(text);
        if (packet) {
            packet->IsCheckSumValid();
            auto message = packet->GetMessage();
            if (message) {
                message->ToString();
            }
        }
    } catch (const std::exception&) {
        // Refusing malformed input with an error is the expected outcome.
    }
    return 0;
}
