// umbra-leaderboard-load: what the load test needs around wrk. `bodies` writes form-encoded
// request bodies, one a line, for the wrk script beside this file; `seed` fills today's board of
// a running server with named players through its own protocol, so any server version can be
// measured on the same day of 100,000 players; `slow-clients` times ordinary requests while
// many clients each send one byte a second.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/Packet.h"
#include "online/UpdateHighScore.h"
#include "online/http/ZelLeaderboard.h"

namespace {

constexpr const char* game = "Umbra";
constexpr const char* path = "/zelleaderboard";
constexpr std::int64_t highestScore = 230000;

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: umbra-leaderboard-load bodies update COUNT ACCOUNTS\n"
        "       umbra-leaderboard-load bodies board COUNT PLAYERS\n"
        "       umbra-leaderboard-load seed HOST:PORT PLAYERS [CONNECTIONS]\n"
        "  bodies update  UpdateHighScore of random accounts load-0 .. load-ACCOUNTS-1\n"
        "  bodies board   GetLeaderboard of random seeded players seed-0 .. seed-PLAYERS-1\n"
        "  seed           names PLAYERS players and gives each a score for today\n");
}

std::string Body(const zel::Message& message) {
    return ZelLeaderboard::FormEncode(zel::Packet(message).ToData());
}

std::string SeedAccount(long index) {
    return "seed-" + std::to_string(index);
}

int WriteBodies(const std::string& kind, long count, long accounts) {
    std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<long> account(0, accounts - 1);
    std::uniform_int_distribution<std::int64_t> score(0, highestScore);
    for (long i = 0; i < count; ++i) {
        long index = account(random);
        if (kind == "update") {
            std::cout << Body(zel::UpdateHighScore("load-" + std::to_string(index), game,
                                                   score(random)))
                      << '\n';
        } else {
            std::cout << Body(zel::GetLeaderboard(SeedAccount(index), game)) << '\n';
        }
    }
    return std::cout ? 0 : 1;
}

bool Post(httplib::Client& client, const zel::Message& message) {
    auto result = client.Post(path, Body(message), "application/x-www-form-urlencoded");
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
    std::uniform_int_distribution<std::int64_t> score(0, highestScore);
    for (long index = next++; index < players; index = next++) {
        std::string account = SeedAccount(index);
        zel::CreatePlayer naming(account, "Seed " + std::to_string(index));
        zel::UpdateHighScore scoring(account, game, score(random));
        bool named = Post(client, naming) || Post(client, naming);
        bool scored = Post(client, scoring) || Post(client, scoring);
        if (!named || !scored) {
            ++failures;
        }
    }
}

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

// A connection on loopback that sends a request one byte at a time; once the server has
// dropped it, the next byte goes out on a new one.
class SlowClient {
  public:
    explicit SlowClient(int port) : port(port) {}
    ~SlowClient() { Close(); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    void SendOneByte() {
        static const std::string request =
            "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
        if (descriptor < 0 && !Connect()) {
            return;
        }
        char byte = request[sent++ % request.size()];
        if (::send(descriptor, &byte, 1, MSG_NOSIGNAL) != 1) {
            Close();
        }
    }

  private:
    bool Connect() {
        descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            Close();
            return false;
        }
        sent = 0;
        return true;
    }
    void Close() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        descriptor = -1;
    }

    int port;
    int descriptor = -1;
    std::size_t sent = 0;
};

struct Timings {
    std::vector<double> milliseconds;  // of the answered requests, sorted
    int failed = 0;                    // not answered within 30 s
};

// Ordinary GetLeaderboard exchanges, one after another, each on a new connection.
Timings TimeRequests(int port, std::chrono::seconds duration) {
    Timings timings;
    std::string body = Body(zel::GetLeaderboard("slow-test", game));
    auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        httplib::Client client("127.0.0.1", port);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(30, 0);
        auto start = std::chrono::steady_clock::now();
        auto result = client.Post(path, body, "application/x-www-form-urlencoded");
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (result && result->status == 200) {
            timings.milliseconds.push_back(took.count());
        } else {
            ++timings.failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::sort(timings.milliseconds.begin(), timings.milliseconds.end());
    return timings;
}

void PrintTimes(const char* label, const Timings& timings) {
    const auto& times = timings.milliseconds;
    auto at = [&](double share) {
        return times.empty() ? 0.0
                             : times[static_cast<std::size_t>(share * double(times.size() - 1))];
    };
    std::printf("%-38s answered %zu  p50 %.2f ms  p99 %.2f ms  max %.2f ms  failed %d\n", label,
                times.size(), at(0.5), at(0.99), times.empty() ? 0.0 : times.back(),
                timings.failed);
}

int SlowClients(int port, long clients, long seconds) {
    auto duration = std::chrono::seconds(seconds);
    PrintTimes("alone", TimeRequests(port, duration));
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (long i = 0; i < clients; ++i) {
        slow.push_back(std::make_unique<SlowClient>(port));
    }
    std::atomic<bool> stopping{false};
    std::thread sender([&] {
        while (!stopping) {
            for (auto& client : slow) {
                client->SendOneByte();
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));  // all of them connected and sending
    auto times = TimeRequests(port, duration);
    stopping = true;
    sender.join();
    std::string label = "beside " + std::to_string(clients) + " one-byte-a-second clients";
    PrintTimes(label.c_str(), times);
    return 0;
}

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
    if (args.size() == 4 && args[0] == "slow-clients") {
        auto port = Count(argv[2]);
        auto clients = Count(argv[3]);
        auto seconds = Count(argv[4]);
        if (port && clients && seconds) {
            return SlowClients(static_cast<int>(*port), *clients, *seconds);
        }
    }
    PrintUsage();
    return 2;
}
