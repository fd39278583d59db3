/*
 * Exercises the match client from four sides: its registry of clients by id, a conversation
 * through a match server, connections that are refused or never answered, and packets handed
 * straight to its handlers. Network results arrive in their own time, so those tests poll with
 * WaitFor or RunUntil before they check; the handler tests look right after the call. Evidence
 * comes from a listener's counters, lines reported by the sample controllers and the captured log.
 * Registered clients are static state shared by the tests, so TearDown has to destroy them.
 */
#include "online/match/ZelMultiplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SocketIoTestServer.h"
#include "host/Engine.h"
#include "host/testing/TestWorld.h"
#include "online/Packet.h"
#include "online/StringMessage.h"
#include "online/match/ExampleZelMultiplayerController.h"
#include "online/match/MainThreadExecuter.h"
#include "online/match/ZelMultiplayerContainer.h"

namespace {

using namespace std::chrono_literals;
using sockettest::WaitFor;

// Counts what the client tells it, from whichever thread that happens on.
class RecordingListener : public ZelMultiplayer::Listener {
  public:
    void OnConnected() override { ++connected; }
    void OnDisconnected() override { ++disconnected; }
    void OnConnectError() override { ++connectErrors; }
    void OnMatchUpdate(const zel::MatchUpdate&) override { ++matchUpdates; }
    void OnMatchAction(const zel::Message& message) override {
        std::lock_guard lock(mutex);
        actions.push_back(message.FullClassName());
    }

    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
    std::atomic<int> connectErrors{0};
    std::atomic<int> matchUpdates{0};
    std::mutex mutex;
    std::vector<std::string> actions;
};

zel::FindMatch AnyFindMatch() {
    return zel::FindMatch("Test", 2, "P", "", zel::MatchPlayer::Gender::MALE);
}

class ZelMultiplayerTest : public ::testing::Test {
  protected:
    void SetUp() override { tap = sockettest::LogTap::Attach(); }

    void TearDown() override {
        // A copy is walked, not the registry itself: Destroy takes the client out of it, as the
        // first test checks through Find, and that would pull the entry from under the loop.
        auto clients = ZelMultiplayer::instances;
        for (auto& [id, client] : clients) {
            client->Destroy();
        }
        sockettest::LogTap::Detach(tap);
    }

    // The skip and the failed assertion return from this function alone, not from the test that
    // called it. server is then still null, so callers must look at it before going on.
    void StartServer() {
        if (!sockettest::NodeIsInstalled()) {
            GTEST_SKIP() << "node is not installed; the match server cannot run";
        }
        std::string error;
        server = sockettest::MatchServer::Start({}, error);
        ASSERT_TRUE(server) << error;
    }

    // Runs frames, with real time passing for the network, until `condition` holds.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
        return WaitFor(condition, timeout, [this] { world.Frames(1); });
    }

    bool Logged(const std::string& line) {
        auto lines = tap->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Members are destroyed in reverse order, the server first and the world last. TearDown runs
    // before that, so the clients go while the engine they were made with still exists.
    host::testing::TestWorld world;
    std::shared_ptr<sockettest::LogTap> tap;
    std::unique_ptr<sockettest::MatchServer> server;
};

TEST_F(ZelMultiplayerTest, InitReturnsTheRegisteredClientAndMakesOneContainer) {
    auto first = ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://a:1", "X", false);
    auto second = ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://b:2", "X", false);
    auto other = ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://b:2", "Y", false);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(second->url(), "ws://a:1");
    int containers = 0;
    // The comparison adds 1 or 0 for each root. Two clients exist by now, so a container per
    // client would give 2.
    for (const auto& root : world.engine().Scenes().PersistentScene().Roots()) {
        containers += root->name == "ZelMultiplayerContainer";
    }
    EXPECT_EQ(containers, 1);
    first->Destroy();
    EXPECT_EQ(ZelMultiplayer::Find("X"), nullptr);
    EXPECT_EQ(ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://c:3", "X", false)->url(),
              "ws://c:3");
}

TEST_F(ZelMultiplayerTest, TwoSamplesFindOneMatchAndTalk) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    std::map<std::string, std::vector<std::string>> lines;
    std::map<std::string, ExampleZelMultiplayerController*> controllers;
    world.LoadScene("Match", [&](host::Engine& engine, host::Scene&) {
        for (const std::string id : {"A", "B"}) {
            auto& controller =
                engine.CreateObject("Example" + id).AddComponent<ExampleZelMultiplayerController>();
            controller.zelMultiplayerURL = server->Url();
            controller.zelMultiplayerID = id;
            controller.startDelay = 0;
            // id is captured by value because the loop variable is gone by the time a line is
            // reported, and lines by reference so that the test sees what is added.
            controller.lineReported.Subscribe(
                [&lines, id](const std::string& line) { lines[id].push_back(line); });
            controllers[id] = &controller;
        }
    });
    auto has = [&](const std::string& id, const std::string& line) {
        return std::find(lines[id].begin(), lines[id].end(), line) != lines[id].end();
    };
    // Which sample becomes host is not fixed, so both castings are accepted. The receiving and the
    // sending side are both awaited, because either line may show up first.
    ASSERT_TRUE(RunUntil([&] {
        return (has("A", "Host received : Acknowledged") && has("B", "Peer send : Acknowledged")) ||
               (has("B", "Host received : Acknowledged") && has("A", "Peer send : Acknowledged"));
    })) << ::testing::PrintToString(lines);
    const std::string host = controllers["A"]->IsHost() ? "A" : "B";
    const std::string peer = host == "A" ? "B" : "A";
    EXPECT_FALSE(controllers[peer]->IsHost());
    for (const std::string id : {"A", "B"}) {
        EXPECT_EQ(lines[id].front(), "ZelMultiplayer Connected");
        // The (me) ending picks out the sample's own joining. Reporting it again on a later match
        // update would make the count 2.
        EXPECT_EQ(
            std::count_if(lines[id].begin(), lines[id].end(),
                          [](const std::string& l) { return l.ends_with("(me) has joined"); }),
            1);
    }
    EXPECT_TRUE(has(host, "Host send : StartMatch"));
    EXPECT_TRUE(has(peer, "Peer received : StartMatch"));

    world.engine().Destroy(controllers[peer]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return lines[host].back().ends_with(" has left"); }))
        << ::testing::PrintToString(lines[host]);
    EXPECT_EQ(ZelMultiplayer::Find(peer), nullptr);
}

TEST_F(ZelMultiplayerTest, ConnectWhileConnectedSendsNoSecondFindMatch) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    auto client = ZelMultiplayer::InitZelMultiplayer(world.engine(), server->Url(), "C", false);
    RecordingListener listener;
    client->AddListener(&listener);
    EXPECT_TRUE(client->Connect(AnyFindMatch()));
    // Called straight after the first, without waiting for the connection; the third call below
    // comes once an update has arrived. Both must return true and still leave the count at 1.
    EXPECT_TRUE(client->Connect(AnyFindMatch()));
    ASSERT_TRUE(WaitFor([&] { return listener.matchUpdates == 1; }));
    EXPECT_TRUE(client->Connect(AnyFindMatch()));
    // The server answers every findMatch with an update; give a second one time to show up.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(listener.matchUpdates, 1);
    EXPECT_EQ(listener.connected, 1);
    EXPECT_TRUE(client->GetSocketID().has_value());
    client->Disconnect();
    EXPECT_FALSE(client->GetSocketID().has_value());
    EXPECT_EQ(listener.disconnected, 0);  // our own close tells nobody
}

TEST_F(ZelMultiplayerTest, ClosedPortReportsConnectErrorAndDropsTheSocket) {
    const auto url = "ws://127.0.0.1:" + std::to_string(sockettest::ClosedPort());
    auto client = ZelMultiplayer::InitZelMultiplayer(world.engine(), url, "E", false);
    RecordingListener listener;
    client->AddListener(&listener);
    client->Connect(AnyFindMatch());
    ASSERT_TRUE(WaitFor([&] { return listener.connectErrors == 1; }));
    EXPECT_TRUE(Logged("Connect_Error Connection refused"));
    // The socket is dropped right after the listeners hear of the error; from then on Connect
    // builds a new one, which fails again. While it still exists Connect does nothing.
    ASSERT_TRUE(WaitFor([&] {
        client->Connect(AnyFindMatch());
        // At least 2 rather than exactly 2: the condition itself calls Connect on each look, so
        // further failures may be counted before the value is read.
        return listener.connectErrors >= 2;
    }));
    EXPECT_EQ(listener.connected, 0);
}

TEST_F(ZelMultiplayerTest, SilentServerReportsConnectTimeout) {
    sockettest::SilentListener silent;
    auto client = ZelMultiplayer::InitZelMultiplayer(
        world.engine(), "ws://127.0.0.1:" + std::to_string(silent.port()), "T", false);
    // Set before Connect so that this attempt uses it, and short so that the test need not sit
    // through a longer limit.
    client->socketOptions.connectTimeout = 200ms;
    RecordingListener listener;
    client->AddListener(&listener);
    client->Connect(AnyFindMatch());
    ASSERT_TRUE(WaitFor([&] { return listener.connectErrors == 1; }));
    EXPECT_TRUE(Logged("Connect_Timeout timeout"));
}

TEST_F(ZelMultiplayerTest, ChecksWhatArrivesOnMatchEvents) {
    // Never connected: the handlers are called on the test's own thread, and each result is read
    // as soon as the call returns.
    auto client = ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://a:1", "P", false);
    RecordingListener listener;
    client->AddListener(&listener);
    const zel::MatchUpdate update(true, "s1", zel::Match("Test", 2, "m", {}));
    zel::Packet tampered(update);
    auto& sum = *tampered.checkSum;
    // Whatever the first character was, it changes: 0 becomes 1 and anything else becomes 0. A
    // fixed replacement could happen to match the real sum.
    sum[0] = sum[0] == '0' ? '1' : '0';
    // The same sum in the other letter case must be refused. This works only while the sum of this
    // text holds a letter; digits alone would come out unchanged.
    zel::Packet upperCase(zel::StringMessage("hi"));
    std::transform(upperCase.checkSum->begin(), upperCase.checkSum->end(),
                   upperCase.checkSum->begin(), ::toupper);
    // One intact packet used three ways: refused as an update because of its class, accepted as an
    // action, and sent through the container to an id that is not registered.
    const auto stringPacket = zel::Packet(zel::StringMessage("hi")).ToData();

    // logLine has three meanings: text is the one new line expected, an empty string means no new
    // line, and null means one new line whose wording is left open. updates and actions are what
    // this case adds, not running totals.
    struct Case {
        const char* name;
        std::function<void()> deliver;
        const char* logLine;  // empty: nothing at all is logged
        int updates;
        int actions;
    } cases[] = {
        {"empty update", [&] { client->HandleMatchUpdate(""); }, "", 0, 0},
        {"empty action", [&] { client->HandleMatchAction(""); }, "", 0, 0},
        {"bad checksum", [&] { client->HandleMatchUpdate(tampered.ToData()); },
         "Invalid matchUpdate", 0, 0},
        {"upper-case checksum", [&] { client->HandleMatchAction(upperCase.ToData()); },
         "Invalid matchAction", 0, 0},
        {"wrong class", [&] { client->HandleMatchUpdate(stringPacket); },
         "Unknown matchUpdate type : com.orvo.game.common.webserver.zel.StringMessage", 0, 0},
        {"not a packet", [&] { client->HandleMatchUpdate("\"@@@\""); }, nullptr, 0, 0},
        {"valid update", [&] { client->HandleMatchUpdate(zel::Packet(update).ToData()); }, "", 1,
         0},
        {"valid action", [&] { client->HandleMatchAction(stringPacket); }, "", 0, 1},
        {"update through the container",
         [&] {
             ZelMultiplayer::container->_onMatchUpdate(
                 nlohmann::json{{"id", "P"}, {"data", zel::Packet(update).ToData()}}.dump());
         },
         "", 1, 0},
        {"container, unknown id",
         [&] {
             ZelMultiplayer::container->_onMatchAction(
                 nlohmann::json{{"id", "nobody"}, {"data", stringPacket}}.dump());
         },
         "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap and the listener are shared by the cases, so each case is judged by its
        // difference from these values.
        const auto before = tap->Lines().size();
        const int updatesBefore = listener.matchUpdates;
        const auto actionsBefore = listener.actions.size();
        c.deliver();
        auto lines = tap->Lines();
        if (c.logLine == nullptr) {
            EXPECT_EQ(lines.size(), before + 1);  // the decoder's own error text
        } else if (*c.logLine == '\0') {
            EXPECT_EQ(lines.size(), before);
        } else {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.logLine);
        }
        EXPECT_EQ(listener.matchUpdates - updatesBefore, c.updates);
        EXPECT_EQ(listener.actions.size() - actionsBefore, std::size_t(c.actions));
    }
    EXPECT_EQ(listener.actions,
              std::vector<std::string>{std::string(zel::StringMessage::fullName)});
}

// Removes itself while being told of a match update; the others are still told.
class LeavingListener : public RecordingListener {
  public:
    explicit LeavingListener(ZelMultiplayer& client) : client(client) {}
    void OnMatchUpdate(const zel::MatchUpdate& update) override {
        RecordingListener::OnMatchUpdate(update);
        client.RemoveListener(this);
    }
    ZelMultiplayer& client;
};

TEST_F(ZelMultiplayerTest, AListenerMayLeaveDuringAMatchUpdate) {
    auto client = ZelMultiplayer::InitZelMultiplayer(world.engine(), "ws://a:1", "L", false);
    LeavingListener leaving(*client);
    RecordingListener staying;
    // Added ahead of the other, so that a walk in this order still has staying to reach after the
    // removal.
    client->AddListener(&leaving);
    client->AddListener(&staying);
    const auto text = zel::Packet(zel::MatchUpdate(true, "s", zel::Match())).ToData();
    client->HandleMatchUpdate(text);
    client->HandleMatchUpdate(text);
    // After the first update both stand at 1; the second reaches staying alone, giving 1 and 2. A
    // removal that upset the walk could cost staying an update.
    EXPECT_EQ(leaving.matchUpdates, 1);
    EXPECT_EQ(staying.matchUpdates, 2);
}

}  // namespace
