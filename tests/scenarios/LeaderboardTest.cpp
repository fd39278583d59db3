/*
 * Plays the leaderboard screen against servers on the loopback interface: the real server program
 * in a process of its own, ports where nothing answers, and a small local server that sends bad
 * replies. A night is started with the server's address, the child dies with a chosen score, and
 * the screen is opened from the game-over screen. The game's frames and the server's answers run
 * on different clocks, so the tests wait through Until, which alternates real-time settling with
 * game frames. Servers are created before the nights that need them, except where the test is
 * about a server that starts late.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "Scenario.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "online/CreatePlayer.h"
#include "online/UpdateHighScore.h"
#include "run/Game_SceneController.h"
#include "tests/online/LeaderboardTestSupport.h"

// POSIX leaves this declaration to the program. It hands the test's own environment on to the
// spawned server.
extern char** environ;

using nlohmann::json;
using namespace std::chrono;

namespace {

// A loopback port nothing listens on at this moment.
int FreePort() {
    // The port in the address stays 0, which asks the system to choose a free one at bind;
    // getsockname then tells which it was.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Goes in as the size of the buffer and comes back as the size of the address written.
    socklen_t size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

// Tries a single connection and closes it again. On loopback an unused port refuses at once, so
// this can be called in a quick loop.
bool Accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

std::string UrlOf(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/zelleaderboard";
}

// The real umbra-leaderboard-server, run as its own process on a loopback port with a database
// in a folder of its own; it is stopped (SIGTERM) and its folder removed at the end.
class ServerProcess {
  public:
    // The default port is worked out anew for each server built without one. A given port lets a
    // server appear later at an address a game already uses.
    explicit ServerProcess(int port = FreePort()) : port_(port) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("umbra-leaderboard-" + std::to_string(::getpid()) + "-" + std::to_string(port));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The directory macro has to be a string literal, as it is joined to the path at compile
        // time.
        const std::string program = UMBRA_BINARY_DIR "/tools/umbra-leaderboard-server";
        const std::string listen = "127.0.0.1:" + std::to_string(port_);
        const std::string db = (folder_ / "leaderboard.sqlite3").string();
        const std::string log = (folder_ / "server.log").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Sends the server's standard error, descriptor 2, to a log in its folder and keeps it out
        // of the test's output.
        posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The spawn call wants non-const pointers and a null at the end. The pointers lead into
        // the local strings above, which therefore have to live until the call is done.
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--listen"),
                                const_cast<char*>(listen.c_str()),  const_cast<char*>("--db"),
                                const_cast<char*>(db.c_str()),      nullptr};
        // A pid of -1 means there is no process: the wait below is skipped, Running is false and
        // Stop does nothing.
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        // Ready means that the port accepts connections, not merely that the process exists. After
        // 10 s the constructor returns anyway, so a test has to check Running itself.
        const auto deadline = steady_clock::now() + seconds(10);
        while (pid_ > 0 && !Accepts(port_) && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(10));
    }
    ~ServerProcess() {
        // The server has to be gone before its database folder is removed.
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // May be called more than once. The guard matters beyond that: kill with a pid of -1 would
    // signal every process the user may signal. Waiting for the child collects its exit status, so
    // no zombie stays behind.
    void Stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A server that ended by itself keeps its pid here until Stop, so the port is asked as well.
    bool Running() const { return pid_ > 0 && Accepts(port_); }
    int Port() const { return port_; }
    std::string Url() const { return UrlOf(port_); }

    // Another account names itself and sends today's score, as another phone would.
    void Seed(const std::string& account, const std::string& name, std::int64_t score) {
        // Has its own client and runs both calls to their end, so the score is on the server when
        // Seed returns. The account is named first and sends its score second. A failed assertion
        // leaves only this function; the calling test goes on.
        online_test::ClientWorld client;
        ZelLeaderboard leaderboard(Url(), client.http);
        ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::CreatePlayer(account, name))));
        ASSERT_TRUE(
            client.RunToEnd(leaderboard.HttpCall(zel::UpdateHighScore(account, "Umbra", score))));
    }

  private:
    int port_;
    pid_t pid_ = -1;
    std::filesystem::path folder_;
};

// A night (not the tutorial) on the given server whose child dies with a chosen score, then the
// game-over screen's leaderboard button. Frames are paced close to real time while the server is
// awaited.
struct LeaderboardNight {
    explicit LeaderboardNight(const std::string& url)
        : game("Game", {2026, 12, 22, 20, 0, 0}, {"setpref FIRST_TIME int 0"}, url) {
        game.Run("wait 3.2");
    }

    void DieWithScore(float score) {
        host::GameObject* script = game.engine().FindWithTag("Script");
        // Set before the enemy appears, since the death takes the score as it stands then.
        script->GetComponent<Game_SceneController>()->currentScore = score;
        host::GameObject* child = game.engine().FindWithTag("Player");
        host::GameObject& enemy = game.engine().CreateObject("Enemy");
        host::GameObject& volume = game.engine().CreateObject("Volume", &enemy);
        // The tag and the collider sit on the inner object. Moving the outer one afterwards
        // carries them along.
        volume.tag = "Enemy";
        volume.AddComponent<host::SphereCollider>().radius = 0.3f;
        // With a radius of 0.3 and a height of 0.5 the sphere reaches from 0.2 to 0.8 above the
        // child's position. The 6.1 s that follow let the game-over buttons start to work.
        enemy.transform.SetPosition(child->transform.Position() + glm::vec3(0.0f, 0.5f, 0.0f));
        game.Run("frames 2\nwait 6.1");
    }
    void OpenLeaderboard() { game.Run("tap ClickLeaderboard\nwait 0.6"); }

    json View() { return game.Dump()["controller"]; }
    // Waits for the server's answers in real time (`settle`), then gives the screen the game
    // time it takes to show them; an answer can lead to the next request, so a few rounds.
    bool Until(const std::function<bool(const json&)>& done) {
        // Runs at most four rounds of up to 15 s real time and 90 frames, and returns false if the
        // condition is still not met. It is tested before each frame, so no frames are spent once
        // it holds.
        for (int round = 0; round < 4; ++round) {
            game.Run("settle 15");
            for (int frame = 0; frame < 90; ++frame) {
                const json view = View();
                // The dump need not hold a controller object at every moment, for example between
                // two scenes, so its shape is checked before done reads from it.
                if (view.is_object() && done(view))
                    return true;
                game.Run("frames 1");
            }
        }
        return false;
    }
    // Asks for more than the visible panel: it must also take input, and no request may be under
    // way. Otherwise a key sent next could be lost.
    bool UntilPanel(const std::string& panel) {
        return Until([&](const json& v) {
            return v["panel"] == panel && v["interactive"] == panel && !v["waiting"];
        });
    }
    // A name typed into the focused field and confirmed with Enter.
    void Confirm(const std::string& name) { game.Run("type \"" + name + "\"\nkey enter"); }
    void ClearName() {
        // Counts bytes, which is at least the number of characters. The name with the three-byte
        // mark has 10 bytes for 8 characters, and spare presses meet an empty field.
        const std::size_t typed = View()["typedName"].get<std::string>().size();
        for (std::size_t i = 0; i < typed; ++i)
            game.Run("key backspace");
    }

    Scenario game;
};

}  // namespace

TEST(LeaderboardScenario, ANewPlayerNamesThemselvesAndFindsTheirRowAmongOtherAccounts) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    server.Seed("phone-a", "Ash", 1500);
    // The name looks like text markup and has to come back letter for letter, not as coloured
    // text.
    server.Seed("phone-b", "<color=#f00>Bo</color>", 900);
    server.Seed("phone-c", "Cedar", 500);

    LeaderboardNight night(server.Url());
    // 777 lies between 900 and 500, so the new player belongs in third place, at index 2.
    night.DieWithScore(777.0f);
    night.OpenLeaderboard();
    ASSERT_TRUE(night.UntilPanel("name")) << night.View();
    EXPECT_TRUE(night.View()["nameFocused"]);
    EXPECT_EQ(night.View()["nameMessage"], "");

    night.Confirm("Nova");
    ASSERT_TRUE(night.UntilPanel("board")) << night.View();
    const json view = night.View();
    ASSERT_EQ(view["rows"].size(), 4u) << view;
    const char* names[] = {"Ash", "<color=#f00>Bo</color>", "Nova", "Cedar"};
    const char* scores[] = {"1500", "900", "777", "500"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view["rows"][i]["rank"], std::to_string(i + 1) + ".");
        EXPECT_EQ(view["rows"][i]["name"], names[i]);
        EXPECT_EQ(view["rows"][i]["score"], scores[i]);
        EXPECT_EQ(view["rows"][i]["arrow"], i == 2);
    }
    // The third row is the last with a badge here; the fourth has none.
    EXPECT_EQ(view["rows"][2]["badge"], "leaderboard_badge_3");
    EXPECT_TRUE(view["rows"][3]["badge"].is_null());
    EXPECT_EQ(view["playerName"], "Nova");
    EXPECT_EQ(view["playerRank"], "Your rank: 3");
    EXPECT_EQ(view["dailyScore"], "777");

    night.game.Run("tap ClickBack\nwait 0.6");
    EXPECT_EQ(night.game.Dump()["activeScene"], "Game");
    EXPECT_EQ(night.game.Dump()["controller"]["states"], "GameOver");
}

TEST(LeaderboardScenario, ARefusedNameShowsTheServersReasonAndKeepsWhatWasTyped) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    server.Seed("phone-a", "Mira", 300);
    LeaderboardNight night(server.Url());
    night.DieWithScore(120.0f);
    night.OpenLeaderboard();
    ASSERT_TRUE(night.UntilPanel("name")) << night.View();

    // The first name differs from the seeded one only in case. The other two hold a tab and an
    // invisible right-to-left mark, which the server refuses for the same reason.
    const struct {
        std::string name;
        std::string reason;
    } refused[] = {
        {"MIRA", "The name is taken."},
        {"bad\tname", "The name contains control characters."},
        {"rtl\xE2\x80\x8Fmark", "The name contains control characters."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        night.Confirm(r.name);
        ASSERT_TRUE(night.Until([&](const json& v) { return v["nameMessage"] == r.reason; }))
            << night.View();
        // The refused text stays in the field for the player to correct, which is why the test has
        // to clear it before the next name.
        EXPECT_EQ(night.View()["typedName"], r.name);
        EXPECT_EQ(night.View()["panel"], "name");
        night.ClearName();
    }
    // The field stops at the server's limit and says so before anything is sent.
    night.game.Run("type \"" + std::string(30, 'z') + "\"");
    // Of the 30 letters typed the field keeps 24. Nothing was confirmed, so the message comes from
    // the screen itself and not from an answer.
    EXPECT_EQ(night.View()["typedName"], std::string(24, 'z'));
    EXPECT_EQ(night.View()["nameMessage"], "A name has at most 24 characters.");
    night.ClearName();
    night.Confirm("Juniper");
    ASSERT_TRUE(night.UntilPanel("board")) << night.View();
    // 120 points stand below Mira's 300, hence index 1 and rank 2.
    EXPECT_EQ(night.View()["rows"][1]["name"], "Juniper");
    EXPECT_EQ(night.View()["playerRank"], "Your rank: 2");
}

TEST(LeaderboardScenario, WithTheServerDownTheLoginErrorShowsAndARetryReachesItOnceItRuns) {
    // The port is kept, because the game is given its address now and the server has to start at
    // that same address later.
    const int port = FreePort();
    LeaderboardNight night(UrlOf(port));
    night.DieWithScore(50.0f);
    night.OpenLeaderboard();
    ASSERT_TRUE(night.Until([](const json& v) { return v["retryShown"] == true; })) << night.View();
    EXPECT_EQ(night.View()["loginMessage"], "The leaderboard needs an internet connection.");
    EXPECT_EQ(night.View()["panel"], "loading");

    ServerProcess server(port);
    ASSERT_TRUE(server.Running());
    // The retry has to work within the open screen; neither the night nor the leaderboard is
    // loaded again.
    night.game.Run("tap object_LoadingButton");
    ASSERT_TRUE(night.UntilPanel("name")) << night.View();
    night.game.Run("key escape\nwait 0.6");
    EXPECT_EQ(night.game.Dump()["activeScene"], "Game");
}

// `settle` runs frames at the pace of real time until the game's requests are answered, or
// gives up after its seconds with the requests still out.
TEST(LeaderboardScenario, SettleWaitsInRealTimeUntilTheServerHasAnswered) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    // Takes connections and never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening is enough for the system to complete connections, although accept is not called.
    // The game can connect and send, and then waits for a reply that does not come.
    ASSERT_EQ(::listen(silent, 8), 0);
    socklen_t size = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    // A refused connection counts as settled too, since the request has ended, if badly. Only the
    // silent server leaves one request out when the time is up.
    const struct {
        const char* what;
        std::string url;
        const char* settle;
        json printed;
        bool waiting;  // the leaderboard still waits for its answer afterwards
    } cases[] = {
        {"the real server",
         server.Url(),
         "settle 15",
         {{"settled", true}, {"outstanding", 0}},
         false},
        {"nothing listening",
         UrlOf(FreePort()),
         "settle",
         {{"settled", true}, {"outstanding", 0}},
         false},
        {"a server that never answers",
         UrlOf(ntohs(address.sin_port)),
         "settle 0.5",
         {{"settled", false}, {"outstanding", 1}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeaderboardNight night(c.url);
        night.DieWithScore(30.0f);
        night.OpenLeaderboard();
        // The last value printed is the outcome of settle itself, compared as a whole.
        EXPECT_EQ(night.game.Run(c.settle).back(), c.printed);
        EXPECT_EQ(night.View()["waiting"], c.waiting) << night.View();
    }
    ::close(silent);
}

TEST(LeaderboardScenario, GarbageOrSlowAnswersEndInTheLoginErrorAndBackStillCloses) {
    const struct {
        const char* label;
        int status;
        const char* body;
        int delayMs;
    } answers[] = {
        {"not a packet", 200, "<html>oops</html>", 0},
        {"json null", 200, "null", 0},
        {"a server error", 500, "", 0},
        {"too slow", 200, "null", 1500},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.label);
        online_test::LocalServer bad;
        // One request per connection, so that no worker is left waiting on an idle connection when
        // the server stops.
        bad.server.set_keep_alive_max_count(1);
        // Runs on a thread of the server. The reference to the table entry stays good, because the
        // table outlives the server made in this round.
        bad.server.Post("/zelleaderboard", [&a](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(milliseconds(a.delayMs));
            res.status = a.status;
            res.set_content(a.body, "text/plain");
        });
        bad.Start();
        // The night is declared after the server and is therefore destroyed before it, so the game
        // does not outlive the address it talks to.
        LeaderboardNight night(bad.Url());
        // A short client timeout stands for the slow server's 5 s.
        GameManager::instance->zelLeaderboard->timeoutMs = 300;
        // The timeout has to be shortened before the screen is opened and sends its first request.
        // The slow answer takes 1500 ms against 300 ms, so the client gives up long before it
        // arrives.
        night.DieWithScore(10.0f);
        night.OpenLeaderboard();
        ASSERT_TRUE(night.Until([](const json& v) { return v["retryShown"] == true; }))
            << night.View();
        EXPECT_EQ(night.View()["panel"], "loading");
        night.game.Run("back\nwait 0.6");
        EXPECT_EQ(night.game.Dump()["activeScene"], "Game");
    }
}
