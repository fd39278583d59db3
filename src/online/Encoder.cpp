#include "online/Encoder.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace zel {
namespace {

// Inflated data is gathered in pieces of this size, so the output can pass its limit by at most
// one piece before decompress stops.
constexpr std::size_t inflateChunkBytes = 8192;

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// One digest algorithm, fetched once per thread with a context of its own: OpenSSL 3 looks
// an algorithm up among its providers on every one-shot use, which cost more than hashing a
// whole packet.
class ThreadDigest {
  public:
    explicit ThreadDigest(const char* name)
        : algorithm_(EVP_MD_fetch(nullptr, name, nullptr)), context_(EVP_MD_CTX_new()) {
        if (algorithm_ == nullptr || context_ == nullptr) {
            throw std::runtime_error(std::string("digest unavailable: ") + name);
        }
    }
    ~ThreadDigest() {
        EVP_MD_CTX_free(context_);
        EVP_MD_free(algorithm_);
    }
    ThreadDigest(const ThreadDigest&) = delete;
    ThreadDigest& operator=(const ThreadDigest&) = delete;

    Bytes Hash(const unsigned char* data, std::size_t size) {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        if (EVP_DigestInit_ex(context_, algorithm_, nullptr) != 1 ||
            EVP_DigestUpdate(context_, data, size) != 1 ||
            EVP_DigestFinal_ex(context_, digest.data(), &length) != 1) {
            throw std::runtime_error("digest failed");
        }
        return Bytes(digest.begin(), digest.begin() + length);
    }

    static ThreadDigest& Md5() {
        thread_local ThreadDigest digest("MD5");
        return digest;
    }
    static ThreadDigest& Sha1() {
        thread_local ThreadDigest digest("SHA1");
        return digest;
    }

  private:
    EVP_MD* algorithm_;
    EVP_MD_CTX* context_;
};

// The value of each base64 symbol, and kNotBase64 for every other byte.
constexpr std::uint8_t kNotBase64 = 0xFF;
constexpr std::array<std::uint8_t, 256> kBase64Values = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotBase64);
    constexpr std::string_view symbols =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < symbols.size(); ++i)
        values[static_cast<unsigned char>(symbols[i])] = static_cast<std::uint8_t>(i);
    return values;
}();

std::size_t CountPadding(std::string_view text) {
    std::size_t padding = 0;
    // Base64 ends in at most two "=" signs, so counting stops there; a third is left for
    // RequireBase64 to refuse as a character.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

// Strict base64 in one pass: false, with `out` in no useful state, for anything else. The
// bits a padded quad leaves over are ignored, as the usual decoders do.
bool DecodeBase64(std::string_view text, Bytes& out) {
    if (text.size() % 4 != 0)
        return false;
    const std::size_t padding = CountPadding(text);
    const std::size_t quads = text.size() / 4;
    out.resize(quads * 3);
    std::uint32_t invalid = 0;
    auto decodeQuad = [&invalid](const char* symbols, std::uint8_t* target) {
        auto value = [symbols](int i) -> std::uint32_t {
            return kBase64Values[static_cast<unsigned char>(symbols[i])];
        };
        const std::uint32_t a = value(0), b = value(1), c = value(2), d = value(3);
        invalid |= a | b | c | d;
        const std::uint32_t bits = (a << 18) | (b << 12) | (c << 6) | d;
        target[0] = static_cast<std::uint8_t>(bits >> 16);
        target[1] = static_cast<std::uint8_t>(bits >> 8);
        target[2] = static_cast<std::uint8_t>(bits);
    };
    const std::size_t whole = padding > 0 ? quads - 1 : quads;
    for (std::size_t i = 0; i < whole; ++i)
        decodeQuad(text.data() + 4 * i, out.data() + 3 * i);
    if (padding > 0) {
        std::array<char, 4> last{'A', 'A', 'A', 'A'};  // a zero in place of each "="
        std::copy_n(text.end() - 4, 4 - padding, last.begin());
        std::array<std::uint8_t, 3> tail{};
        decodeQuad(last.data(), tail.data());
        std::copy_n(tail.begin(), 3 - padding, out.begin() + static_cast<long>(3 * whole));
        out.resize(out.size() - padding);
    }
    return (invalid & 0xC0) == 0;
}

// Length of the UTF-8 sequence a lead byte opens, with the smallest and largest value allowed
// for its second byte (excluding overlong forms and surrogates); 0 when it cannot lead.
struct Utf8Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

// Bytes 0x80 to 0xC1 and those above 0xF4 fall through to length 0: they are continuation bytes,
// leads of overlong forms, or leads beyond the last code point.
Utf8Lead ClassifyLead(unsigned char c) {
    if (c < 0x80)
        return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF)
        return {2, 0x80, 0xBF};
    // 0xE0 and 0xED need narrower second bytes and must be tested before the general three-byte
    // range, which includes 0xED. E0 80 80 is refused because its second byte is below 0xA0.
    if (c == 0xE0)
        return {3, 0xA0, 0xBF};
    if (c == 0xED)
        return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF)
        return {3, 0x80, 0xBF};
    if (c == 0xF0)
        return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3)
        return {4, 0x80, 0xBF};
    if (c == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// One zlib stream per thread, reset between uses: setting a stream up allocates and clears a
// quarter of a megabyte, which cost more than compressing a whole leaderboard answer. A reset
// stream writes the same bytes as a fresh one.
class ThreadDeflater {
  public:
    // Negative window bits: raw deflate data, without the zlib header and trailer.
    explicit ThreadDeflater(int windowBits = MAX_WBITS, int memLevel = 8,
                            int level = Z_DEFAULT_COMPRESSION) {
        if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            throw std::runtime_error("zlib: cannot start deflating");
        }
    }
    ~ThreadDeflater() { deflateEnd(&stream); }
    ThreadDeflater(const ThreadDeflater&) = delete;
    ThreadDeflater& operator=(const ThreadDeflater&) = delete;

    Bytes Compress(std::string_view text) {
        // Resetting at the start also clears whatever a previous call that threw left behind.
        deflateReset(&stream);
        // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete;
        // any other status is treated as an error.
        Bytes output(deflateBound(&stream, text.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        int status = deflate(&stream, Z_FINISH);
        if (status != Z_STREAM_END) {
            throw std::runtime_error(std::string("zlib: ") + zError(status));
        }
        output.resize(stream.total_out);
        return output;
    }

    // Raw blocks, the last ones of a stream or ending on a byte boundary where others may
    // follow (a sync flush: an empty stored block).
    Bytes CompressPart(std::string_view text, bool last) {
        deflateReset(&stream);
        Bytes output(deflateBound(&stream, text.size()) + 8);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (status != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0 ||
            stream.avail_out == 0) {
            throw std::runtime_error(std::string("zlib: ") + zError(status));
        }
        output.resize(stream.total_out);
        return output;
    }

    static ThreadDeflater& ForThisThread() {
        thread_local ThreadDeflater deflater;
        return deflater;
    }

    static ThreadDeflater& RawForThisThread() {
        thread_local ThreadDeflater deflater(-MAX_WBITS);
        return deflater;
    }

    // Short texts go into stored blocks: zlib builds a block's codes whichever it then
    // writes, and for a text of a few dozen bytes that took a dozen times longer than storing
    // it, to save a few bytes.
    static ThreadDeflater& RawSmallForThisThread() {
        thread_local ThreadDeflater deflater(-9, 1, Z_NO_COMPRESSION);
        return deflater;
    }

  private:
    z_stream stream{};
};

class ThreadInflater {
  public:
    ThreadInflater() {
        if (inflateInit(&stream) != Z_OK) {
            throw std::runtime_error("zlib: cannot start inflating");
        }
    }
    ~ThreadInflater() { inflateEnd(&stream); }
    ThreadInflater(const ThreadInflater&) = delete;
    ThreadInflater& operator=(const ThreadInflater&) = delete;

    // Hands out the thread's one stream ready for new data, whatever state the last use ended in.
    // The caller sets input and output, and two decompressions on a thread must not overlap.
    z_stream& Reset() {
        inflateReset(&stream);
        return stream;
    }

    static ThreadInflater& ForThisThread() {
        thread_local ThreadInflater inflater;
        return inflater;
    }

  private:
    z_stream stream{};
};

// Printable ASCII, which nlohmann's writer puts out as it is but for a backslash before each
// quote and backslash.
bool IsPrintableAscii(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

void AppendText(const std::string& text, std::string& out) {
    if (!IsPrintableAscii(text)) {
        out.append(Json(text).dump());
        return;
    }
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"' || text[at] == '\\') {
            out.append(text, from, at - from);
            out.push_back('\\');
            from = at;
        }
    }
    out.append(text, from, std::string::npos);
    out.push_back('"');
}

template <class Number>
void AppendNumber(Number number, std::string& out) {
    std::array<char, 24> digits{};
    auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), end);
}

// The compact text nlohmann's dump() gives, made without its writer for what is plainly
// written (containers, whole numbers, literals, plain strings) and with it for the rest: its
// writer looks at every byte of a string through a UTF-8 state machine, which was a sixth of
// the leaderboard server's time.
void AppendCompact(const Json& json, std::string& out) {
    switch (json.type()) {
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                if (!first)
                    out.push_back(',');
                first = false;
                AppendText(key, out);
                out.push_back(':');
                AppendCompact(value, out);
            }
            out.push_back('}');
            return;
        }
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& element : json) {
                if (!first)
                    out.push_back(',');
                first = false;
                AppendCompact(element, out);
            }
            out.push_back(']');
            return;
        }
        case Json::value_t::string:
            AppendText(json.get_ref<const std::string&>(), out);
            return;
        case Json::value_t::number_integer:
            AppendNumber(json.get<std::int64_t>(), out);
            return;
        case Json::value_t::number_unsigned:
            AppendNumber(json.get<std::uint64_t>(), out);
            return;
        case Json::value_t::boolean:
            out.append(json.get<bool>() ? "true" : "false");
            return;
        case Json::value_t::null:
            out.append("null");
            return;
        default:
            break;
    }
    out.append(json.dump());
}

}  // namespace

std::string Encoder::jsonEncode(const Model& obj) {
    std::string text;
    text.reserve(1024);
    AppendCompact(ModelConverter::Write(obj), text);
    return text;
}

std::string Encoder::jsonEncode(const Model* obj) {
    // A null pointer becomes the JSON text "null", which jsonDecode reads back as a null message.
    return obj == nullptr ? "null" : jsonEncode(*obj);
}

std::string Encoder::jsonEncode(const std::optional<std::string>& text) {
    std::string out;
    AppendCompact(FieldWriter::Value(text), out);
    return out;
}

std::string Encoder::jsonEncode(const std::optional<Bytes>& bytes) {
    std::string out;
    AppendCompact(FieldWriter::Value(bytes), out);
    return out;
}

std::unique_ptr<Message> Encoder::jsonDecode(const std::string& jsonString,
                                             std::string_view fullClassName) {
    const JsonDocument document = JsonReader::Read(jsonString);
    const JsonDocument::Node json = document.Root();
    if (json.IsNull()) {
        return nullptr;
    }
    auto message = MessageRegistry::Create(fullClassName);
    if (!message) {
        throw std::invalid_argument("not a message class: " + std::string(fullClassName));
    }
    auto tagged = ModelConverter::Read<Message>(json);
    if (tagged && tagged->FullClassName() != fullClassName) {
        throw std::invalid_argument("\"_class\" is not " + std::string(fullClassName));
    }
    return tagged;
}

// Absent text takes the same path as a zlib failure: logged, then no value. Empty text is valid
// and gives a short zlib stream.
std::optional<Bytes> Encoder::compress(const std::optional<std::string>& text) {
    try {
        if (!text) {
            throw std::invalid_argument("text to compress is absent");
        }
        return ThreadDeflater::ForThisThread().Compress(*text);
    } catch (const std::exception& error) {
        spdlog::error("Error : {}", error.what());
        return std::nullopt;
    }
}

Bytes Encoder::compressPart(std::string_view text, bool last) {
    auto& deflater = text.size() <= smallPartBytes ? ThreadDeflater::RawSmallForThisThread()
                                                   : ThreadDeflater::RawForThisThread();
    return deflater.CompressPart(text, last);
}

// Inflates straight into the text, a chunk at a time, so nothing is copied twice; the text
// starts at a guess of the usual ratio and grows as the data asks.
std::string Encoder::decompress(const Bytes& bytes, std::size_t maxBytes) {
    z_stream& stream = ThreadInflater::ForThisThread().Reset();
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string output;
    output.reserve(std::min(maxBytes, std::max<std::size_t>(4 * bytes.size(), inflateChunkBytes)));
    std::size_t filled = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (output.capacity() - filled < inflateChunkBytes)
            output.reserve(2 * output.capacity());
        output.resize(filled + inflateChunkBytes);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + filled);
        stream.avail_out = inflateChunkBytes;
        status = inflate(&stream, Z_NO_FLUSH);
        filled += inflateChunkBytes - stream.avail_out;
        if (filled > maxBytes) {
            throw TooLarge(fmt::format("inflated data exceeds {} bytes", maxBytes));
        }
    }
    output.resize(filled);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("data is not complete zlib");
    }
    if (!IsValidUtf8(output)) {
        throw std::runtime_error("inflated text is not UTF-8");
    }
    return output;
}

std::string Encoder::md5(std::string_view source) {
    return toHashString(ThreadDigest::Md5().Hash(
        reinterpret_cast<const unsigned char*>(source.data()), source.size()));
}

std::string Encoder::md5(const Bytes& bytes) {
    return toHashString(ThreadDigest::Md5().Hash(bytes.data(), bytes.size()));
}

std::string Encoder::sha1(std::string_view source) {
    return toHashString(ThreadDigest::Sha1().Hash(
        reinterpret_cast<const unsigned char*>(source.data()), source.size()));
}

std::string Encoder::sha1(const Bytes& bytes) {
    return toHashString(ThreadDigest::Sha1().Hash(bytes.data(), bytes.size()));
}

std::string Encoder::toHashString(const Bytes& hash) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(hash.size() * 2);
    // Each byte gives its high half first, in lower case: 0xAF becomes "af", 0x05 becomes "05".
    for (auto byte : hash) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::string Encoder::base64Encode(std::string_view source) {
    return base64Encode(ToBytes(source));
}

std::string Encoder::base64Encode(const Bytes& bytes) {
    // Four characters for every three bytes begun: 5 bytes give 4 * (7 / 3) = 8. EVP_EncodeBlock
    // also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Bytes Encoder::base64Decode(std::string_view text) {
    Bytes bytes;
    if (!DecodeBase64(text, bytes)) {
        throw std::invalid_argument("invalid base64");
    }
    return bytes;
}

std::optional<Bytes> Encoder::QuotedBase64(std::string_view text) {
    Bytes bytes;
    if (text.size() < 2 || text.front() != '"' || text.back() != '"' ||
        !DecodeBase64(text.substr(1, text.size() - 2), bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::string Encoder::generateSha1Signature(std::string_view key, const Bytes& bytes) {
    // The key's bytes come before the data; the other order would give a different signature. The
    // result is 40 hex digits.
    return sha1(combineByteArray(ToBytes(key), bytes));
}

Bytes Encoder::combineByteArray(const Bytes& array1, const Bytes& array2) {
    Bytes combined(array1);
    combined.insert(combined.end(), array2.begin(), array2.end());
    return combined;
}

std::vector<int> Encoder::bytesToInts(const Bytes& bytes) {
    // Bytes are unsigned, so the values run from 0 to 255, and intsToBytes restores them exactly.
    return std::vector<int>(bytes.begin(), bytes.end());
}

Bytes Encoder::intsToBytes(const std::vector<int>& ints) {
    Bytes bytes;
    bytes.reserve(ints.size());
    for (int value : ints) {
        // Keeps the low eight bits, so values outside a byte wrap: -1 becomes 255 and 256 becomes
        // 0.
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    return bytes;
}

bool Encoder::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Most of the wire is ASCII: eight bytes at a time while no high bit is set.
        while (i + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, sizeof word);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(text[i]));
        if (lead.length == 0 || i + lead.length > text.size()) {
            return false;
        }
        for (int k = 1; k < lead.length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            unsigned char low = k == 1 ? lead.low : 0x80;
            unsigned char high = k == 1 ? lead.high : 0xBF;
            if (c < low || c > high) {
                return false;
            }
        }
        i += lead.length;
    }
    return true;
}

}  // namespace zel
