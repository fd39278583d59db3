/*
 * Turns a form-encoded request body into a message, or into a refusal with a text for the client.
 * Decode peels the layers in order: form encoding, compressed packet JSON, checksum, then the
 * compressed message JSON inside the packet. Both compressed layers go through Unwrap and Inflate,
 * so each has the inflated cap to itself. Helpers report bad data by throwing, and Decode turns
 * those exceptions into refusals.
 */
#include "RequestDecoder.h"

#include <spdlog/spdlog.h>
#include <zlib.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "FormBody.h"
#include "online/Encoder.h"
#include "online/Packet.h"

namespace {

// A type of its own, so that Decode can tell an oversized request from an unreadable one.
struct TooLarge : std::runtime_error {
    TooLarge() : std::runtime_error("too large") {}
};

// Inflates zlib data, giving up as soon as the output passes the cap, so a small bomb costs
// no more than the cap. The stream must end; anything after its end is ignored.
std::string Inflate(const zel::Bytes& bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        throw std::runtime_error("zlib: cannot start inflating");
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string output;
    std::array<char, 8192> chunk{};
    int status = Z_OK;
    bool tooLarge = false;
    while (status == Z_OK && !tooLarge) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before appending, so output never grows past the cap: exactly 65,536 bytes pass,
        // one more stops the loop.
        tooLarge = output.size() + produced > RequestDecoder::kMaxInflatedBytes;
        if (!tooLarge) {
            output.append(chunk.data(), produced);
        }
    }
    // Frees zlib's state before the checks below, which may throw.
    inflateEnd(&stream);
    if (tooLarge) {
        throw TooLarge();
    }
    // Input that ends early makes inflate return something other than Z_OK, which ends the loop
    // and is caught here.
    if (status != Z_STREAM_END) {
        throw std::runtime_error("data is not complete zlib");
    }
    if (!zel::Encoder::IsValidUtf8(output)) {
        throw std::runtime_error("inflated text is not UTF-8");
    }
    return output;
}

// A packet or message text: a JSON string of base64 zlib data. Nothing for JSON null.
std::optional<std::string> Unwrap(const std::string& text) {
    auto compressed = zel::Encoder::jsonDecode<zel::Bytes>(text);
    if (!compressed) {
        return std::nullopt;
    }
    return Inflate(*compressed);
}

RequestDecoder::Result Refuse(const char* reason) {
    return {nullptr, reason};
}

}  // namespace

RequestDecoder::Result RequestDecoder::Decode(std::string_view formBody) {
    if (formBody.size() > kMaxBodyBytes) {
        return Refuse("The request is too large.");
    }
    try {
        auto text = FormBody::Decode(formBody);
        auto packetJson = text ? Unwrap(*text) : std::nullopt;
        auto packet = packetJson ? zel::Encoder::jsonDecode<zel::Packet>(*packetJson) : nullptr;
        if (!packet) {
            return Refuse("The request is not a packet.");
        }
        // Checked before the inner data is inflated, so a packet with a wrong checksum costs no
        // second inflation.
        if (!packet->IsCheckSumValid()) {
            return Refuse("The request's checksum is wrong.");
        }
        auto messageJson = Unwrap(*packet->messageData);
        auto message = messageJson ? zel::Encoder::jsonDecode<zel::Message>(*messageJson) : nullptr;
        if (!message) {
            return Refuse("The request carries no message.");
        }
        // This handler must stay ahead of the next, which would also match TooLarge, a
        // std::runtime_error.
        return {std::move(message), {}};
    } catch (const TooLarge&) {
        return Refuse("The request is too large.");
    } catch (const std::exception& error) {
        // The detail goes only to the debug log; the client gets a fixed text.
        spdlog::debug("unreadable request: {}", error.what());
        return Refuse("The request could not be read.");
    }
}
