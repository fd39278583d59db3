#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "online/JsonReader.h"
#include "online/ModelConverter.h"
#include "online/WireTypes.h"

namespace zel {

// The SDK's static toolbox: JSON with the wire's converters, zlib, digests as hex, base64 and
// byte-array helpers. Everything on the wire is produced and read through these.
class Encoder {
  public:
    // Inflating stops with an error past this much output: a small packet can expand a
    // thousandfold, and nothing the wire carries comes near it.
    static constexpr std::size_t maxInflatedBytes = 8u << 20;

    // Inflated data past its cap.
    struct TooLarge : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // What jsonDecode<T> gives: an owned model, or an optional plain value.
    template <class T>
    using Decoded =
        std::conditional_t<std::is_base_of_v<Model, T>, std::unique_ptr<T>, std::optional<T>>;

    static std::string jsonEncode(const Model& obj);
    static std::string jsonEncode(const Model* obj);
    static std::string jsonEncode(const std::optional<std::string>& text);
    static std::string jsonEncode(const std::string& text) {
        return jsonEncode(std::optional(text));
    }
    static std::string jsonEncode(const std::optional<Bytes>& bytes);
    static std::string jsonEncode(const Bytes& bytes) { return jsonEncode(std::optional(bytes)); }

    // Models come back as their tagged class (or T); texts and byte arrays as optionals.
    // JSON null gives nothing; malformed or ill-fitting JSON throws.
    template <class T>
    static Decoded<T> jsonDecode(const std::string& jsonString) {
        if constexpr (std::is_same_v<T, Bytes>) {
            if (auto bytes = QuotedBase64(jsonString)) {
                return bytes;
            }
        }
        if constexpr (std::is_base_of_v<Model, T>) {
            return ModelConverter::Read<T>(JsonReader::Read(jsonString).Root());
        } else {
            return ReadPlainValue<T>(JsonReader::Parse(jsonString));
        }
    }

    // The paired form: the class is given by its full name (message classes).
    static std::unique_ptr<Message> jsonDecode(const std::string& jsonString,
                                               std::string_view fullClassName);

    template <class T>
    static std::optional<Bytes> jsonEncodeBytes(const T& obj) {
        return compress(jsonEncode(obj));
    }

    template <class T>
    static Decoded<T> jsonDecodeBytes(const std::optional<Bytes>& bytes) {
        if (!bytes) {
            return {};
        }
        return jsonDecode<T>(decompress(*bytes));
    }

    template <class T>
    static std::optional<std::vector<int>> jsonEncodeInts(const T& obj) {
        auto bytes = jsonEncodeBytes(obj);
        return bytes ? std::optional(bytesToInts(*bytes)) : std::nullopt;
    }

    template <class T>
    static Decoded<T> jsonDecodeInts(const std::optional<std::vector<int>>& ints) {
        if (!ints) {
            return {};
        }
        return jsonDecodeBytes<T>(intsToBytes(*ints));
    }

    // Reads a file as the class with no converters: no tag, plain dates, numeric enums.
    template <class T>
    static std::unique_ptr<T> jsonDecodeFromFile(const std::string& filePath) {
        std::ifstream file(filePath, std::ios::binary);
        if (!file) {
            throw std::runtime_error("cannot open " + filePath);
        }
        std::stringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        return ModelConverter::Read<T>(JsonReader::Read(text).Root(), false);
    }

    template <class T>
    static std::unique_ptr<T> cloneObject(const T& obj) {
        return jsonDecode<T>(jsonEncode(obj));
    }

    // The only operation that catches its errors: it logs "Error : " and gives nothing.
    static std::optional<Bytes> compress(const std::optional<std::string>& text);
    // Raw deflate blocks of `text`, without zlib's header and trailer: at the same level as
    // compress, or stored for a text of at most smallPartBytes. Unless `last`, they end on a
    // byte boundary and leave the stream open, so that parts
    // deflated one by one and joined (with a header, and the Adler-32 of all their texts)
    // make zlib data that inflates to the texts joined. Throws on failure.
    static Bytes compressPart(std::string_view text, bool last);
    static constexpr std::size_t smallPartBytes = 512;
    // Throws TooLarge past `maxBytes` of output.
    static std::string decompress(const Bytes& bytes, std::size_t maxBytes = maxInflatedBytes);

    static std::string md5(std::string_view source);
    static std::string md5(const Bytes& bytes);
    static std::string sha1(std::string_view source);
    static std::string sha1(const Bytes& bytes);
    static std::string toHashString(const Bytes& hash);
    static std::string base64Encode(std::string_view source);
    static std::string base64Encode(const Bytes& bytes);
    // Strict standard base64: the RFC 4648 alphabet, "=" padding, nothing else.
    static Bytes base64Decode(std::string_view text);
    static std::string generateSha1Signature(std::string_view key, const Bytes& bytes);
    static Bytes combineByteArray(const Bytes& array1, const Bytes& array2);
    static std::vector<int> bytesToInts(const Bytes& bytes);
    static Bytes intsToBytes(const std::vector<int>& ints);

    static bool IsValidUtf8(std::string_view text);

  private:
    // The bytes of a text that is a JSON string of nothing but base64 (what every packet and
    // message text is), read without building the string; nothing for any other text, which
    // the full reader then takes.
    static std::optional<Bytes> QuotedBase64(std::string_view text);

    template <class T>
    static std::optional<T> ReadPlainValue(const Json& json) {
        if (json.is_null()) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, Bytes>) {
            return base64Decode(json.get_ref<const std::string&>());
        } else {
            return json.get<T>();
        }
    }
};

}  // namespace zel
