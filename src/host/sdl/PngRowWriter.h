#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "host/AtomicFile.h"

namespace host {

// Encodes a PNG of 8-bit red, green and blue a row at a time into a file's sink, so neither the
// picture nor its encoding is ever whole in memory. Each row is filtered the way that packs it
// best (the smallest sum of its filtered bytes, as libpng chooses).
class PngRowWriter {
  public:
    PngRowWriter(const AtomicFile::Sink& sink, int width, int height);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // Takes the next row of `width` pixels of 0xAARRGGBB (alpha is left out); false once
    // anything failed (the sink refused a piece, or zlib).
    bool Row(const std::uint32_t* argb);
    // Ends the picture after its `height` rows; false when any step failed or rows are missing.
    bool Finish();
    // Whether the file refused a piece, as opposed to the encoding failing.
    bool Refused() const { return refused_; }

  private:
    bool Chunk(const char* type, const std::uint8_t* data, std::size_t size);
    bool Deflate(const std::uint8_t* data, std::size_t size, int flush);
    void Filter(int type, std::uint8_t* out) const;

    const AtomicFile::Sink& sink_;
    int width_;
    int height_;
    int rows_ = 0;
    bool ok_ = true;
    bool refused_ = false;
    z_stream zip_{};
    std::vector<std::uint8_t> row_;       // this row's red, green and blue
    std::vector<std::uint8_t> previous_;  // the last row's, zero above the first
    std::vector<std::uint8_t> filtered_;  // a filter type byte, then the filtered row
    std::vector<std::uint8_t> best_;
    std::vector<std::uint8_t> out_;
};

}  // namespace host
