// Durability of answered writes: the built server is killed with SIGKILL in the middle of a
// load of writes, started again on the same database, and asked for every write it answered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "TestDatabase.h"
#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/UpdateHighScore.h"
#include "online/http/ZelLeaderboard.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the server
// inherits the test's environment.
extern char** environ;

namespace {

const std::string serverBinary = std::string(UMBRA_BINARY_DIR) + "/tools/umbra-leaderboard-server";

// Binds to port 0, reads back the number the system chose and closes the socket so the server can
// take it. Knowing the number beforehand lets a restarted server use the same one.
int FreePort() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// One run of the server executable on a database, its output in a log file. All the load
// comes from one address, so the limits per address are lifted.
class ServerProcess {
  public:
    ServerProcess(const std::string& database, const std::string& secret, int port,
                  const std::string& log)
        : port(port) {
        std::string listen = "127.0.0.1:" + std::to_string(port);
        std::vector<std::string> args = {serverBinary, "--listen",
                                         listen,       "--db",
                                         database,     "--secret-file",
                                         secret,       "--max-connections-per-address",
                                         "1000",       "--writes-per-minute",
                                         "0"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged and alive until
        // posix_spawn has returned. The list has to end with a null pointer.
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // O_APPEND lets a second run on the same log add to the first one's output instead of
        // overwriting it.
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        // The actions run in the order added: standard output is opened on the log first, and only
        // then can standard error be made a copy of it.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        int spawned =
            posix_spawn(&pid, serverBinary.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // posix_spawn returns the error number itself. A server that starts and exits at once is
        // noticed later, by WaitUntilServing.
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + serverBinary);
        }
    }
    ~ServerProcess() {
        // A pid of -1 means the child has already been waited for. Without this check kill would
        // get -1, which addresses every process the test may signal.
        if (pid > 0) {
            Signal(SIGTERM);
        }
    }

    // True once it answers; false when it exited or never came up.
    bool WaitUntilServing() {
        // 600 tries with 50 ms between them allow about 30 seconds for the start.
        for (int attempt = 0; attempt < 600; ++attempt) {
            // With WNOHANG the call returns 0 while the child runs and its pid once it has exited.
            // The child is then reaped, so pid is cleared to keep the destructor from signalling
            // it.
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            httplib::Client probe("127.0.0.1", port);
            // Any HTTP response counts, an error status included, because only a failed exchange
            // makes the result false.
            if (probe.Get("/")) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The exit status, or -signal when a signal ended it.
    int Signal(int signal) {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        // A server that ends in good order on SIGTERM gives 0, while one ended by SIGKILL, signal
        // 9, gives -9.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

  private:
    int port;
    pid_t pid = -1;
};

// The answer's message, or nothing when there was no proper answer.
std::unique_ptr<zel::Message> Exchange(httplib::Client& client, const zel::Message& request) {
    auto result =
        client.Post("/zelleaderboard", ZelLeaderboard::FormEncode(zel::Packet(request).ToData()),
                    "application/x-www-form-urlencoded");
    if (!result || result->status != 200) {
        return nullptr;
    }
    try {
        auto packet = zel::Packet::FromData(result->body);
        // A wrong checksum and a body that cannot be parsed both count as no answer. Exceptions
        // must not leave this function, since one escaping a LoadDriver thread would end the whole
        // test program.
        return packet && packet->IsCheckSumValid() ? packet->GetMessage() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Gives null both for a missing message and for one of another type, so callers need a single
// check. The pointer is borrowed: the unique_ptr must be kept in a variable for as long as it is
// used.
template <class T>
const T* As(const std::unique_ptr<zel::Message>& message) {
    return dynamic_cast<const T*>(message.get());
}

// Writes a score (and now and then a name) for a new account each time, and notes what the
// server answered as done.
class LoadDriver {
  public:
    // One answered write, of a name or of a score. The account at k = 8 leaves two entries, {-1,
    // named} for its name and {9, not named} for its score.
    struct Acknowledged {
        std::string accountID;
        std::int64_t score;
        bool named;
    };

    LoadDriver(int port, int connections) {
        for (int t = 0; t < connections; ++t) {
            threads.emplace_back([this, port, t] { Drive(port, t); });
        }
    }
    ~LoadDriver() { Join(); }

    // May be called twice, as happens when the destructor follows an explicit call: threads
    // already joined are skipped. A thread looks at stopping only between accounts, so it first
    // finishes the one it is on.
    void Join() {
        stopping = true;
        for (auto& thread : threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return acknowledged.size();
    }
    std::vector<Acknowledged> Acknowledgements() {
        std::lock_guard lock(mutex);
        return acknowledged;
    }

  private:
    void Drive(int port, int thread) {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);  // headers and body go out in two writes
        client.set_read_timeout(10, 0);
        for (int k = 0; !stopping; ++k) {
            // The thread and the counter together make each account unique, so it gets one score
            // at most and no later write can hide a lost one.
            std::string account = "crash-" + std::to_string(thread) + "-" + std::to_string(k);
            bool named = k % 8 == 0;
            if (named) {
                auto answer = Exchange(client, zel::CreatePlayer(account, "P" + account));
                auto* result = As<zel::PlayerResult>(answer);
                if (!result || !result->success) {
                    return;  // the server is gone
                }
                // Noted only after the answer is in. A write stored but not answered before the
                // kill is left out, so the list claims no more than the server promised.
                Note({account, -1, true});
            }
            std::int64_t score = k + 1;
            auto answer = Exchange(client, zel::UpdateHighScore(account, "Umbra", score));
            auto* result = As<zel::LeaderboardResult>(answer);
            // The answer must show the score just sent; anything else ends this thread's load
            // without noting the write.
            if (!result || result->playerScore != score) {
                return;
            }
            Note({account, score, false});
        }
    }
    void Note(Acknowledged write) {
        std::lock_guard lock(mutex);
        acknowledged.push_back(std::move(write));
    }

    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<Acknowledged> acknowledged;
    std::vector<std::thread> threads;
};

std::string ReadLog(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test gets its own database for the backend under test, and the process id in the file names
// keeps test programs running side by side apart.
class LeaderboardServerCrashTest : public testing::TestWithParam<Backend> {
  protected:
    TestDatabase database{GetParam()};
    std::string log =
        testing::TempDir() + "leaderboard-crash-" + std::to_string(::getpid()) + ".log";
    std::string secret =
        testing::TempDir() + "leaderboard-crash-" + std::to_string(::getpid()) + ".secret";
    void TearDown() override {
        // The servers are locals of the test body and have been stopped by now, so the log is
        // complete. It has to be printed before it is removed.
        if (HasFailure()) {
            std::cerr << "server log:\n" << ReadLog(log);
        }
        std::filesystem::remove(log);
        std::filesystem::remove(secret);
    }
};

TEST_P(LeaderboardServerCrashTest, EveryAnsweredWriteSurvivesAKill) {
    constexpr std::size_t writesBeforeTheKill = 2000;
    int port = FreePort();
    std::vector<LoadDriver::Acknowledged> acknowledged;
    {
        ServerProcess server(database.Address(), secret, port, log);
        ASSERT_TRUE(server.WaitUntilServing());
        LoadDriver driver(port, 16);
        // Waits in steps of 10 ms, for about two minutes at most; the assertion below tells a
        // reached count from a wait that ran out.
        for (int wait = 0; driver.Count() < writesBeforeTheKill && wait < 12000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(driver.Count(), writesBeforeTheKill);
        EXPECT_EQ(server.Signal(SIGKILL), -SIGKILL);  // while the driver keeps writing
        // With the server gone the exchanges fail and the threads return. Copying the list after
        // they are joined also catches answers that arrived just before the kill but were noted
        // after it.
        driver.Join();
        acknowledged = driver.Acknowledgements();
    }

    // Same database, secret file and port as the killed run, so whatever it finds must have been
    // stored before the kill.
    ServerProcess restarted(database.Address(), secret, port, log);
    ASSERT_TRUE(restarted.WaitUntilServing());
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // headers and body go out in two writes
    std::size_t missing = 0;
    for (const auto& write : acknowledged) {
        if (write.named) {
            auto answer = Exchange(client, zel::GetPlayer(write.accountID));
            auto* player = As<zel::PlayerResult>(answer);
            // Adds 1 when there is no proper answer or the name differs; the driver built each
            // name as "P" plus the account.
            missing += !player || player->playerName != "P" + write.accountID;
        } else {
            auto answer = Exchange(client, zel::GetLeaderboard(write.accountID, "Umbra"));
            auto* board = As<zel::LeaderboardResult>(answer);
            // The account has had one score only, so its best must be exactly that one.
            missing += !board || board->playerBestScore != write.score;
        }
    }
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " answered writes";
    RecordProperty("answered_writes", static_cast<int>(acknowledged.size()));
    std::cout << acknowledged.size() << " answered writes before the kill, " << missing
              << " missing after the restart\n";
    EXPECT_EQ(restarted.Signal(SIGTERM), 0);
}

// Two servers on one PostgreSQL database: the one written to is killed, and the other, whose
// board of the day was in memory all along, shows every write the killed one answered.
TEST(LeaderboardServerPairCrashTest, TheOtherServerShowsEveryAnsweredWriteOfAKilledOne) {
    TestDatabase database(Backend::Postgres);
    std::string base = testing::TempDir() + "leaderboard-pair-" + std::to_string(::getpid());
    int writtenPort = FreePort(), otherPort = FreePort();
    ServerProcess other(database.Address(), base + ".secret", otherPort, base + "-other.log");
    ASSERT_TRUE(other.WaitUntilServing());
    httplib::Client reader("127.0.0.1", otherPort);
    reader.set_keep_alive(true);
    reader.set_tcp_nodelay(true);
    // Because the board is in memory before the first write, later scores can only appear on it by
    // reaching this running server.
    auto first = Exchange(reader, zel::GetLeaderboard("x", "Umbra"));  // loads the day's board
    ASSERT_TRUE(As<zel::LeaderboardResult>(first));

    std::vector<LoadDriver::Acknowledged> acknowledged;
    {
        ServerProcess written(database.Address(), base + ".secret", writtenPort,
                              base + "-written.log");
        ASSERT_TRUE(written.WaitUntilServing());
        LoadDriver driver(writtenPort, 16);
        for (int wait = 0; driver.Count() < 1000 && wait < 12000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(driver.Count(), 1000u);
        EXPECT_EQ(written.Signal(SIGKILL), -SIGKILL);
        driver.Join();
        acknowledged = driver.Acknowledgements();
    }
    std::size_t missing = 0;
    for (const auto& write : acknowledged) {
        // Asks the server anew on each call, for the name or for the score together with a rank
        // above 0, which shows the account really stands on the board.
        auto shown = [&] {
            if (write.named) {
                auto answer = Exchange(reader, zel::GetPlayer(write.accountID));
                auto* player = As<zel::PlayerResult>(answer);
                return player && player->playerName == "P" + write.accountID;
            }
            auto answer = Exchange(reader, zel::GetLeaderboard(write.accountID, "Umbra"));
            auto* board = As<zel::LeaderboardResult>(answer);
            return board && board->playerScore == write.score && board->playerRank > 0;
        };
        bool seen = shown();
        // A write may reach this server a little after it was answered by the other, so each gets
        // 200 more looks 10 ms apart, about two seconds, before it counts as missing.
        for (int retry = 0; !seen && retry < 200; ++retry) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            seen = shown();
        }
        missing += !seen;
    }
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " answered writes";
    // Stopping the server before the logs are read makes sure its last lines are in them.
    EXPECT_EQ(other.Signal(SIGTERM), 0);
    if (HasFailure()) {
        std::cerr << "server logs:\n"
                  << ReadLog(base + "-written.log") << ReadLog(base + "-other.log");
    }
    for (const char* suffix : {".secret", "-other.log", "-written.log"})
        std::filesystem::remove(base + suffix);
}

// Runs the kill test once on SQLite and once on PostgreSQL; the pair test stands outside because
// it needs a database that two servers share.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardServerCrashTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
