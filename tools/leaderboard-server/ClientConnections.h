#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

// The HTTP server's open connections by client address, and which of them sit idle (waiting
// for the first byte of a request), oldest first. One address gets only its share of the
// connections, and when the server runs short of them the idle ones are the first to go.
// Safe to use from many threads at once.
class ClientConnections {
  public:
    // Closes one idle connection; called from any thread, at most once.
    using Close = std::function<void()>;
    using Ticket = std::uint64_t;

    explicit ClientConnections(std::size_t perAddress);

    // Counts a new connection of `address`; false, and nothing counted, when that address
    // already holds its share.
    bool Admit(const std::string& address);
    void Leave(const std::string& address);

    Ticket MarkIdle(Close close);
    // Nothing happens for a ticket whose connection was already closed as idle.
    void MarkBusy(Ticket ticket);
    // False when no connection is idle.
    bool CloseOldestIdle();

  private:
    std::size_t perAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;
    std::map<Ticket, Close> idle_;  // tickets rise, so the first is the oldest
    Ticket nextTicket_ = 0;
};
