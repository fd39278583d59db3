/*
 * Runs GameManager's login and leaderboard flow against the real leaderboard service on a local
 * HTTP server. A request goes from the profile through the shared HTTP client to the server
 * thread, which notes its class and lets a script or the service answer. The answer is picked up
 * while frames run, and the profile then calls the registered scene controller, which records the
 * call. LoginWorld joins these parts, and tests wait for a recorded call, a request or a log line
 * before they check the whole sequence.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "FormBody.h"
#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "online/GetLeaderboard.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"
#include "online/http/HttpPolling.h"
#include "scenes/base/BaseSceneController.h"
#include "tests/online/LeaderboardTestSupport.h"
#include "tests/support/PlayerWorld.h"

using namespace std::chrono;
using host::Prefs;

namespace {

// The id the profile reports for the device and also the key under which tests seed the server's
// store.
constexpr const char* kAccount = "device-1";

// Every callback the profile made, as "<controller>:<callback>", and the boards shown.
struct SceneCalls {
    std::vector<std::string> lines;
    std::vector<zel::LeaderboardResult> boards;
};

// Writes down the callbacks it receives and does nothing else. Note goes through calls, so label
// and calls must be set before the first callback, which AddController does.
class RecordingController : public BaseSceneController {
  public:
    std::string label;
    SceneCalls* calls = nullptr;

    void Login() override { Note("Login"); }
    void LoginSuccessful() override { Note("LoginSuccessful"); }
    void SetNamePrompt() override { Note("SetNamePrompt"); }
    void WrongName() override { Note("WrongName"); }
    void UpdateHighScoreResponse(std::int64_t) override { Note("UpdateHighScoreResponse"); }
    void GetLeaderboardDataResponse(const zel::LeaderboardResult& result) override {
        Note("Board");
        calls->boards.push_back(result);
    }
    void LoginError() override { Note("LoginError"); }

  protected:
    // Empty, so no start work of the base class runs in these tests.
    void OnStart() override {}

  private:
    void Note(const std::string& callback) { calls->lines.push_back(label + ":" + callback); }
};

// Collects the log lines written while it is attached.
class LogLines : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string> lines;

  protected:
    // Takes the bare message without time or level, so tests can compare whole lines. The payload
    // is a view with a length and no promised terminator, hence the copy by pointer and size. The
    // base sink holds its mutex during this call.
    void sink_it_(const spdlog::details::log_msg& message) override {
        lines.emplace_back(message.payload.data(), message.payload.size());
    }
    void flush_() override {}
};

// The process id keeps test programs running side by side apart, and the counter separates the
// worlds within one program. A file left by an earlier process with the same id is removed.
std::string TempDatabase() {
    static int counter = 0;
    auto path =
        std::filesystem::path(testing::TempDir()) /
        ("login-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sqlite3");
    std::filesystem::remove(path);
    return path.string();
}

// Unwraps the form body, then the packet, then the message, and gives "?" if one of the steps
// yields nothing. The first request of a login comes out as "GetPlayer".
std::string RequestClass(const std::string& body) {
    auto text = FormBody::Decode(body);
    auto packet = text ? zel::Packet::FromData(*text) : nullptr;
    auto message = packet ? packet->GetMessage() : nullptr;
    return message ? message->ShortClassName() : "?";
}

// The real leaderboard logic behind HTTP. A script may answer a request class itself (return
// true), for failures and held answers; the server thread records each request's class.
// The database file and what SQLite keeps beside it, removed once the store has closed.
struct TempDatabaseFiles {
    std::string path = TempDatabase();
    // The empty suffix stands for the database itself. Removing a file that does not exist is not
    // an error, so it does not matter which of the side files SQLite left.
    ~TempDatabaseFiles() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix);
    }
};

struct LeaderboardServer {
    TempDatabaseFiles files;  // first, so that it goes last
    std::string path = files.path;
    std::unique_ptr<LeaderboardStore> store = LeaderboardStore::Open(path, {});
    // The service refers to the store, which is therefore declared before it. Its clock stands
    // still at noon on a fixed day, so the daily board cannot roll over while a test runs.
    LeaderboardService service{*store, LeaderboardRules(),
                               [] { return sys_days(year(2026) / 1 / 1) + hours(12); }};
    // Called on the server thread. When it is empty or returns false, the service answers. When it
    // returns true, it must have filled in the response itself.
    std::function<bool(const std::string&, httplib::Response&)> script;
    online_test::LocalServer local;

    LeaderboardServer() {
        // The shared client keeps connections open across tests; one request per connection
        // lets the server stop at once.
        local.server.set_keep_alive_max_count(1);
        local.server.Post("/zelleaderboard",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              const std::string kind = RequestClass(req.body);
                              {
                                  // The class is recorded before the answer is made, so a test can
                                  // see that a request has arrived while its answer is still held
                                  // back. The lock is released before the script runs, otherwise a
                                  // held answer would also block Requests().
                                  std::lock_guard lock(mutex);
                                  requests.push_back(kind);
                              }
                              if (!script || !script(kind, res))
                                  res.set_content(service.Answer(req.body), "text/plain");
                          });
        local.Start();
    }

    // Returns a copy made under the lock, since the server thread may be adding to the list.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Asks the service directly, so this query does not turn up in Requests(). The cast to a
    // reference throws if the answer is of another type.
    zel::LeaderboardResult BoardOf(const std::string& account) {
        auto answer = service.Handle(zel::GetLeaderboard(account, "Umbra"));
        return dynamic_cast<zel::LeaderboardResult&>(*answer);
    }

  private:
    std::mutex mutex;
    std::vector<std::string> requests;
};

// A profile and a leaderboard scene controller, the frames polling the shared HTTP client.
struct LoginWorld {
    // Declared before player, so the server is still there while the engine is torn down.
    LeaderboardServer server;
    PlayerWorld player;
    SceneCalls calls;
    GameManager* profile = nullptr;
    std::shared_ptr<LogLines> log = std::make_shared<LogLines>();

    LoginWorld() {
        // The default logger is shared by the whole program, which is why the destructor takes
        // this sink out again.
        spdlog::default_logger()->sinks().push_back(log);
        HttpPolling::Attach(player.engine());
        // The address and the device id are set inside the scene builder, before the two frames
        // below run, so the profile has them from its first frame.
        player.world.LoadScene("Leaderboard", [this](host::Engine& engine, host::Scene&) {
            profile = &engine.CreateObject("GameManager").AddComponent<GameManager>();
            profile->zelLeaderboardURL = server.local.Url();
            // A fixed id in place of the machine's own lets tests seed the store for this account
            // beforehand.
            profile->deviceUniqueIdentifier = [] { return std::string(kAccount); };
            AddController(engine, "A");
        });
        player.world.Frames(2);
    }
    ~LoginWorld() {
        // Removes only this world's sink. The cast gives the pointer the element type of the list,
        // so that the two can be compared.
        std::erase(spdlog::default_logger()->sinks(),
                   std::static_pointer_cast<spdlog::sinks::sink>(log));
    }

    // Controllers share one SceneCalls, so the order of calls is kept even across two scenes, and
    // the label tells who received each one.
    void AddController(host::Engine& engine, const std::string& label) {
        auto& controller =
            engine.CreateObject("Controller" + label).AddComponent<RecordingController>();
        controller.label = label;
        controller.calls = &calls;
    }

    // Frames paced in real time until `done` holds; false after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        auto deadline = steady_clock::now() + seconds(10);
        while (!done()) {
            if (steady_clock::now() > deadline)
                return false;
            player.world.Frames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
        return true;
    }
    // Looks for the line anywhere in the record, not only at the end. An earlier identical call
    // would satisfy it too.
    bool RunUntilCalled(const std::string& line) {
        return RunUntil([&] {
            return std::find(calls.lines.begin(), calls.lines.end(), line) != calls.lines.end();
        });
    }
    // Lets any further exchange finish, so a test sees every call the flow was going to make.
    void Settle() {
        player.world.Frames(1);
        RunUntil([] { return HttpClient::Shared().InFlight() == 0; });
        player.world.Frames(2);
    }
    // The login is a coroutine on the profile, so it moves on only as frames run.
    void Login() { profile->StartCoroutine(profile->Login()); }
    bool Logged(const std::string& line) const {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
};

using Lines = std::vector<std::string>;

TEST(GameManagerLogin, ANewAccountIsAskedForANameThenLogsInAndSeesTheBoard) {
    LoginWorld w;
    EXPECT_EQ(w.profile->GetAccountID(), kAccount);
    w.Login();
    ASSERT_TRUE(w.RunUntilCalled("A:SetNamePrompt")) << testing::PrintToString(w.calls.lines);
    EXPECT_FALSE(w.profile->loggedIn);
    // Until a name is chosen, the profile goes by "Guest".
    EXPECT_EQ(w.profile->GetPlayerName(), "Guest");

    w.profile->CreatePlayer("Ann");
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_PLAYERNAME), "Ann");  // before any answer
    ASSERT_TRUE(w.RunUntilCalled("A:Board")) << testing::PrintToString(w.calls.lines);
    w.Settle();
    // The whole list is compared, so an extra or repeated callback fails as well. Creating the
    // player counts as logging in, and no second GetPlayer is sent.
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login", "A:SetNamePrompt", "A:LoginSuccessful", "A:Board"}));
    EXPECT_EQ(w.server.Requests(), (Lines{"GetPlayer", "CreatePlayer", "GetLeaderboard"}));
    EXPECT_TRUE(w.profile->loggedIn);
    EXPECT_EQ(w.profile->GetPlayerName(), "Ann");
    ASSERT_EQ(w.calls.boards.size(), 1u);
    EXPECT_EQ(w.calls.boards[0].leaderboard.value().at(0).playerName, "Ann");
}

TEST(GameManagerLogin, ANamedAccountLogsInWithTheServersName) {
    LoginWorld w;
    // Written straight into the store, so the account has a name before the login and no request
    // is recorded for it.
    w.server.store->SetPlayerName(kAccount, "Mira", "mira");
    w.Login();
    ASSERT_TRUE(w.RunUntilCalled("A:Board")) << testing::PrintToString(w.calls.lines);
    w.Settle();
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login", "A:LoginSuccessful", "A:Board"}));
    EXPECT_EQ(w.profile->GetPlayerName(), "Mira");
    EXPECT_TRUE(w.profile->loggedIn);
}

TEST(GameManagerLogin, TheBoardIsBroughtInLineWithTheDaysBestBeforeTheSceneSeesIt) {
    // Here localBest and serverScore are the two scores before the login, requests is the exact
    // traffic expected, and shownScore is the value both sides must end up with.
    struct Case {
        const char* name;
        std::int64_t localBest;
        std::int64_t serverScore;
        Lines requests;
        std::int64_t shownScore;
    };
    // With equal scores there is nothing to bring in line, so no UpdateHighScore follows.
    const Lines login{"GetPlayer", "GetLeaderboard"};
    const Lines loginAndUpdate{"GetPlayer", "GetLeaderboard", "UpdateHighScore"};
    const Case cases[] = {
        {"local best ahead", 300, 250, loginAndUpdate, 300},
        {"new day, server ahead", 0, 500, loginAndUpdate, 500},
        {"equal", 400, 400, login, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginWorld w;
        w.server.store->SetPlayerName(kAccount, "Mira", "mira");
        // Handled by the service directly, so this update is not among the recorded requests.
        w.server.service.Handle(zel::UpdateHighScore(kAccount, "Umbra", c.serverScore));
        w.profile->SetDailyHighScore(c.localBest);
        w.Login();
        ASSERT_TRUE(w.RunUntilCalled("A:Board")) << testing::PrintToString(w.calls.lines);
        w.Settle();
        EXPECT_EQ(w.server.Requests(), c.requests);
        ASSERT_EQ(w.calls.boards.size(), 1u);
        // The board, the server, the stored best and the field must all agree. With 300 locally
        // and 250 on the server all four become 300; with 0 and 500 they become 500.
        EXPECT_EQ(w.calls.boards[0].playerScore, c.shownScore);
        EXPECT_EQ(w.server.BoardOf(kAccount).playerScore, c.shownScore);
        EXPECT_EQ(w.profile->GetDailyHighScore(), c.shownScore);
        EXPECT_EQ(w.profile->dailyHighScore, c.shownScore);
    }
}

TEST(GameManagerLogin, AFailedLoginFallsBackToTheStoredNameAndTheDaysBest) {
    LoginWorld w;
    Prefs::SetString(PrefKeys::PREF_KEY_PLAYERNAME, "Bob");
    w.profile->SetDailyHighScore(120);
    // Only the field is cleared. The 120 expected below can then come only from the stored best,
    // which shows that the fallback reads it again.
    w.profile->dailyHighScore = 0;
    // Every request fails with status 500, so the login stops at its first step.
    w.server.script = [](const std::string&, httplib::Response& res) {
        res.status = 500;
        return true;
    };
    w.Login();
    ASSERT_TRUE(w.RunUntilCalled("A:LoginError")) << testing::PrintToString(w.calls.lines);
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login", "A:LoginError"}));
    EXPECT_EQ(w.profile->GetPlayerName(), "Bob");
    EXPECT_EQ(w.profile->dailyHighScore, 120);
    EXPECT_FALSE(w.profile->loggedIn);
    EXPECT_TRUE(w.Logged("GetPlayer Http error"));
}

TEST(GameManagerLogin, FailuresAfterTheLoginAreOnlyLogged) {
    LoginWorld w;
    w.server.store->SetPlayerName(kAccount, "Mira", "mira");
    w.server.script = [](const std::string& kind, httplib::Response& res) {
        // Lets the real service answer the login, while every later request fails.
        if (kind == "GetPlayer")
            return false;
        res.status = 500;
        return true;
    };
    w.Login();
    // A failure at this stage makes no callback, so the log line is the only sign to wait for.
    ASSERT_TRUE(w.RunUntil([&] { return w.Logged("GetLeaderboard Http error"); }));
    w.profile->UpdateLeaderboardHighScore(70);
    ASSERT_TRUE(w.RunUntil([&] { return w.Logged("UpdateHighScore Http error"); }));
    w.Settle();
    // Neither a board nor a LoginError: once logged in, the player is not told of these failures.
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login", "A:LoginSuccessful"}));
    EXPECT_EQ(w.profile->GetDailyHighScore(), 70);  // the local best is kept all the same
}

TEST(GameManagerLogin, TheNameStepRefusesOnlyAnEmptyName) {
    struct Case {
        std::optional<std::string> name;
        bool sent;
    };
    // An absent and an empty name are refused before anything is sent. A single space counts as a
    // name, since only emptiness is checked.
    const Case cases[] = {{std::nullopt, false}, {"", false}, {" ", true}, {"Ann", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("<absent>"));
        LoginWorld w;
        // The server refuses the name, so the flow ends at the prompt either way.
        w.server.script = [](const std::string&, httplib::Response& res) {
            // A PlayerResult that reports failure, so a name that was sent leads back to the
            // prompt and not to a login.
            res.set_content(zel::Packet(zel::PlayerResult(false, std::nullopt, "No.")).ToData(),
                            "text/plain");
            return true;
        };
        EXPECT_EQ(GameManager::IsValidName(c.name), c.sent);
        w.profile->CreatePlayer(c.name);
        // A refused name sends no request, so there is no answer to wait for, and Settle alone
        // shows that none follows.
        if (c.sent) {
            ASSERT_TRUE(w.RunUntilCalled("A:SetNamePrompt"));
        }
        w.Settle();
        // The name in memory takes the given value even when it is refused, with an absent one
        // read as empty. Only a name that was sent is also written to prefs, as the HasKey check
        // shows.
        EXPECT_EQ(w.profile->GetPlayerName(), c.name.value_or(""));
        EXPECT_EQ(w.server.Requests(), c.sent ? Lines{"CreatePlayer"} : Lines{});
        EXPECT_EQ(w.calls.lines, (Lines{c.sent ? "A:SetNamePrompt" : "A:WrongName"}));
        EXPECT_EQ(Prefs::HasKey(PrefKeys::PREF_KEY_PLAYERNAME), c.sent);
        if (c.sent) {
            EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_PLAYERNAME), *c.name);
        }
    }
}

TEST(GameManagerLogin, OtherAnswersAreLoggedAndReachNoScene) {
    LoginWorld w;
    std::string answer = zel::Packet(zel::StringMessage("busy")).ToData();
    // Holds answer by reference, so assigning a new text below changes what the server sends next.
    // That happens only after the first reply has been logged, when no request is being answered.
    w.server.script = [&answer](const std::string&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
        return true;
    };
    w.profile->GetLeaderboardData();
    ASSERT_TRUE(w.RunUntil([&] { return w.Logged("StringMessage : busy"); }));
    // A request class sent as an answer: the packet decodes properly, but the profile does not
    // handle it as a result and logs its full name.
    answer = zel::Packet(zel::UpdateHighScore("x", "Umbra", 1)).ToData();
    w.profile->GetLeaderboardData();
    ASSERT_TRUE(w.RunUntil([&] {
        return w.Logged(std::string("Unknown result type : ") +
                        std::string(zel::UpdateHighScore::fullName));
    }));
    w.Settle();
    EXPECT_TRUE(w.calls.lines.empty()) << testing::PrintToString(w.calls.lines);
}

TEST(GameManagerLogin, AnAnswerGoesToTheControllerRegisteredWhenItArrives) {
    LoginWorld w;
    // Atomic because the test thread sets it while the server thread polls it.
    std::atomic<bool> release{false};
    w.server.script = [&release](const std::string&, httplib::Response&) {
        // Holds the answer until release is set, but for no more than 1000 waits of 5 ms, about 5
        // s, so a failing test cannot block the server for good.
        for (int i = 0; i < 1000 && !release; ++i)
            std::this_thread::sleep_for(milliseconds(5));
        return false;
    };
    w.Login();
    // A recorded request means that the server has it and is holding the answer back.
    ASSERT_TRUE(w.RunUntil([&] { return !w.server.Requests().empty(); }));
    // The scene that asked closes and another one starts before the answer is in.
    w.player.world.LoadScene(
        "Next", [&w](host::Engine& engine, host::Scene&) { w.AddController(engine, "B"); });
    // Lets the old controller go and B register before the answer is released.
    w.player.world.Frames(2);
    release = true;
    ASSERT_TRUE(w.RunUntilCalled("B:SetNamePrompt")) << testing::PrintToString(w.calls.lines);
    // The login began under A, but its answer reaches B alone, because the controller is looked up
    // when the answer arrives. The account has no name yet, hence the prompt.
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login", "B:SetNamePrompt"}));

    // With no controller registered the flow goes on and tells nobody.
    w.player.world.LoadScene("Empty", [](host::Engine&, host::Scene&) {});
    w.player.world.Frames(2);
    EXPECT_EQ(w.profile->sceneController.Get(), nullptr);
    w.server.script = nullptr;
    w.profile->CreatePlayer("Ann");
    // The GetPlayer from before plus CreatePlayer and GetLeaderboard make three, so the flow ran
    // to its end with no scene listening.
    ASSERT_TRUE(w.RunUntil([&] { return w.server.Requests().size() == 3; }));
    w.Settle();
    EXPECT_TRUE(w.profile->loggedIn);
    // Still the two lines from before; nothing was recorded after the controller had gone.
    EXPECT_EQ(w.calls.lines.size(), 2u);
}

TEST(GameManagerLogin, TheProfileGoingAwayMidExchangeDropsTheAnswer) {
    LoginWorld w;
    std::atomic<bool> release{false};
    w.server.script = [&release](const std::string&, httplib::Response&) {
        for (int i = 0; i < 1000 && !release; ++i)
            std::this_thread::sleep_for(milliseconds(5));
        return false;
    };
    w.Login();
    ASSERT_TRUE(w.RunUntil([&] { return !w.server.Requests().empty(); }));
    // Destroys the profile while its request is held on the server. The frame that follows carries
    // this out, after which the instance tests false.
    w.player.engine().Destroy(w.profile->gameObject());
    w.player.world.Frames(1);
    EXPECT_FALSE(GameManager::instance);
    release = true;
    // Waits for the released answer to come in, so the checks below would notice if it still
    // reached a controller.
    w.Settle();
    EXPECT_EQ(w.calls.lines, (Lines{"A:Login"}));
    // The exchange must be finished and cleared from the shared client even though nobody is left
    // to take the answer.
    EXPECT_EQ(HttpClient::Shared().InFlight(), 0u);
}

}  // namespace
