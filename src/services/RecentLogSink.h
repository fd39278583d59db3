#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

// Keeps the last lines of the log in fixed memory, so a crash report can include them: each
// line is formatted and copied into a ring of preallocated slots (long lines are cut), and
// WriteTo copies the ring out with write(2) alone, safe inside a fatal-signal handler.
class RecentLogSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    static constexpr std::size_t kLines = 40;
    static constexpr std::size_t kLineBytes = 256;

    RecentLogSink();

    // Oldest line first, each ending in a newline. Takes no lock: a line being logged by
    // another thread at that moment may come out garbled, never out of bounds.
    // False when not all of it could be written.
    bool WriteTo(int fd) const;

  protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

  private:
    std::array<std::array<char, kLineBytes>, kLines> lines_{};
    std::array<std::size_t, kLines> lengths_{};
    std::atomic<std::size_t> written_{0};  // lines logged so far
};
