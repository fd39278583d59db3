/*
 * Plays through a small two-player match to show the client at work. Awake() creates the client
 * and subscribes, and Start() schedules the connection. The listener callbacks touch no match
 * state themselves: they copy what they need and queue it, and the Apply methods then update
 * `match_` and `isHost_` on the main thread. The host opens with one message, the peer answers it,
 * and the exchange ends there.
 */
#include "online/match/ExampleZelMultiplayerController.h"

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/Random.h"
#include "online/FindMatch.h"
#include "online/StringMessage.h"
#include "online/match/MainThreadExecuter.h"

// The queued function holds a Ref and tests it when it runs, because the component may be
// destroyed in between. `work` receives the component as its argument and so has no need to
// capture `this`.
template <typename Work>
void ExampleZelMultiplayerController::OnMainThread(Work work) {
    MainThreadExecuter::executeInUpdate(
        [self = host::Ref<ExampleZelMultiplayerController>(this), work = std::move(work)] {
            if (self) {
                work(*self);
            }
        });
}

void ExampleZelMultiplayerController::Awake() {
    // Comes first, so that an object exists to run what the client's callbacks queue.
    MainThreadExecuter::Init(engine(), false);
    const std::string id = zelMultiplayerID.empty() ? "ZelMultiplayer" : zelMultiplayerID;
    client_ = ZelMultiplayer::InitZelMultiplayer(engine(), zelMultiplayerURL, id, false);
    // Set before Connect(), which Start() schedules for later.
    client_->socketOptions = socketOptions;
    client_->AddListener(this);
}

void ExampleZelMultiplayerController::Start() {
    Invoke("ConnectToMatch", startDelay, [this] { ConnectToMatch(); });
}

void ExampleZelMultiplayerController::ConnectToMatch() {
    // The number only makes the name easier to tell apart in the log. Two players may draw the
    // same one; the code compares socket ids instead.
    const int number = engine().GetRandom().Range(1, 100);
    client_->Connect(zel::FindMatch("Example", 2, "Player" + std::to_string(number), "",
                                    zel::MatchPlayer::Gender::FEMALE));
}

void ExampleZelMultiplayerController::OnDestroy() {
    // Null when Awake() never ran.
    if (client_) {
        client_->Destroy();
    }
}

// Like the two handlers below, this only reports; `match_` and `isHost_` stay as they were.
void ExampleZelMultiplayerController::OnConnected() {
    OnMainThread([](auto& self) { self.Report("ZelMultiplayer Connected"); });
}

void ExampleZelMultiplayerController::OnDisconnected() {
    OnMainThread([](auto& self) { self.Report("ZelMultiplayer Disconnected"); });
}

void ExampleZelMultiplayerController::OnConnectError() {
    OnMainThread([](auto& self) { self.Report("ZelMultiplayer ConnectError"); });
}

void ExampleZelMultiplayerController::OnMatchUpdate(const zel::MatchUpdate& matchUpdate) {
    // Captured by value, since the reference may no longer be valid when the queue runs.
    OnMainThread([matchUpdate](auto& self) { self.ApplyMatchUpdate(matchUpdate); });
}

void ExampleZelMultiplayerController::OnMatchAction(const zel::Message& message) {
    // The message is known only by its base type, so its text is taken out now instead of copying
    // the object. No value means another message type, while a StringMessage without text gives an
    // empty string.
    std::optional<std::string> text;
    if (auto* stringMessage = dynamic_cast<const zel::StringMessage*>(&message)) {
        text = stringMessage->message.value_or("");
    }
    auto className = message._class.value_or(message.FullClassName());
    OnMainThread([text, className](auto& self) { self.ApplyMatchAction(text, className); });
}

void ExampleZelMultiplayerController::ApplyMatchUpdate(const zel::MatchUpdate& matchUpdate) {
    if (!matchUpdate.success) {
        // A failed update is reported only while no match is known; later ones are ignored.
        if (!match_) {
            Report("Find Match failed");
        }
        return;
    }
    const std::string socketID = client_->GetSocketID().value_or("");
    const std::string updater = matchUpdate.updaterSocketID.value_or("");
    const auto* players =
        matchUpdate.match && matchUpdate.match->players ? &*matchUpdate.match->players : nullptr;
    // The player list tells a join from a leave: with players a and b an update from b is a join,
    // with only a left it is a leave.
    if (players && players->count(updater)) {
        ReportJoin(matchUpdate, socketID);
    } else {
        ReportLeave(updater);
    }
    // Replaced last, because ReportLeave() finds the name of the player who left in the previous
    // list.
    match_ = matchUpdate.match;
}

// Needs a match whose player list contains the updater, as ApplyMatchUpdate() has checked; at()
// throws otherwise.
void ExampleZelMultiplayerController::ReportJoin(const zel::MatchUpdate& matchUpdate,
                                                 const std::string& socketID) {
    const auto& players = *matchUpdate.match->players;
    const std::string updater = matchUpdate.updaterSocketID.value_or("");
    const auto& joined = players.at(updater);
    Report(joined.name.value_or("") + (updater == socketID ? "(me)" : "") + " has joined");
    if (players.size() > 1) {
        // The first key in the list is the host. Each side compares it with its own socket id, so
        // both agree without negotiating, provided they iterate the list in the same order.
        isHost_ = players.begin()->first == socketID;
        if (isHost_) {
            Report("Host send : StartMatch");
            client_->MatchAction(zel::StringMessage("StartMatch"));
        }
    } else {
        Report("Waiting for opponent");
    }
}

void ExampleZelMultiplayerController::ReportLeave(const std::string& updaterSocketID) {
    if (match_ && match_->players && match_->players->count(updaterSocketID)) {
        Report(match_->players->at(updaterSocketID).name.value_or("") + " has left");
    } else {
        Report("Opponent has left");
    }
}

void ExampleZelMultiplayerController::ApplyMatchAction(const std::optional<std::string>& text,
                                                       const std::string& className) {
    if (!text) {
        Report("Unknown message type : " + className);
        return;
    }
    // The host does not reply; if both sides did, each answer would cause another.
    if (isHost_) {
        Report("Host received : " + *text);
        return;
    }
    Report("Peer received : " + *text);
    Report("Peer send : Acknowledged");
    client_->MatchAction(zel::StringMessage("Acknowledged"));
}

// Reached only from queued work, which keeps `lineReported` on the main thread.
void ExampleZelMultiplayerController::Report(const std::string& line) {
    spdlog::info("{}", line);
    lineReported.Raise(line);
}
