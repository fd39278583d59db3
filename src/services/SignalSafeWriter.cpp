/*
 * Gathers characters through Put in a fixed buffer, which goes to the descriptor when it is full,
 * on Flush and on destruction. Both number methods collect digits lowest first and put them out in
 * reverse.
 */
#include "services/SignalSafeWriter.h"

#include <unistd.h>

#include <cerrno>

SignalSafeWriter& SignalSafeWriter::Text(const char* text) {
    while (text && *text)
        Put(*text++);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Text(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        Put(text[i]);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Decimal(std::uint64_t value, int minimumDigits) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 24);
    // Decimal(7, 2) has stored '7' and adds one '0', which comes out as 07; padding stops at 24
    // digits.
    while (count < minimumDigits && count < 24)
        digits[count++] = '0';
    while (count > 0)
        Put(digits[--count]);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::Hex(std::uintptr_t value) {
    Text("0x");
    char digits[2 * sizeof value];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    while (count > 0)
        Put(digits[--count]);
    return *this;
}

bool SignalSafeWriter::Flush() {
    std::size_t done = 0;
    // A write may take part of the buffer, so the loop goes on from `done`.
    while (!failed_ && done < used_) {
        const ssize_t written = ::write(fd_, buffer_ + done, used_ - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failed_ = true;  // a full disk loses the rest; a crash report must never hang
        else
            done += static_cast<std::size_t>(written);
    }
    // Emptied even after a failure, so Put has room again; later text is then dropped at each
    // flush.
    used_ = 0;
    return !failed_;
}

void SignalSafeWriter::Put(char c) {
    if (used_ == sizeof buffer_)
        Flush();
    buffer_[used_++] = c;
}
