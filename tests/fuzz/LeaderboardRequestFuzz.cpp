// Feeds arbitrary bytes to the leaderboard server's request reading. An input that reads as an
// HTTP request goes through the server's framing rules and its body on to the decoder; any
// other input is taken as a body. The decoder reads the form body, the packet envelope and its
// checksum, both inflations and the message; whatever it accepts is encoded again, as the
// server would answer it.
#include <spdlog/spdlog.h>

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "HttpFraming.h"
#include "RequestDecoder.h"
#include "online/Packet.h"

namespace {

namespace http = boost::beast::http;

void DecodeBody(std::string_view body) {
    auto request = RequestDecoder::Decode(body);
    if (request.message) {
        zel::Packet(*request.message).ToData();
    }
}

// False when the input is not an HTTP request at all.
bool ReadAsHttp(std::string_view input) {
    http::request_parser<http::string_body> parser;
    parser.eager(false);
    parser.header_limit(8 * 1024);
    parser.body_limit(64 * 1024);
    boost::beast::error_code error;
    std::size_t used = parser.put(boost::asio::buffer(input.data(), input.size()), error);
    if (error || !parser.is_header_done()) {
        return false;
    }
    const auto& header = parser.get();
    if (!HttpFraming::IsUnambiguous(header.base(), header.version())) {
        return true;
    }
    input.remove_prefix(used);
    parser.eager(true);
    while (!error && !parser.is_done() && !input.empty()) {
        used = parser.put(boost::asio::buffer(input.data(), input.size()), error);
        if (used == 0) {
            break;
        }
        input.remove_prefix(used);
    }
    if (parser.is_done()) {
        DecodeBody(parser.get().body());
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!ReadAsHttp(input)) {
        DecodeBody(input);
    }
    return 0;
}
