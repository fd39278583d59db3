#include "ClientConnections.h"

ClientConnections::ClientConnections(std::size_t perAddress) : perAddress(perAddress) {}

bool ClientConnections::Admit(const std::string& address) {
    std::lock_guard lock(mutex);
    auto& count = open[address];
    if (count >= perAddress) {
        if (count == 0) {
            open.erase(address);
        }
        return false;
    }
    ++count;
    return true;
}

void ClientConnections::Leave(const std::string& address) {
    std::lock_guard lock(mutex);
    auto found = open.find(address);
    if (found != open.end() && --found->second == 0) {
        open.erase(found);
    }
}

ClientConnections::Ticket ClientConnections::MarkIdle(Close close) {
    std::lock_guard lock(mutex);
    Ticket ticket = nextTicket++;
    idle.emplace(ticket, std::move(close));
    return ticket;
}

void ClientConnections::MarkBusy(Ticket ticket) {
    std::lock_guard lock(mutex);
    idle.erase(ticket);
}

bool ClientConnections::CloseOldestIdle() {
    Close close;
    {
        std::lock_guard lock(mutex);
        if (idle.empty()) {
            return false;
        }
        close = std::move(idle.begin()->second);
        idle.erase(idle.begin());
    }
    close();
    return true;
}
