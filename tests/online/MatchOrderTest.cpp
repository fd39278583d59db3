/*
 * Checks that players stay in joining order, on which the choice of host rests. The first test
 * takes a fixed text through decoding, encoding and a packet, and compares the ids after each
 * step. The second plays it live: two samples join a local match server in turn, and frames run
 * until the reported lines show that the host has its answer. The server serves all rounds, while
 * the world, lines and samples are new in each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SocketIoTestServer.h"
#include "host/Engine.h"
#include "host/testing/TestWorld.h"
#include "online/Encoder.h"
#include "online/MatchUpdate.h"
#include "online/Message.h"
#include "online/Packet.h"
#include "online/match/ExampleZelMultiplayerController.h"
#include "online/match/ZelMultiplayer.h"

namespace {

using namespace std::chrono_literals;

// Lists the ids in the map's own order and checks that each key matches its player's socketID.
// value() throws if the match or its players are missing.
std::vector<std::string> SocketIds(const zel::MatchUpdate& update) {
    std::vector<std::string> ids;
    for (const auto& [id, player] : update.match.value().players.value()) {
        EXPECT_EQ(player.socketID, id);
        ids.push_back(id);
    }
    return ids;
}

TEST(MatchOrderTest, PlayersKeepTheirJoiningOrderThroughTextAndPacket) {
    // As the match server writes it: players in joining order, whatever their ids sort to.
    const std::string text =
        R"({"_class":"com.orvo.game.common.webserver.zel.multiplayer.MatchUpdate",)"
        R"("success":true,"updaterSocketID":"Aa","match":{"gameID":"Example","maxPlayers":3,)"
        R"("matchID":"m","players":{)"
        R"("zq":{"socketID":"zq","name":"First","avatar":"","gender":"FEMALE"},)"
        R"("Mx":{"socketID":"Mx","name":"Second","avatar":"","gender":"MALE"},)"
        R"("Aa":{"socketID":"Aa","name":"Third","avatar":null,"gender":"MALE"}}}})";
    // Sorting by id would give Aa, Mx, zq, the exact reverse, so a sorted map cannot pass.
    const std::vector<std::string> joiningOrder{"zq", "Mx", "Aa"};

    auto message = zel::Encoder::jsonDecode<zel::MatchUpdate>(text);
    ASSERT_TRUE(message);
    EXPECT_EQ(SocketIds(*message), joiningOrder);
    EXPECT_EQ(message->ToString(), text);  // written back in the same order

    auto packet = zel::Packet::FromData(zel::Packet(*message).ToData());
    ASSERT_TRUE(packet && packet->IsCheckSumValid());
    auto unpacked = packet->GetMessage();
    // `unpacked` still owns the message; this pointer is only a view of it and is null for another
    // class.
    auto* update = dynamic_cast<zel::MatchUpdate*>(unpacked.get());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(SocketIds(*update), joiningOrder);
    EXPECT_EQ(*update, *message);
}

// Two samples join one after the other; the first to join hosts. Run a few times, so socket
// ids that happen to sort in joining order cannot hide a sorted player list.
TEST(MatchOrderTest, TheFirstJoinerOfTheSampleHosts) {
    if (!sockettest::NodeIsInstalled()) {
        GTEST_SKIP() << "node is not installed; the match server cannot run";
    }
    std::string error;
    auto server = sockettest::MatchServer::Start({}, error);
    ASSERT_TRUE(server) << error;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        host::testing::TestWorld world;
        std::map<std::string, std::vector<std::string>> lines;
        std::map<std::string, ExampleZelMultiplayerController*> samples;
        auto has = [&](const std::string& id, const std::string& line) {
            return std::find(lines[id].begin(), lines[id].end(), line) != lines[id].end();
        };
        // Each sample comes with a scene of its own, so its settings are in before it wakes.
        auto join = [&](const std::string& id) {
            // Additive loading keeps the first sample's scene in place when the second one joins.
            world.LoadScene(
                "Join" + id,
                [&, id](host::Engine& engine, host::Scene&) {
                    auto& sample = engine.CreateObject("Example" + id)
                                       .AddComponent<ExampleZelMultiplayerController>();
                    sample.zelMultiplayerURL = server->Url();
                    // The round number keeps ids such as "first0" and "first1" apart on the shared
                    // server.
                    sample.zelMultiplayerID = id + std::to_string(round);
                    sample.startDelay = 0;
                    // `id` is copied because this callback runs long after `join` and its argument
                    // are gone.
                    sample.lineReported.Subscribe(
                        [&lines, id](const std::string& line) { lines[id].push_back(line); });
                    samples[id] = &sample;
                },
                host::LoadSceneMode::Additive);
        };
        auto step = [&] { world.Frames(1); };

        join("first");
        // The second sample joins only after this line appears, so the joining order is fixed and
        // not a race.
        ASSERT_TRUE(
            sockettest::WaitFor([&] { return has("first", "Waiting for opponent"); }, 10s, step))
            << ::testing::PrintToString(lines);
        join("second");
        ASSERT_TRUE(sockettest::WaitFor(
            [&] {
                // Either side may get the answer here, so a wrong host fails the checks below
                // instead of running into the timeout.
                return has("first", "Host received : Acknowledged") ||
                       has("second", "Host received : Acknowledged");
            },
            10s, step))
            << ::testing::PrintToString(lines);
        EXPECT_TRUE(samples["first"]->IsHost());
        EXPECT_FALSE(samples["second"]->IsHost());
        EXPECT_TRUE(has("first", "Host send : StartMatch"));
        EXPECT_TRUE(has("second", "Peer send : Acknowledged"));
        // `lines` is declared after `world` and so is destroyed before it. The samples report into
        // it, so they are destroyed and a frame is run while it still exists.
        for (auto& [id, sample] : samples) {
            world.engine().Destroy(sample->gameObject());
        }
        world.Frames(1);
    }
}

}  // namespace
