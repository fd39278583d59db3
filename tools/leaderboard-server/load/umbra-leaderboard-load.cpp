// umbra-leaderboard-load: what the load test needs around wrk. `bodies` writes form-encoded
// request bodies, one a line, for the wrk script beside this file; `seed` fills today's board of
// a running server with named players through its own protocol, so any server version can be
// measured on the same day of 100,000 players; `flood` times ordinary requests from one
// address while another holds idle and slow connections; `attack` tries what a stranger could do
// with the ids on a board; `hostile-board` stands in for a server that sends far too many rows.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/types.h>

#include <ctime>

#include "FormBody.h"
#include "LeaderboardStore.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"
#include "online/http/ZelLeaderboard.h"

namespace {

constexpr const char* kGame = "Umbra";
constexpr const char* kPath = "/zelleaderboard";
constexpr std::int64_t kHighestScore = 230000;

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: umbra-leaderboard-load bodies update COUNT ACCOUNTS\n"
        "       umbra-leaderboard-load bodies board COUNT PLAYERS\n"
        "       umbra-leaderboard-load seed HOST:PORT PLAYERS [CONNECTIONS]\n"
        "       umbra-leaderboard-load flood PORT IDLE SLOW SECONDS\n"
        "       umbra-leaderboard-load games HOST:PORT COUNT\n"
        "       umbra-leaderboard-load attack HOST:PORT\n"
        "       umbra-leaderboard-load hostile-board PORT ROWS\n"
        "       umbra-leaderboard-load seed-sql DATABASE PLAYERS\n"
        "       umbra-leaderboard-load forget-summary DATABASE\n"
        "       umbra-leaderboard-load freshness PORT,PORT[,...] COUNT\n"
        "       umbra-leaderboard-load rising PORT[,PORT...] COUNT CONNECTIONS\n"
        "       umbra-leaderboard-load kill-check PID WRITE_PORT READ_PORT\n"
        "  bodies update  UpdateHighScore of random accounts load-0 .. load-ACCOUNTS-1\n"
        "  bodies board   GetLeaderboard of random seeded players seed-0 .. seed-PLAYERS-1\n"
        "  seed           names PLAYERS players and gives each a score for today\n"
        "  flood          times requests from 127.0.0.2 alone, then beside IDLE sockets that\n"
        "                 never send and SLOW that send a byte a second, from 127.0.0.1\n"
        "  games          a score for each of COUNT games of distinct names\n"
        "  attack         a stranger tries to act for another player with the id in its row\n"
        "  hostile-board  a server whose every board has ROWS rows, for trying the game\n"
        "  seed-sql       the players of `seed` written straight into a server's database\n"
        "                 (SQLite file or postgresql:// address) with SQL, no server running\n"
        "  forget-summary the database's rank summary taken for one not kept, as in a database\n"
        "                 of an older server: the next server to open it builds it again\n"
        "  freshness      how long after one server answered a score another shows it\n"
        "  rising         UpdateHighScore of COUNT accounts never seen before, every one a new\n"
        "                 row, over CONNECTIONS spread across the ports; prints the rate\n"
        "  kill-check     writes to WRITE_PORT, kills PID (that server) with SIGKILL midway,\n"
        "                 then looks for every answered write on READ_PORT\n");
}

// The one place where requests are encoded: the message goes into a packet, and the packet's data
// is form-encoded. The bodies on standard output and those posted directly are therefore built
// alike.
std::string Body(const zel::Message& message) {
    return ZelLeaderboard::FormEncode(zel::Packet(message).ToData());
}

// Shared by seeding and by the board bodies, so that the board requests ask for players that
// exist. For that, the PLAYERS given to "bodies board" must not exceed the number seeded.
std::string SeedAccount(long index) {
    return "seed-" + std::to_string(index);
}

int WriteBodies(const std::string& kind, long count, long accounts) {
    std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<long> account(0, accounts - 1);
    std::uniform_int_distribution<std::int64_t> score(0, kHighestScore);
    for (long i = 0; i < count; ++i) {
        long index = account(random);
        if (kind == "update") {
            std::cout << Body(zel::UpdateHighScore("load-" + std::to_string(index), kGame,
                                                   score(random)))
                      << '\n';
        } else {
            std::cout << Body(zel::GetLeaderboard(SeedAccount(index), kGame)) << '\n';
        }
    }
    return std::cout ? 0 : 1;
}

bool Post(httplib::Client& client, const zel::Message& message) {
    auto result = client.Post(kPath, Body(message), "application/x-www-form-urlencoded");
    return result && result->status == 200;
}

// Each connection takes the next player until all are in; a failed exchange is retried once.
void SeedPlayers(const std::string& host, int port, long players, std::atomic<long>& next,
                 std::atomic<long>& failures) {
    httplib::Client client(host, port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // headers and body go out in two writes
    client.set_read_timeout(30, 0);
    std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::int64_t> score(0, kHighestScore);
    for (long index = next++; index < players; index = next++) {
        std::string account = SeedAccount(index);
        zel::CreatePlayer naming(account, "Seed " + std::to_string(index));
        zel::UpdateHighScore scoring(account, kGame, score(random));
        bool named = Post(client, naming) || Post(client, naming);
        bool scored = Post(client, scoring) || Post(client, scoring);
        if (!named || !scored) {
            ++failures;
        }
    }
}

// Returns the exit status: 0 when every player got in, 1 when some did not, 2 when the address has
// no colon.
int Seed(const std::string& address, long players, int connections) {
    auto colon = address.rfind(':');
    if (colon == std::string::npos) {
        PrintUsage();
        return 2;
    }
    std::string host = address.substr(0, colon);
    int port = std::stoi(address.substr(colon + 1));
    std::atomic<long> next{0};
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i) {
        // The threads borrow the counters and the host by reference, which holds because all of
        // them are joined before this function returns.
        threads.emplace_back([&] { SeedPlayers(host, port, players, next, failures); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    if (failures > 0) {
        std::fprintf(stderr, "seed: %ld of %ld players did not get in\n", failures.load(), players);
        return 1;
    }
    return 0;
}

// A socket on loopback from the address `from` (127.0.0.x), connected to `port`; -1 when that
// fails.
int Connect(int port, const char* from) {
    int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// A flooding connection from 127.0.0.1: an idle one never sends, a slow one sends a request
// one byte a second. Once the server has closed it, it connects again at the next tick.
class FloodClient {
  public:
    FloodClient(int port, bool slow) : port_(port), slow_(slow) {}
    ~FloodClient() { Close(); }
    FloodClient(const FloodClient&) = delete;
    FloodClient& operator=(const FloodClient&) = delete;

    void Tick() {
        if (descriptor_ >= 0 && ClosedByServer()) {
            Close();
        }
        if (descriptor_ < 0) {
            descriptor_ = Connect(port_, "127.0.0.1");
            sent_ = 0;
            ++connections;
        }
        if (descriptor_ >= 0 && slow_) {
            static const std::string kRequest =
                "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
            char byte = kRequest[sent_++ % kRequest.size()];
            if (::send(descriptor_, &byte, 1, MSG_NOSIGNAL) != 1) {
                Close();
            }
        }
    }

    long connections = 0;

  private:
    bool ClosedByServer() {
        char chunk[512];
        ssize_t read = ::recv(descriptor_, chunk, sizeof chunk, MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || read > 0;
    }
    void Close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = -1;
    }

    int port_;
    bool slow_;
    int descriptor_ = -1;
    std::size_t sent_ = 0;
};

struct Timings {
    std::vector<double> milliseconds;  // of the answered requests, sorted
    int busy = 0;                      // answered 503
    int failed = 0;                    // not answered within 30 s, or not with 200
};

// One request on a new connection from `from`: its status, 0 when there was none.
int Exchange(int port, const char* from, const std::string& body) {
    int descriptor = Connect(port, from);
    if (descriptor < 0) {
        return 0;
    }
    int yes = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    timeval limit{30, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string request = std::string("POST ") + kPath +
                          " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
                          "application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    std::string answer;
    if (::send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(request.size())) {
        char chunk[16384];
        ssize_t read;
        while ((read = ::recv(descriptor, chunk, sizeof chunk, 0)) > 0) {
            answer.append(chunk, static_cast<std::size_t>(read));
        }
    }
    ::close(descriptor);
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.find("\r\n\r\n") == std::string::npos) {
        return 0;
    }
    return std::atoi(answer.c_str() + 9);
}

// Ordinary GetLeaderboard exchanges from `from`, one after another, each on a new connection.
Timings TimeRequests(int port, const char* from, std::chrono::seconds duration) {
    Timings timings;
    std::string body = Body(zel::GetLeaderboard("flood-test", kGame));
    auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        auto start = std::chrono::steady_clock::now();
        int status = Exchange(port, from, body);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (status == 200) {
            timings.milliseconds.push_back(took.count());
        } else if (status == 503) {
            ++timings.busy;
        } else {
            ++timings.failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::sort(timings.milliseconds.begin(), timings.milliseconds.end());
    return timings;
}

void PrintTimes(const std::string& label, const Timings& timings) {
    const auto& times = timings.milliseconds;
    auto at = [&](double share) {
        return times.empty() ? 0.0
                             : times[static_cast<std::size_t>(share * double(times.size() - 1))];
    };
    std::printf("%-52s answered %zu  p50 %.2f ms  p99 %.2f ms  max %.2f ms  503 %d  failed %d\n",
                label.c_str(), times.size(), at(0.5), at(0.99), times.empty() ? 0.0 : times.back(),
                timings.busy, timings.failed);
}

// Requests from 127.0.0.2 alone, then beside `idle` sockets that never send and `slow` ones
// that send a byte a second, all from 127.0.0.1.
int Flood(int port, long idle, long slow, long seconds) {
    auto duration = std::chrono::seconds(seconds);
    PrintTimes("alone", TimeRequests(port, "127.0.0.2", duration));
    std::vector<std::unique_ptr<FloodClient>> flood;
    for (long i = 0; i < idle + slow; ++i) {
        flood.push_back(std::make_unique<FloodClient>(port, i >= idle));
    }
    std::atomic<bool> stopping{false};
    std::thread sender([&] {
        while (!stopping) {
            for (auto& client : flood) {
                client->Tick();
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));  // all of them connected
    auto times = TimeRequests(port, "127.0.0.2", duration);
    stopping = true;
    sender.join();
    long connections = 0;
    for (const auto& client : flood) {
        connections += client->connections;
    }
    PrintTimes("beside " + std::to_string(idle) + " idle and " + std::to_string(slow) +
                   " byte-a-second sockets",
               times);
    std::printf("(the flood opened %ld connections in all)\n", connections);
    return 0;
}

std::unique_ptr<zel::Message> Ask(httplib::Client& client, const zel::Message& message) {
    auto result = client.Post(kPath, Body(message), "application/x-www-form-urlencoded");
    if (!result || result->status != 200) {
        return nullptr;
    }
    auto packet = zel::Packet::FromData(result->body);
    return packet ? packet->GetMessage() : nullptr;
}

std::string Outcome(const std::unique_ptr<zel::Message>& answer) {
    if (!answer) {
        return "no answer";
    }
    if (auto* player = dynamic_cast<const zel::PlayerResult*>(answer.get())) {
        return player->success ? "done (named " + player->playerName.value_or("") + ")"
                               : "refused: " + player->reason.value_or("");
    }
    if (auto* board = dynamic_cast<const zel::LeaderboardResult*>(answer.get())) {
        return "done (score " + std::to_string(board->playerScore) + ")";
    }
    if (auto* text = dynamic_cast<const zel::StringMessage*>(answer.get())) {
        return "refused: " + text->message.value_or("");
    }
    return answer->ShortClassName();
}

// A stranger reads today's board and tries to act for the player above it with the id found
// in that player's row; prints what each step got and what the victim sees afterwards.
int Attack(const std::string& address) {
    auto colon = address.rfind(':');
    httplib::Client client(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
    client.set_tcp_nodelay(true);
    std::string suffix = std::to_string(std::random_device{}() % 100000);
    std::string victim = "victim-" + suffix, stranger = "stranger-" + suffix;
    std::string victimName = "Vera" + suffix;
    Ask(client, zel::CreatePlayer(victim, victimName));
    Ask(client, zel::UpdateHighScore(victim, kGame, 200000 + std::stoi(suffix)));
    Ask(client, zel::CreatePlayer(stranger, "Sam" + suffix));
    auto seen = Ask(client, zel::GetLeaderboard(stranger, kGame));
    auto* board = dynamic_cast<const zel::LeaderboardResult*>(seen.get());
    std::string read;
    for (const auto& row : board
                               ? board->leaderboard.value_or(std::vector<zel::LeaderboardPlayer>{})
                               : std::vector<zel::LeaderboardPlayer>{}) {
        if (row.playerName == victimName) {
            read = row.accountID.value_or("");
        }
    }
    std::printf("the victim's row carries the id %s (the victim's own id is %s)\n", read.c_str(),
                victim.c_str());
    std::printf("rename the victim:           %s\n",
                Outcome(Ask(client, zel::CreatePlayer(read, "Renamed" + suffix))).c_str());
    std::printf("take the victim's name:      %s\n",
                Outcome(Ask(client, zel::CreatePlayer(stranger, victimName))).c_str());
    std::printf(
        "push the victim's score:     %s\n",
        Outcome(Ask(client, zel::UpdateHighScore(read, kGame, 9223372036854775806))).c_str());
    std::printf("push it within range:        %s\n",
                Outcome(Ask(client, zel::UpdateHighScore(read, kGame, 99'999'999))).c_str());
    auto name = Ask(client, zel::GetPlayer(victim));
    auto own = Ask(client, zel::GetLeaderboard(victim, kGame));
    std::printf("the victim afterwards:       %s, %s\n", Outcome(name).c_str(),
                Outcome(own).c_str());
    return 0;
}

// Scores for `count` games of distinct names that no server is set up for, from one account
// over a few connections; prints how many were refused.
int UnknownGames(const std::string& address, long count) {
    auto colon = address.rfind(':');
    std::string host = address.substr(0, colon);
    int port = std::stoi(address.substr(colon + 1));
    std::atomic<long> next{0};
    std::atomic<long> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            httplib::Client client(host, port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (long i = next++; i < count; i = next++) {
                auto answer =
                    Ask(client, zel::UpdateHighScore("games", "game-" + std::to_string(i), 1));
                refused += !dynamic_cast<const zel::LeaderboardResult*>(answer.get());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::printf("%ld games, %ld refused\n", count, refused.load());
    return 0;
}

// A broken or hostile leaderboard server: every account is "Tester", and every board has
// `rows` rows.
int HostileBoard(int port, long rows) {
    std::vector<zel::LeaderboardPlayer> players;
    for (long i = 0; i < rows; ++i) {
        players.emplace_back("row-" + std::to_string(i), "Row " + std::to_string(i), rows - i);
    }
    const std::string boardAnswer =
        zel::Packet(zel::LeaderboardResult(players, 1, rows, rows)).ToData();
    const std::string playerAnswer =
        zel::Packet(zel::PlayerResult(true, "Tester", std::nullopt)).ToData();
    std::fprintf(stderr, "hostile board: %ld rows in %zu bytes, on port %d\n", rows,
                 boardAnswer.size(), port);
    httplib::Server server;
    server.Post(kPath, [&](const httplib::Request& request, httplib::Response& response) {
        auto text = FormBody::Decode(request.body);
        auto packet = text ? zel::Packet::FromData(*text) : nullptr;
        auto message = packet ? packet->GetMessage() : nullptr;
        bool asksPlayer = message && dynamic_cast<const zel::GetPlayer*>(message.get());
        response.set_content(asksPlayer ? playerAnswer : boardAnswer, "text/plain");
    });
    return server.listen("127.0.0.1", port) ? 0 : 1;
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
    return day;
}

// The seeded players as SQL writes them: names "Seed i", scores spread like `seed`'s, one
// submission each in order. The schema is the server's own, made by opening the store once.
// On SQLite the summary's triggers count the rows as they go in.
int SeedWithSql(const std::string& database, long players) {
    LeaderboardStore::Open(database, {1, false}).reset();
    const std::string count = std::to_string(players - 1), day = Today();
    if (LeaderboardStore::IsPostgresAddress(database)) {
        PostgresConnection db(database);
        db.Run(
            "INSERT INTO players SELECT 'seed-' || i, 'Seed ' || i, 'seed ' || i "
            "FROM generate_series(0, $1::int) i",
            {count});
        // The rank summary's row triggers are slow for a million rows in one statement (every
        // count row's versions pile up in its transaction), so the summary is left to the
        // server's first open, which builds it as it does for a database made before it.
        db.Execute("BEGIN; ALTER TABLE daily_scores DISABLE TRIGGER USER");
        db.Run(
            "INSERT INTO daily_scores SELECT $1, $2, 'seed-' || i, (random() * 230000)::bigint, "
            "i + 1 FROM generate_series(0, $3::int) i",
            {kGame, day, count});
        db.Execute(
            "ALTER TABLE daily_scores ENABLE TRIGGER USER; DELETE FROM schema_versions WHERE "
            "part = 'daily_score_counts'; COMMIT");
        db.Run(
            "INSERT INTO best_scores SELECT game, account_id, score FROM daily_scores "
            "WHERE game = $1 AND day = $2",
            {kGame, day});
        db.Run("SELECT setval('submission_order', $1::bigint)", {std::to_string(players + 1)});
        db.Execute("VACUUM ANALYZE");
        return 0;
    }
    SqliteConnection db(database, false);
    db.Execute("BEGIN");
    const std::string series =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < ?1) ";
    auto named = db.Prepare((series + "INSERT INTO players SELECT 'seed-' || i, 'Seed ' || i, "
                                      "'seed ' || i FROM n")
                                .c_str());
    named.Bind(1, std::int64_t{players - 1}).Step();
    auto scored = db.Prepare((series + "INSERT INTO daily_scores SELECT ?2, ?3, 'seed-' || i, "
                                       "abs(random()) % 230001, i + 1 FROM n")
                                 .c_str());
    scored.Bind(1, std::int64_t{players - 1}).Bind(2, std::string(kGame)).Bind(3, day).Step();
    auto best = db.Prepare(
        "INSERT INTO best_scores SELECT game, account_id, score FROM "
        "daily_scores WHERE game = ?1 AND day = ?2");
    best.Bind(1, std::string(kGame)).Bind(2, day).Step();
    db.Execute("COMMIT");
    return 0;
}

int ForgetSummary(const std::string& database) {
    const char* forget = "DELETE FROM schema_versions WHERE part = 'daily_score_counts'";
    if (LeaderboardStore::IsPostgresAddress(database)) {
        PostgresConnection(database).Execute(forget);
    } else {
        SqliteConnection(database, false).Execute(forget);
    }
    return 0;
}

std::vector<int> Ports(const std::string& list) {
    std::vector<int> ports;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = std::min(list.find(',', start), list.size());
        ports.push_back(std::stoi(list.substr(start, end - start)));
        start = end + 1;
    }
    return ports;
}

// Milliseconds from the answer of a score on one server until a board read on the next one
// shows it, read after read; a read that never shows it within 5 s counts as missed.
int Freshness(const std::vector<int>& ports, long count) {
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int port : ports) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
        clients.back()->set_keep_alive(true);
        clients.back()->set_tcp_nodelay(true);
    }
    const std::string run = std::to_string(std::random_device{}() % 1000000);
    Timings timings;
    for (long i = 0; i < count; ++i) {
        auto& writer = *clients[static_cast<std::size_t>(i) % clients.size()];
        auto& reader = *clients[static_cast<std::size_t>(i + 1) % clients.size()];
        std::string account = "fresh-" + run + "-" + std::to_string(i);
        std::int64_t score = 1 + i;
        auto written = Ask(writer, zel::UpdateHighScore(account, kGame, score));
        auto* result = dynamic_cast<const zel::LeaderboardResult*>(written.get());
        if (!result || result->playerScore != score) {
            ++timings.failed;
            continue;
        }
        auto answered = std::chrono::steady_clock::now();
        for (;;) {
            auto read = Ask(reader, zel::GetLeaderboard(account, kGame));
            auto* board = dynamic_cast<const zel::LeaderboardResult*>(read.get());
            std::chrono::duration<double, std::milli> since =
                std::chrono::steady_clock::now() - answered;
            if (board && board->playerScore == score) {
                timings.milliseconds.push_back(since.count());
                break;
            }
            if (since > std::chrono::seconds(5)) {
                ++timings.failed;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(timings.milliseconds.begin(), timings.milliseconds.end());
    PrintTimes("a score answered on one server, shown by the next", timings);
    return timings.failed == 0 ? 0 : 1;
}

// Answered writes (a new account each, every eighth named first) from 16 connections to the
// server on `writePort`; after 2,000 of them that server is killed. Every answered write must
// then show on the board and the name of the server on `readPort`, within 2 s each.
// Far past the kill: the victim was not the server on the write port.
constexpr std::size_t kMaxKillCheckWrites = 20000;

int KillCheck(pid_t victim, int writePort, int readPort) {
    struct Answered {
        std::string accountID;
        std::int64_t score;
        bool named;
    };
    std::mutex mutex;
    std::vector<Answered> answered;
    std::atomic<bool> killed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", writePort);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            for (int k = 0;; ++k) {
                std::string account = "kill-" + std::to_string(t) + "-" + std::to_string(k);
                bool named = k % 8 == 0;
                if (named) {
                    auto answer = Ask(client, zel::CreatePlayer(account, "K" + account));
                    auto* player = dynamic_cast<const zel::PlayerResult*>(answer.get());
                    if (!player || !player->success)
                        return;
                }
                auto answer = Ask(client, zel::UpdateHighScore(account, kGame, k + 1));
                auto* board = dynamic_cast<const zel::LeaderboardResult*>(answer.get());
                if (!board || board->playerScore != k + 1)
                    return;
                std::lock_guard lock(mutex);
                answered.push_back({account, k + 1, named});
                if (answered.size() == 2000 && !killed.exchange(true))
                    ::kill(victim, SIGKILL);
                if (answered.size() >= kMaxKillCheckWrites)
                    return;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    if (answered.size() >= kMaxKillCheckWrites) {
        std::printf("kill -9 of a server: it still answered %zu writes after it\n",
                    answered.size() - 2000);
        return 1;
    }
    httplib::Client reader("127.0.0.1", readPort);
    reader.set_keep_alive(true);
    reader.set_tcp_nodelay(true);
    long missing = 0;
    for (const Answered& write : answered) {
        bool shown = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!shown && std::chrono::steady_clock::now() < deadline) {
            auto board = Ask(reader, zel::GetLeaderboard(write.accountID, kGame));
            auto* result = dynamic_cast<const zel::LeaderboardResult*>(board.get());
            shown = result && result->playerScore == write.score &&
                    result->playerBestScore == write.score;
            if (shown && write.named) {
                auto player = Ask(reader, zel::GetPlayer(write.accountID));
                auto* named = dynamic_cast<const zel::PlayerResult*>(player.get());
                shown = named && named->playerName == "K" + write.accountID;
            }
        }
        missing += !shown;
    }
    std::printf("kill -9 of a server: %zu answered writes, %ld missing on another server\n",
                answered.size(), missing);
    return killed && missing == 0 ? 0 : 1;
}

// Each connection takes the next account until all are in, so that every score is a write.
int Rising(const std::vector<int>& ports, long count, int connections) {
    const std::string run = std::to_string(std::random_device{}() % 1000000);
    std::atomic<long> next{0};
    std::atomic<long> failures{0};
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i) {
        int port = ports[static_cast<std::size_t>(i) % ports.size()];
        threads.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937_64 random{std::random_device{}()};
            std::uniform_int_distribution<std::int64_t> score(0, kHighestScore);
            for (long index = next++; index < count; index = next++) {
                zel::UpdateHighScore scoring("rise-" + run + "-" + std::to_string(index), kGame,
                                             score(random));
                if (!Post(client, scoring))
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%ld new rows in %.2f s: %.0f/s, %ld failed\n", count, took.count(),
                static_cast<double>(count) / took.count(), failures.load());
    return failures == 0 ? 0 : 1;
}

// Gives nothing for zero, negative numbers, text without a number and values too large for long;
// stol throws for the last two. Callers can therefore rely on at least 1.
std::optional<long> Count(const char* text) {
    try {
        long value = std::stol(text);
        return value > 0 ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "bodies" && (args[1] == "update" || args[1] == "board")) {
        auto count = Count(argv[3]);
        auto accounts = Count(argv[4]);
        if (count && accounts) {
            return WriteBodies(args[1], *count, *accounts);
        }
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "seed") {
        auto players = Count(argv[3]);
        auto connections = args.size() == 4 ? Count(argv[4]) : std::optional<long>(32);
        if (players && connections) {
            return Seed(args[1], *players, static_cast<int>(*connections));
        }
    }
    if (args.size() == 3 && args[0] == "games") {
        if (auto count = Count(argv[3])) {
            return UnknownGames(args[1], *count);
        }
    }
    if (args.size() == 2 && args[0] == "attack") {
        return Attack(args[1]);
    }
    if (args.size() == 3 && args[0] == "hostile-board") {
        auto port = Count(argv[2]);
        auto rows = Count(argv[3]);
        if (port && rows) {
            return HostileBoard(static_cast<int>(*port), *rows);
        }
    }
    if (args.size() == 3 && args[0] == "seed-sql") {
        if (auto players = Count(argv[3])) {
            return SeedWithSql(args[1], *players);
        }
    }
    if (args.size() == 2 && args[0] == "forget-summary") {
        return ForgetSummary(args[1]);
    }
    if (args.size() == 3 && args[0] == "freshness") {
        if (auto count = Count(argv[3])) {
            return Freshness(Ports(args[1]), *count);
        }
    }
    if (args.size() == 4 && args[0] == "rising") {
        auto count = Count(argv[3]);
        auto connections = Count(argv[4]);
        auto ports = Ports(args[1]);
        if (count && connections && !ports.empty()) {
            return Rising(ports, *count, static_cast<int>(*connections));
        }
    }
    if (args.size() == 4 && args[0] == "kill-check") {
        auto pid = Count(argv[2]);
        auto writePort = Count(argv[3]);
        auto readPort = Count(argv[4]);
        if (pid && writePort && readPort) {
            return KillCheck(static_cast<pid_t>(*pid), static_cast<int>(*writePort),
                             static_cast<int>(*readPort));
        }
    }
    if (args.size() == 5 && args[0] == "flood") {
        auto port = Count(argv[2]);
        auto idle = Count(argv[3]);
        auto slow = Count(argv[4]);
        auto seconds = Count(argv[5]);
        if (port && idle && slow && seconds) {
            return Flood(static_cast<int>(*port), *idle, *slow, *seconds);
        }
    }
    PrintUsage();
    return 2;
}
