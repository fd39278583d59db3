#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/Component.h"
#include "host/Event.h"
#include "online/Match.h"
#include "online/match/ZelMultiplayer.h"

// Sample scene script of the match client: finds a two-player match and, as host, opens it
// with "StartMatch", which the other player acknowledges. Every step is reported as a line.
class ExampleZelMultiplayerController : public host::Component, public ZelMultiplayer::Listener {
  public:
    std::string zelMultiplayerURL = "wss://localhost:443";
    std::string zelMultiplayerID;
    float startDelay = 1.0f;
    // Connection settings handed to the client (timeouts, extra CA file).
    zel::SocketIoClientOptions socketOptions;

    // Raised on the main thread with each line the sample reports (it also logs them).
    host::Event<const std::string&> lineReported;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnConnected() override;
    void OnDisconnected() override;
    void OnConnectError() override;
    void OnMatchUpdate(const zel::MatchUpdate& matchUpdate) override;
    void OnMatchAction(const zel::Message& message) override;

    const std::shared_ptr<ZelMultiplayer>& client() const { return client_; }
    bool IsHost() const { return isHost_; }

  private:
    void ConnectToMatch();
    void ApplyMatchUpdate(const zel::MatchUpdate& matchUpdate);
    void ReportJoin(const zel::MatchUpdate& matchUpdate, const std::string& socketID);
    void ReportLeave(const std::string& updaterSocketID);
    void ApplyMatchAction(const std::optional<std::string>& text, const std::string& className);
    void Report(const std::string& line);
    // Queues `work` for the main thread; it is dropped if this component is gone by then.
    template <typename Work>
    void OnMainThread(Work work);

    std::shared_ptr<ZelMultiplayer> client_;
    std::optional<zel::Match> match_;
    bool isHost_ = false;
};
