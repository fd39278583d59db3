// Feeds arbitrary bytes to the leaderboard server's request decoding: the form body, the
// packet envelope and its checksum, both inflations and the message. Whatever it accepts is
// encoded again, as the server would answer it.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RequestDecoder.h"
#include "online/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    auto request =
        RequestDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (request.message) {
        zel::Packet(*request.message).ToData();
    }
    return 0;
}
