#pragma once

#include <zlib.h>

#include <memory>
#include <string>
#include <string_view>

#include "online/HeadDigest.h"
#include "online/WireTypes.h"

namespace zel {

// The packet texts of messages whose JSON texts all start with the same long head, such as
// the rows of one board, and end in short tails of each receiver's own. The head is
// compressed and encoded once; each packet then costs little more than its tail. A packet
// text made here reads, through any zlib inflate, as the same packet JSON that
// Packet(message).ToData() carries for the message of head and tail; only the compressed
// bytes differ, because the head's deflate blocks end where the tail's begin. Once made, safe
// to use from many threads at once.
class PacketHead {
  public:
    explicit PacketHead(std::string messageHead);

    const std::string& MessageHead() const { return messageHead_; }

    // The packet text of the message whose JSON text is the head followed by `messageTail`.
    std::string ToData(std::string_view messageTail) const;

  private:
    // Zlib data made of parts deflated one by one: the header, then the blocks of each part.
    struct Joined {
        Bytes bytes;
        uLong adler = 0;
    };
    static Joined Start(std::string_view text);
    static Bytes Finish(const Joined& head, std::string_view tail);
    // Splits `bytes` at its last whole three-byte group: the base64 of what comes before
    // goes into `encoded`, the rest into `left`.
    static void SplitBase64(const Bytes& bytes, std::string& encoded, Bytes& left);

    std::string messageHead_;
    Joined message_;
    // The message text's start that every tail shares: a quote and the base64 of the whole
    // three-byte groups of message_; the 0 to 2 bytes after them are encoded with each tail.
    std::string dataHead_;
    Bytes messageLeft_;
    std::unique_ptr<HeadDigest> md5_;  // the checksum's two digests, over dataHead_ first
    std::unique_ptr<HeadDigest> sha1_;
    Joined packet_;         // the packet JSON up to the end of dataHead_
    std::string textHead_;  // the packet text's start: the same for packet_
    Bytes packetLeft_;
    std::string packetBetween_;  // after the message text, up to the checksum
    std::string packetEnd_;
};

}  // namespace zel
