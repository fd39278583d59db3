// Feeds arbitrary text to the message decoder and re-encodes whatever it accepts.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "online/Encoder.h"
#include "online/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (auto message = zel::Message::FromData(text)) {
            message->ToData();
        }
    } catch (const std::exception&) {
    }
    // The same bytes as a message JSON, the layer under the compression.
    try {
        if (auto message = zel::Encoder::jsonDecode<zel::Message>(text)) {
            message->ToString();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
