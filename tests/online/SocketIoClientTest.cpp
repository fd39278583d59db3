/*
 * Drives a Socket.IO client against a match server run with node, and against addresses that
 * refuse, stay silent or make no sense, and checks which events its handlers see and in what
 * order. A case builds a client, registers its handlers before opening it, then polls with
 * WaitFor, because the handlers run on the client's I/O thread and not on the test's. The TLS
 * cases add a certificate made for the run, and the last plain cases check that closing or
 * destroying the client silences its handlers.
 */
#include "online/match/SocketIoClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SocketIoTestServer.h"
#include "online/FindMatch.h"
#include "online/Packet.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using sockettest::MatchServer;
using sockettest::WaitFor;

// What a client's handlers saw, in order, as "event:data".
class Recorder {
  public:
    // A handler is given only the data, so each lambda keeps its own copy of the event name to put
    // in front of it.
    void Listen(SocketIoClient& client, const std::vector<std::string>& events) {
        for (const auto& event : events) {
            client.On(event, [this, event](const std::string& data) {
                std::lock_guard lock(mutex_);
                seen_.push_back(event + ":" + data);
            });
        }
    }
    // Returns a copy made under the lock, so a test can walk the list while the I/O thread goes on
    // appending.
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // Looks for an entry that starts with the prefix, whatever data follows. The colon matters:
    // "connect:" does not match "connect_error:timeout". Seen() has released the lock before the
    // loop begins.
    bool Saw(const std::string& prefix) {
        for (const auto& entry : Seen()) {
            if (entry.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

// The failure events are listened to as well, so comparing the whole of Seen() also proves that
// none of them fired.
const std::vector<std::string> kAllEvents{"connect", "connect_error", "connect_timeout",
                                          "disconnect", "matchUpdate"};

class SocketIoClientTest : public ::testing::Test {
  protected:
    // GTEST_SKIP and ASSERT_TRUE return from this function only, not from the test that called it,
    // so a test calling it directly has to look at server before going on.
    void StartServer(std::vector<std::string> flags = {}) {
        if (!sockettest::NodeIsInstalled()) {
            GTEST_SKIP() << "node is not installed; the match server cannot run";
        }
        std::string error;
        server = MatchServer::Start(std::move(flags), error);
        ASSERT_TRUE(server) << error;
    }

    // A search for a two-player match; the server's answer to it arrives as matchUpdate.
    static std::string FindMatchText() {
        return Packet(FindMatch("Test", 2, "P", "", MatchPlayer::Gender::MALE)).ToData();
    }

    std::unique_ptr<MatchServer> server;
};

TEST_F(SocketIoClientTest, JoinsTheNamespaceAndExchangesEvents) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    SocketIoClient client(server->Url());
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    // Emitted before the connection is up: held back until the namespace is joined.
    client.Emit("findMatch", FindMatchText());
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return recorder.Saw("matchUpdate:"); }));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.SessionId().empty());
    // The join is reported ahead of the answer, even though the request was emitted before Open.
    EXPECT_EQ(recorder.Seen().front(), "connect:");
    client.Close();
    // Checked with no wait: Close has taken effect by the time it returns, and the session id is
    // gone with it.
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.SessionId().empty());
}

TEST_F(SocketIoClientTest, AnswersPingsAndStaysConnected) {
    // A ping every 100 ms with 500 ms to answer means an unanswered client is dropped after about
    // 600 ms, well within the 1500 ms sleep below.
    StartServer({"--ping-interval", "100", "--ping-timeout", "500"});
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    SocketIoClient client(server->Url());
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    // Many ping rounds: a client that did not answer would have been dropped by the server.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(client.IsConnected());
    // The exact list rules out a drop followed by a quiet reconnect, which IsConnected alone would
    // not show.
    EXPECT_EQ(recorder.Seen(), std::vector<std::string>{"connect:"});
}

TEST_F(SocketIoClientTest, ReportsADeadLinkWhenPingsStop) {
    // The client gives up once no ping has come for the interval plus the timeout, here about 400
    // ms, so the 5 s wait below is only slack.
    StartServer({"--ping-interval", "200", "--ping-timeout", "200"});
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    SocketIoClient client(server->Url());
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    server->Freeze();
    ASSERT_TRUE(WaitFor([&] { return recorder.Saw("disconnect:"); }, 5s));
    server->Thaw();
    EXPECT_EQ(recorder.Seen().back(), "disconnect:ping timeout");
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(SocketIoClientTest, ReportsAServerThatGoesAway) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    SocketIoClient client(server->Url());
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    server.reset();
    ASSERT_TRUE(WaitFor([&] { return recorder.Saw("disconnect:"); }));
    // One connect and one disconnect: the loss is reported once, and no connect_error follows it.
    EXPECT_EQ(recorder.Seen().size(), 2u);
}

TEST(SocketIoClientFailureTest, ClosedPortGivesConnectError) {
    SocketIoClient client("ws://127.0.0.1:" + std::to_string(sockettest::ClosedPort()));
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
    // A link that never came up gives no disconnect, only the one error.
    EXPECT_EQ(recorder.Seen(), std::vector<std::string>{"connect_error:Connection refused"});
}

TEST(SocketIoClientFailureTest, SilentServerGivesConnectTimeout) {
    sockettest::SilentListener silent;
    SocketIoClientOptions options;
    options.connectTimeout = 200ms;
    SocketIoClient client("ws://127.0.0.1:" + std::to_string(silent.port()), options);
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
    // Leaves a late second event, such as a connect_error after the timeout, time to show up
    // before the whole list is compared.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(recorder.Seen(), std::vector<std::string>{"connect_timeout:timeout"});
}

TEST(SocketIoClientFailureTest, BadAddressGivesConnectError) {
    // There is no scheme in front of the host. The fault is reported through the handler like any
    // other failed connection, and neither the constructor nor Open throws.
    SocketIoClient client("localhost:3000");
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
    EXPECT_EQ(recorder.Seen(),
              std::vector<std::string>{"connect_error:invalid address localhost:3000"});
}

TEST_F(SocketIoClientTest, NoHandlerRunsAfterClose) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    // Close at different moments of the connection: before it is up, while the answer to
    // findMatch is on its way, after it arrived.
    for (int round = 0; round < 5; ++round) {
        // Declared before the client, so the counter outlives the handlers that hold a reference
        // to it.
        std::atomic<int> calls{0};
        auto client = std::make_unique<SocketIoClient>(server->Url());
        for (const auto& event : kAllEvents) {
            client->On(event, [&calls](const std::string&) { ++calls; });
        }
        client->Emit("findMatch", FindMatchText());
        client->Open();
        // The rounds wait 0, 10, 20, 30 and 40 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 10));
        // Destroys the client without calling Close first, so the destructor itself has to end the
        // handlers.
        client.reset();
        // Read once the destructor has returned; a handler still running or started later would
        // raise calls above this figure during the sleep.
        const int afterClose = calls;
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(calls, afterClose);
    }
}

// The client is closed and let go by its own connect handler, so neither step may wait for that
// handler to finish, or it would wait for itself.
TEST_F(SocketIoClientTest, ClosingFromInsideAHandlerReturnsAndSilencesTheRest) {
    StartServer();
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    auto client = std::make_shared<SocketIoClient>(server->Url());
    std::atomic<int> calls{0};
    std::atomic<bool> closed{false};
    // Keeps the client alive once the test body drops its own pointer, so the handler still has an
    // object to emit on and close.
    std::shared_ptr<SocketIoClient> keeper = client;
    client->On("connect", [&](const std::string&) {
        ++calls;
        keeper->Emit("findMatch", FindMatchText());
        keeper->Close();
        keeper.reset();  // the last owner lets go on the I/O thread
        closed = true;
    });
    client->On("matchUpdate", [&](const std::string&) { ++calls; });
    client->On("disconnect", [&](const std::string&) { ++calls; });
    client->Open();
    client.reset();
    ASSERT_TRUE(WaitFor([&] { return closed.load(); }));
    std::this_thread::sleep_for(200ms);
    // Only connect was counted: the answer to findMatch is not delivered, and a close asked for by
    // the user is not reported as disconnect.
    EXPECT_EQ(calls, 1);
}

class SocketIoTlsTest : public SocketIoClientTest {
  protected:
    // A skip or fatal failure during SetUp keeps the test body from running, so a body may use
    // this first server without checking it. The certificate comes first because the server's
    // flags name its files.
    void SetUp() override {
        // One folder per process: ctest may run these cases side by side.
        auto dir = std::filesystem::path(UMBRA_BINARY_DIR) /
                   ("tests/online/tls-fixture-" + std::to_string(getpid()));
        cert = sockettest::TestCertificate::Create(dir);
        StartServer({"--tls-cert", cert.certFile.string(), "--tls-key", cert.keyFile.string()});
    }
    // Runs even after a skipped SetUp, where server is null and reset does nothing. The error_code
    // overload keeps a failed removal from throwing.
    void TearDown() override {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(cert.certFile.parent_path(), ignored);
    }
    sockettest::TestCertificate cert;
};

TEST_F(SocketIoTlsTest, ConnectsWhenTheCertificateIsTrusted) {
    // A certificate lists host names and IP addresses as different kinds of entry, so both forms
    // are tried.
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        SocketIoClientOptions options;
        options.extraCaFile = cert.certFile.string();
        SocketIoClient client("wss://" + host + ":" + std::to_string(server->port()), options);
        Recorder recorder;
        recorder.Listen(client, kAllEvents);
        client.Open();
        ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
        EXPECT_EQ(recorder.Seen().front(), "connect:");
    }
}

TEST_F(SocketIoTlsTest, RefusesAnUntrustedCertificate) {
    // No extraCaFile is given, so nothing vouches for the test's own certificate although the host
    // name matches it.
    SocketIoClient client("wss://localhost:" + std::to_string(server->port()));
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
    EXPECT_TRUE(recorder.Saw("connect_error:certificate verify failed")) << recorder.Seen().front();
}

TEST_F(SocketIoTlsTest, RefusesACertificateForAnotherName) {
    // The certificate names localhost and 127.0.0.1; the server now answers on 127.0.0.2.
    server.reset();
    StartServer({"--host", "127.0.0.2", "--tls-cert", cert.certFile.string(), "--tls-key",
                 cert.keyFile.string()});
    if (!server)
        return;  // the start was skipped or failed: nothing to test against
    SocketIoClientOptions options;
    // With the certificate accepted as an authority, the address is the only thing left to refuse.
    options.extraCaFile = cert.certFile.string();
    SocketIoClient client("wss://127.0.0.2:" + std::to_string(server->port()), options);
    Recorder recorder;
    recorder.Listen(client, kAllEvents);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return !recorder.Seen().empty(); }));
    EXPECT_TRUE(recorder.Saw("connect_error:certificate verify failed")) << recorder.Seen().front();
}

}  // namespace
}  // namespace zel
