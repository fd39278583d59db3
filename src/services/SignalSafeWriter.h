#pragma once
#include <cstddef>
#include <cstdint>

// Formats text and numbers into a fixed buffer and writes it to a file descriptor with
// write(2) alone, so a fatal-signal handler can use it: no allocation, no locks, no stdio.
class SignalSafeWriter {
  public:
    explicit SignalSafeWriter(int fd) : fd_(fd) {}
    ~SignalSafeWriter() { Flush(); }
    SignalSafeWriter(const SignalSafeWriter&) = delete;
    SignalSafeWriter& operator=(const SignalSafeWriter&) = delete;

    SignalSafeWriter& Text(const char* text);
    SignalSafeWriter& Text(const char* text, std::size_t length);
    SignalSafeWriter& Decimal(std::uint64_t value, int minimumDigits = 1);
    SignalSafeWriter& Hex(std::uintptr_t value);
    // False once a write failed (a full disk): the rest of the text is lost, never waited for.
    bool Flush();
    bool Failed() const { return failed_; }

  private:
    void Put(char c);

    int fd_;
    char buffer_[512];
    std::size_t used_ = 0;
    bool failed_ = false;
};
