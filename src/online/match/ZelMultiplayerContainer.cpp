/*
 * Passes transport events on to the match client they name. Connection events carry the bare
 * client id, while match events carry a JSON object that is unpacked into client and packet text
 * first. An event that is malformed or names an unregistered client is dropped silently.
 */
#include "online/match/ZelMultiplayerContainer.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "online/match/ZelMultiplayer.h"

namespace {

// The client and packet text named by an addressed event, when both are there.
std::optional<std::pair<std::shared_ptr<ZelMultiplayer>, std::string>> Addressed(
    const std::string& json) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so it leaves by the same check as a JSON array or number.
    auto object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto id = object.find("id");
    auto data = object.find("data");
    if (id == object.end() || data == object.end() || !id->is_string() || !data->is_string()) {
        return std::nullopt;
    }
    // The registry belongs to the main thread, so these entry points do too. The shared pointer
    // returned keeps the client alive until its handler is done, even if it is unregistered
    // meanwhile.
    auto client = ZelMultiplayer::Find(id->get<std::string>());
    if (!client) {
        return std::nullopt;
    }
    return std::make_pair(std::move(client), data->get<std::string>());
}

}  // namespace

void ZelMultiplayerContainer::_onConnected(const std::string& id) {
    if (auto client = ZelMultiplayer::Find(id)) {
        client->HandleConnected();
    }
}

void ZelMultiplayerContainer::_onDisconnected(const std::string& id) {
    if (auto client = ZelMultiplayer::Find(id)) {
        client->HandleDisconnected();
    }
}

void ZelMultiplayerContainer::_onConnectError(const std::string& id) {
    if (auto client = ZelMultiplayer::Find(id)) {
        client->HandleConnectError();
    }
}

void ZelMultiplayerContainer::_onMatchUpdate(const std::string& json) {
    if (auto addressed = Addressed(json)) {
        addressed->first->HandleMatchUpdate(addressed->second);
    }
}

void ZelMultiplayerContainer::_onMatchAction(const std::string& json) {
    if (auto addressed = Addressed(json)) {
        addressed->first->HandleMatchAction(addressed->second);
    }
}
