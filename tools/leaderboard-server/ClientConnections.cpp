/*
 * Counts open connections per address and holds a close callback for each idle one, all behind one
 * mutex. Each successful Admit needs one matching Leave, which drops the address at zero.
 */
#include "ClientConnections.h"

ClientConnections::ClientConnections(std::size_t perAddress) : perAddress_(perAddress) {}

bool ClientConnections::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto& count = open_[address];
    if (count >= perAddress_) {
        // Happens only with a share of zero: operator[] has just added the entry, so it is taken
        // out again.
        if (count == 0) {
            open_.erase(address);
        }
        return false;
    }
    ++count;
    return true;
}

void ClientConnections::Leave(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(address);
    if (found != open_.end() && --found->second == 0) {
        open_.erase(found);
    }
}

ClientConnections::Ticket ClientConnections::MarkIdle(Close close) {
    std::lock_guard lock(mutex_);
    Ticket ticket = nextTicket_++;
    idle_.emplace(ticket, std::move(close));
    return ticket;
}

void ClientConnections::MarkBusy(Ticket ticket) {
    std::lock_guard lock(mutex_);
    idle_.erase(ticket);
}

bool ClientConnections::CloseOldestIdle() {
    Close close;
    {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) {
            return false;
        }
        // Taken out under the lock but called after it, since a callback that came back into this
        // class would deadlock on the mutex.
        close = std::move(idle_.begin()->second);
        idle_.erase(idle_.begin());
    }
    close();
    return true;
}
