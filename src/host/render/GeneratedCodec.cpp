/*
 * Turns pictures and sound clips into flat blocks, a fixed head followed by the raw pixels or
 * samples, and back. Each decoder copies the head out, checks it against the block's length and
 * only then allocates and copies the rest. Blocks carry no format number of their own, so a change
 * to a head needs a new cache version.
 */
#include "host/render/GeneratedCodec.h"

#include <cstdint>
#include <cstring>

namespace host {
namespace {

constexpr int kLargestSide = 16384;

// A picture's fixed fields, stored as they lie in memory (the cache never leaves the machine).
struct PictureHead {
    std::int32_t width;
    std::int32_t height;
    float pivotX, pivotY;
    float pixelsPerUnit;
    std::int32_t border[4];
    // A byte rather than a bool, so that DecodePicture can test a stored value other than 0 or 1.
    std::uint8_t opaque;
};

template <typename T>
std::string Bytes(const T& head, const void* data, std::size_t size) {
    std::string out(sizeof head + size, '\0');
    std::memcpy(out.data(), &head, sizeof head);
    // An empty vector's data may be null, which memcpy must not be given even for zero bytes.
    if (size != 0)
        std::memcpy(out.data() + sizeof head, data, size);
    return out;
}

}  // namespace

std::string GeneratedCodec::Encode(const Picture& p) {
    PictureHead head{};
    head.width = p.width;
    head.height = p.height;
    head.pivotX = p.pivot.x;
    head.pivotY = p.pivot.y;
    head.pixelsPerUnit = p.pixelsPerUnit;
    for (int i = 0; i < 4; ++i)
        head.border[i] = p.border[i];
    head.opaque = p.opaque ? 1 : 0;
    return Bytes(head, p.pixels.data(), p.pixels.size() * sizeof(std::uint32_t));
}

std::optional<Picture> GeneratedCodec::DecodePicture(std::string_view bytes) {
    PictureHead head{};
    if (bytes.size() < sizeof head)
        return std::nullopt;
    // Copied rather than cast, since a string_view promises no alignment.
    std::memcpy(&head, bytes.data(), sizeof head);
    // A negative side would become a huge size_t in the product below.
    if (head.width < 0 || head.height < 0 || head.width > kLargestSide ||
        head.height > kLargestSide || head.opaque > 1)
        return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(head.width) * head.height;
    // The length must match exactly: a 3 × 2 picture needs 24 bytes after the head.
    if (bytes.size() - sizeof head != count * sizeof(std::uint32_t))
        return std::nullopt;
    Picture p;
    p.width = head.width;
    p.height = head.height;
    p.pivot = {head.pivotX, head.pivotY};
    p.pixelsPerUnit = head.pixelsPerUnit;
    p.border = {head.border[0], head.border[1], head.border[2], head.border[3]};
    p.opaque = head.opaque == 1;
    p.pixels.resize(count);
    if (count != 0)
        std::memcpy(p.pixels.data(), bytes.data() + sizeof head, count * sizeof(std::uint32_t));
    return p;
}

std::string GeneratedCodec::Encode(const SoundClip& clip) {
    const std::uint64_t count = clip.samples.size();
    return Bytes(count, clip.samples.data(), clip.samples.size() * sizeof(std::int16_t));
}

std::optional<SoundClip> GeneratedCodec::DecodeSound(std::string_view bytes) {
    std::uint64_t count = 0;
    if (bytes.size() < sizeof count)
        return std::nullopt;
    std::memcpy(&count, bytes.data(), sizeof count);
    // Dividing the byte length avoids doubling an unchecked count, which could overflow. With 9
    // bytes after the head, 9 / 2 gives 4 and would match a count of 4, so the remainder test is
    // what refuses the odd byte.
    if (count % SoundClip::kChannels != 0 ||
        (bytes.size() - sizeof count) / sizeof(std::int16_t) != count ||
        (bytes.size() - sizeof count) % sizeof(std::int16_t) != 0)
        return std::nullopt;
    SoundClip clip;
    clip.samples.resize(count);
    if (count != 0)
        std::memcpy(clip.samples.data(), bytes.data() + sizeof count, count * sizeof(std::int16_t));
    return clip;
}

}  // namespace host
