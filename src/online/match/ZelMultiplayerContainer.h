#pragma once

#include <string>

#include "host/Component.h"

// The hidden object's component through which an outside transport can address the match
// clients by name; with the in-process socket nothing calls it.
class ZelMultiplayerContainer : public host::Component {
  public:
    void _onConnected(const std::string& id);
    void _onDisconnected(const std::string& id);
    void _onConnectError(const std::string& id);
    // `json` is an object of text values with the client's "id" and the packet text "data".
    void _onMatchUpdate(const std::string& json);
    void _onMatchAction(const std::string& json);
};
