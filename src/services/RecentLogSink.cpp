/*
 * Formats each log message into the next slot of a fixed ring and, on request, writes the ring to
 * a file descriptor. The running line count links the two sides: sink_it_ raises it after filling
 * a slot, and WriteTo works out from it where the oldest kept line lies.
 */
#include "services/RecentLogSink.h"

#include <algorithm>
#include <cstring>

#include <spdlog/pattern_formatter.h>

#include "services/SignalSafeWriter.h"

RecentLogSink::RecentLogSink() {
    set_formatter(std::make_unique<spdlog::pattern_formatter>("[%Y-%m-%d %H:%M:%S.%e] [%l] %v"));
}

void RecentLogSink::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    const std::size_t slot = written_.load(std::memory_order_relaxed) % kLines;
    std::size_t length = std::min(formatted.size(), kLineBytes);
    std::memcpy(lines_[slot].data(), formatted.data(), length);
    if (length > 0 && lines_[slot][length - 1] != '\n')
        lines_[slot][length - 1] = '\n';  // a cut line still ends its line
    lengths_[slot] = length;
    // The release pairs with the acquire in WriteTo, so a counted line's text and length are
    // already visible.
    written_.store(written_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool RecentLogSink::WriteTo(int fd) const {
    const std::size_t written = written_.load(std::memory_order_acquire);
    // After 45 lines, first is 5 and the loop reads slots 5 to 39, then 0 to 4.
    const std::size_t first = written > kLines ? written - kLines : 0;
    SignalSafeWriter out(fd);
    for (std::size_t line = first; line < written; ++line) {
        const std::size_t slot = line % kLines;
        out.Text(lines_[slot].data(), std::min(lengths_[slot], kLineBytes));
    }
    return out.Flush();
}
