/*
 * Turns rows of pixels into a PNG stream and hands it to a sink piece by piece. The constructor
 * writes the signature and header, each Row filters its pixels five ways and compresses the
 * cheapest result, and Finish flushes zlib and writes the end chunk. Compressed bytes gather in
 * one fixed buffer that leaves as an IDAT chunk whenever it fills. A failure sticks in ok_, so
 * later calls write nothing more.
 */
#include "host/sdl/PngRowWriter.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// PNG stores its integers with the high byte first, whatever the machine's order: 640 becomes 00
// 00 02 80.
void PutBigEndian(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. With a=10, b=20, c=15
// the estimate is 15, so c wins. Ties must go to a, then b, as decoders repeat the same choice to
// undo the filter.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// How well a filtered row packs: its bytes read as signed, summed by size.
unsigned long Cost(const std::vector<std::uint8_t>& filtered) {
    unsigned long sum = 0;
    // Starts at 1 to leave out the filter type byte, which is not pixel data.
    for (std::size_t i = 1; i < filtered.size(); ++i)
        sum += static_cast<unsigned long>(std::abs(static_cast<std::int8_t>(filtered[i])));
    return sum;
}

}  // namespace

// Keeps a reference to the sink, not a copy, so the sink must outlive the writer.
PngRowWriter::PngRowWriter(const AtomicFile::Sink& sink, int width, int height)
    : sink_(sink),
      width_(width),
      height_(height),
      row_(static_cast<std::size_t>(width) * 3),
      previous_(row_.size(), 0),
      filtered_(row_.size() + 1),
      best_(row_.size() + 1),
      out_(kChunkBytes) {
    // A width or height of zero fails here, before anything reaches the sink.
    ok_ = width > 0 && height > 0 && deflateInit(&zip_, Z_DEFAULT_COMPRESSION) == Z_OK;
    if (!ok_)
        return;
    zip_.next_out = out_.data();
    zip_.avail_out = static_cast<uInt>(out_.size());
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ok_ = sink_(std::string_view(reinterpret_cast<const char*>(kSignature), sizeof kSignature));
    refused_ = !ok_;
    // The last three bytes stay zero: the standard compression and filter methods, and no
    // interlacing.
    std::uint8_t header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits a channel
    header[9] = 2;  // red, green, blue
    ok_ = ok_ && Chunk("IHDR", header, sizeof header);
}

PngRowWriter::~PngRowWriter() {
    // zip_ starts zeroed, so if deflateInit was never reached this call only returns an error and
    // frees nothing.
    deflateEnd(&zip_);
}

bool PngRowWriter::Chunk(const char* type, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    // The checksum covers the type and the data but not the length in front of them.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0)  // zlib takes no bytes at all as asking for its starting value
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    const bool taken = sink_(std::string_view(reinterpret_cast<const char*>(head), 8)) &&
                       sink_(std::string_view(reinterpret_cast<const char*>(data), size)) &&
                       sink_(std::string_view(reinterpret_cast<const char*>(tail), 4));
    refused_ = refused_ || !taken;
    return taken;
}

// Compresses `data` and writes every full chunk of output as image data; Z_FINISH writes the rest.
bool PngRowWriter::Deflate(const std::uint8_t* data, std::size_t size, int flush) {
    zip_.next_in = const_cast<Bytef*>(data);
    zip_.avail_in = static_cast<uInt>(size);
    // Without Z_FINISH the loop ends once the input is used up and the buffer has room left; a
    // full buffer may mean zlib holds more output, so it goes round again. A Z_BUF_ERROR from that
    // extra call only means nothing was pending. With Z_FINISH it runs until Z_STREAM_END.
    for (;;) {
        const int result = deflate(&zip_, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        const bool ended = result == Z_STREAM_END, full = zip_.avail_out == 0;
        if (full || ended) {
            const std::size_t made = out_.size() - zip_.avail_out;
            if (made > 0 && !Chunk("IDAT", out_.data(), made))
                return false;
            zip_.next_out = out_.data();
            zip_.avail_out = static_cast<uInt>(out_.size());
        }
        if (ended || (flush != Z_FINISH && !full && zip_.avail_in == 0))
            return true;
    }
}

void PngRowWriter::Filter(int type, std::uint8_t* out) const {
    const std::size_t n = row_.size();
    out[0] = static_cast<std::uint8_t>(type);
    for (std::size_t i = 0; i < n; ++i) {
        // The left neighbour is the same channel one pixel back, hence 3 bytes; left of the first
        // pixel counts as zero.
        const int x = row_[i], a = i >= 3 ? row_[i - 3] : 0, b = previous_[i],
                  c = i >= 3 ? previous_[i - 3] : 0;
        int predicted = 0;
        switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = Paeth(a, b, c);
                break;
            default:
                break;
        }
        // Wraps modulo 256, as the decoder's addition does: 5 - 10 is stored as 251, which Cost
        // reads as -5 and counts as 5.
        out[i + 1] = static_cast<std::uint8_t>(x - predicted);
    }
}

bool PngRowWriter::Row(const std::uint32_t* argb) {
    if (!ok_ || rows_ >= height_)
        return ok_ = false;
    for (int x = 0; x < width_; ++x) {
        row_[3 * x] = static_cast<std::uint8_t>(argb[x] >> 16);
        row_[3 * x + 1] = static_cast<std::uint8_t>(argb[x] >> 8);
        row_[3 * x + 2] = static_cast<std::uint8_t>(argb[x]);
    }
    unsigned long bestCost = ~0ul;
    for (int type = 0; type <= 4; ++type) {
        Filter(type, filtered_.data());
        const unsigned long cost = Cost(filtered_);
        // Strictly less, so the lowest filter type wins a tie. The swap keeps the winner in best_
        // and hands its old buffer to the next attempt.
        if (cost < bestCost) {
            bestCost = cost;
            best_.swap(filtered_);
        }
    }
    ok_ = Deflate(best_.data(), best_.size(), Z_NO_FLUSH);
    // Filters predict from unfiltered bytes, so the raw row is kept; row_ gets the older buffer,
    // which the next call overwrites completely.
    previous_.swap(row_);
    ++rows_;
    return ok_;
}

bool PngRowWriter::Finish() {
    // The order matters: zlib's remaining output has to be written as IDAT before IEND closes the
    // picture.
    ok_ = ok_ && rows_ == height_ && Deflate(nullptr, 0, Z_FINISH) && Chunk("IEND", nullptr, 0);
    return ok_;
}

}  // namespace host
