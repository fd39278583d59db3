/*
 * Drives HttpServer over real loopback sockets and judges it by the bytes that come back.
 * RawConnection sends a request exactly as written and cuts the replies apart, Post and Chunked
 * build well-formed requests, and EchoServer returns the body it was given behind "got:", which
 * shows how the server framed it. Most tests tighten one or two HttpLimits, start a server on a
 * port the system picks, and check the status, the body and whether the connection stays open.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <thread>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "HttpServer.h"

namespace {

// A client that writes raw bytes, so a test can send what no well-behaved client would. Reads
// give up after a while instead of hanging the test.
class RawConnection {
  public:
    // `from` is one of the loopback addresses, for a client that is not 127.0.0.1.
    explicit RawConnection(int port, const char* from = "127.0.0.1")
        : descriptor(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The source port stays 0, so the system picks one; the bind matters only for the address,
        // which the server's share per address is counted by.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        if (::bind(descriptor, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            throw std::runtime_error("cannot bind");
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect");
        }
        // A recv that waits longer than 15 seconds fails, which ends the read loops below.
        timeval limit{15, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~RawConnection() { ::close(descriptor); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the whole test program. ASSERT_EQ needs a function returning void, and it
        // leaves Send only, not the calling test.
        ASSERT_EQ(::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    // One response: its head, then as many body bytes as its Content-Length says. Empty when
    // the server closed (or said nothing in time) first.
    std::string ReadResponse() {
        std::size_t end;
        // A head may arrive over several reads, so the search runs again on everything gathered
        // until the blank line turns up.
        while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) {
                return {};
            }
        }
        std::size_t length = 0;
        // The match must lie before the end of the head, or text in a body could pass for the
        // header. Without the header the length stays 0 and the response is its head alone.
        if (auto at = pending.find("Content-Length: "); at != std::string::npos && at < end) {
            // 16 is the length of "Content-Length: "; stoul stops at the first character that is
            // no digit, so the rest of the head does no harm.
            length = std::stoul(pending.substr(at + 16));
        }
        // The 4 covers the blank line's "\r\n\r\n": with the head ending at 60 and a length of 5,
        // the response is complete at 69 bytes.
        while (pending.size() < end + 4 + length) {
            if (!Fill()) {
                return {};
            }
        }
        std::string response = pending.substr(0, end + 4 + length);
        // Bytes past this response stay in pending, where they start the next one on a kept-alive
        // connection.
        pending.erase(0, response.size());
        return response;
    }

    // True when the server closes the connection with nothing more to say.
    bool ClosedByServer() { return pending.empty() && !Fill(); }

  private:
    bool Fill() {
        char chunk[4096];
        ssize_t read = ::recv(descriptor, chunk, sizeof chunk, 0);
        if (read <= 0) {
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(read));
        return true;
    }

    int descriptor;
    std::string pending;
};

// Each extra header must bring its own "\r\n", since the computed Content-Length follows directly.
// Passing "Content-Length: 4\r\n" with the body "abc" therefore gives a request with two lengths,
// 4 and then 3.
std::string Post(const std::string& body, const std::string& extraHeaders = "") {
    return "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Chunk sizes are written in hexadecimal, so 50 bytes are announced as "32". No chunk may be
// empty: its size of 0 would end the body there.
std::string Chunked(const std::vector<std::string>& chunks) {
    std::string request =
        "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const auto& chunk : chunks) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        request += size + chunk + "\r\n";
    }
    return request + "0\r\n\r\n";
}

// An empty response gives an empty line, so a connection closed without an answer shows up as a
// failed comparison and not as an exception.
std::string StatusLine(const std::string& response) {
    return response.substr(0, response.find("\r\n"));
}

std::string BodyOf(const std::string& response) {
    auto end = response.find("\r\n\r\n");
    return end == std::string::npos ? "" : response.substr(end + 4);
}

// A server that answers with the body it got, on a port of its own.
struct EchoServer {
    explicit EchoServer(HttpLimits limits = Small(), int threads = 2)
        : server("/zelleaderboard", limits, threads),
          port(server.Start(
              "127.0.0.1", 0,
              [](std::string_view body, const std::string&, HttpServer::Respond respond) {
                  respond("got:" + std::string(body));
              })) {}

    // Small enough that a test can pass a cap with a short string; limits not set here keep their
    // defaults.
    static HttpLimits Small() {
        HttpLimits limits;
        limits.maxBodyBytes = 1024;
        limits.maxHeaderBytes = 1024;
        return limits;
    }

    // server must stay declared above port: members are initialised in this order, and port is
    // what server.Start returns after being asked for port 0.
    HttpServer server;
    int port;
};

TEST(HttpServerTest, AnswersPostsOnItsPathOnly) {
    EchoServer echo;
    struct Case {
        std::string request;
        std::string status;
    };
    // The path is matched without its query string, and the answer carries the HTTP version of the
    // request: the 1.0 request gets a 1.0 status line.
    const Case cases[] = {
        {Post("x"), "HTTP/1.1 200 OK"},
        {"GET /zelleaderboard HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"POST /elsewhere HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx",
         "HTTP/1.1 404 Not Found"},
        {"POST /zelleaderboard?x=1 HTTP/1.0\r\nContent-Length: 1\r\n\r\nx", "HTTP/1.0 200 OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        RawConnection client(echo.port);
        client.Send(c.request);
        EXPECT_EQ(StatusLine(client.ReadResponse()), c.status);
    }
}

TEST(HttpServerTest, BodiesAreCappedHoweverTheyAreFramed) {
    EchoServer echo;
    const std::string justUnder(1024, 'a');
    const std::vector<std::string> manySmallChunks(40, std::string(50, 'b'));  // 2000 bytes
    struct Case {
        const char* what;
        std::string request;
        std::string status;
        std::string body;  // of an answered request
    };
    // 1024 bytes are exactly the cap and pass, 1025 do not. In the chunked case each chunk of 50
    // is far below the cap and only the sum of 2000 is over it, so the server has to count across
    // chunks.
    const Case cases[] = {
        {"at the cap", Post(justUnder), "HTTP/1.1 200 OK", "got:" + justUnder},
        {"past the cap", Post(justUnder + "a"), "HTTP/1.1 413 Payload Too Large", ""},
        {"chunked", Chunked({"ab", "cd", "e"}), "HTTP/1.1 200 OK", "got:abcde"},
        {"chunked past the cap", Chunked(manySmallChunks), "HTTP/1.1 413 Payload Too Large", ""},
        {"two lengths", Post("abc", "Content-Length: 4\r\n"), "HTTP/1.1 400 Bad Request", ""},
        {"huge header", Post("x", "X-Pad: " + std::string(2000, 'p') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large", ""},
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400 Bad Request", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection client(echo.port);
        client.Send(c.request);
        auto response = client.ReadResponse();
        EXPECT_EQ(StatusLine(response), c.status);
        // An answered request must echo its whole body. A refused one must end the connection, so
        // that nothing left of it is taken for the next request.
        if (c.status.ends_with("200 OK")) {
            EXPECT_EQ(BodyOf(response), c.body);
        } else {
            EXPECT_TRUE(client.ClosedByServer());
        }
    }
}

// Framing that two readers could take in two ways is refused and the connection closed, so a
// request hidden behind a body is never answered.
TEST(HttpServerTest, FramingThatCanBeReadTwoWaysIsRefused) {
    EchoServer echo;
    const std::string head = "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\n";
    // A complete request of its own. A server that ended the body before it would answer it, and
    // that second answer would make ClosedByServer false.
    const std::string hidden = "POST /zelleaderboard HTTP/1.1\r\nContent-Length: 1\r\n\r\nx";
    const std::string lastChunk = "0\r\n\r\n";
    struct Case {
        const char* what;
        std::string request;
        std::string status;
    };
    const Case cases[] = {
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n" + lastChunk, "200 OK"},
        {"chunked in capitals", head + "Transfer-Encoding: CHUNKED\r\n\r\n" + lastChunk, "200 OK"},
        {"unknown coding beside a length",
         head + "Transfer-Encoding: xchunked\r\nContent-Length: " + std::to_string(hidden.size()) +
             "\r\n\r\n" + hidden,
         "400 Bad Request"},
        {"a coding before chunked",
         head + "Transfer-Encoding: gzip, chunked\r\n\r\n" + lastChunk + hidden, "400 Bad Request"},
        {"chunked twice in one field",
         head + "Transfer-Encoding: chunked, chunked\r\n\r\n" + lastChunk + hidden,
         "400 Bad Request"},
        {"two fields",
         head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + lastChunk +
             hidden,
         "400 Bad Request"},
        {"chunked beside a length",
         head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + lastChunk + hidden,
         "400 Bad Request"},
        {"identity", head + "Transfer-Encoding: identity\r\nContent-Length: 1\r\n\r\nx",
         "400 Bad Request"},
        {"in HTTP/1.0",
         "POST /zelleaderboard HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + lastChunk,
         "400 Bad Request"},
        {"two lengths", Post("abc", "Content-Length: 4\r\n"), "400 Bad Request"},
        {"a signed length", head + "Content-Length: +1\r\n\r\nx", "400 Bad Request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection client(echo.port);
        client.Send(c.request);
        auto response = client.ReadResponse();
        // Only the end is compared because the status line starts with the HTTP version, which is
        // not the same for all the cases.
        EXPECT_TRUE(StatusLine(response).ends_with(c.status)) << StatusLine(response);
        if (c.status == "200 OK") {
            // The accepted cases send nothing but the last chunk, so the echoed body is empty.
            EXPECT_EQ(BodyOf(response), "got:");
        } else {
            EXPECT_TRUE(client.ClosedByServer());
        }
    }
}

TEST(HttpServerTest, KeepAliveEndsAfterTheRequestCap) {
    HttpLimits limits = EchoServer::Small();
    limits.maxRequestsPerConnection = 3;
    EchoServer echo(limits);
    RawConnection client(echo.port);
    for (int i = 0; i < 3; ++i) {
        client.Send(Post(std::to_string(i)));
        auto response = client.ReadResponse();
        EXPECT_EQ(BodyOf(response), "got:" + std::to_string(i));
        // With a cap of 3, answers 0 and 1 must not announce a close and answer 2 must, so the
        // client learns of it before the connection ends.
        EXPECT_EQ(response.find("Connection: close") != std::string::npos, i == 2) << response;
    }
    EXPECT_TRUE(client.ClosedByServer());
}

TEST(HttpServerTest, AnExpectedContinueIsGiven) {
    EchoServer echo;
    RawConnection client(echo.port);
    // Only the head goes out here. The two body bytes wait until the interim answer has been read,
    // and the final answer then arrives as a second response.
    client.Send(
        "POST /zelleaderboard HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: "
        "2\r\n\r\n");
    EXPECT_EQ(StatusLine(client.ReadResponse()), "HTTP/1.1 100 Continue");
    client.Send("ok");
    EXPECT_EQ(BodyOf(client.ReadResponse()), "got:ok");
}

TEST(HttpServerTest, ClientsThatDoNotFinishARequestInTimeAreDropped) {
    HttpLimits limits = EchoServer::Small();
    // Three clients cover both limits: one that never sends, one that stops inside the request
    // line, and one that goes quiet after a full exchange.
    limits.readTimeout = std::chrono::milliseconds(200);
    limits.idleTimeout = std::chrono::milliseconds(200);
    EchoServer echo(limits);
    RawConnection idle(echo.port);
    RawConnection slow(echo.port);
    slow.Send("POST /zelleader");
    RawConnection answered(echo.port);  // idle after its answer
    answered.Send(Post("x"));
    EXPECT_EQ(BodyOf(answered.ReadResponse()), "got:x");
    EXPECT_TRUE(idle.ClosedByServer());
    EXPECT_TRUE(slow.ClosedByServer());
    EXPECT_TRUE(answered.ClosedByServer());
}

// One thread: if a slow client could hold it, nobody else would get in.
TEST(HttpServerTest, SlowClientsDoNotHoldUpOthers) {
    HttpLimits limits = EchoServer::Small();
    // The long timeout keeps the unfinished requests open for the whole test, and the raised share
    // lets all 500 connections come from 127.0.0.1.
    limits.readTimeout = std::chrono::seconds(60);
    limits.maxConnectionsPerAddress = 1000;
    EchoServer echo(limits, 1);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 500; ++i) {
        slow.push_back(std::make_unique<RawConnection>(echo.port));
        // Odd clients stop after one byte. Even ones send 60 of the request's 72 bytes, which ends
        // just before the blank line that would close the head.
        slow.back()->Send(i % 2 ? "P" : Post("unfinished").substr(0, 60));
    }
    for (int i = 0; i < 3; ++i) {
        RawConnection client(echo.port);
        client.Send(Post("hello"));
        EXPECT_EQ(BodyOf(client.ReadResponse()), "got:hello");
    }
}

// Near the cap a newcomer takes the place of the connection idle the longest; with none idle
// it is turned away, and those already in are served as before.
TEST(HttpServerTest, NearTheCapTheLongestIdleGoFirst) {
    HttpLimits limits = EchoServer::Small();
    limits.maxConnections = 2;
    EchoServer echo(limits);
    RawConnection older(echo.port);
    RawConnection newer(echo.port);
    // The server marks a connection idle just after its answer has gone out, so a pause after
    // each answer keeps the two in the order the test means even on a slow, loaded machine.
    for (auto* client : {&older, &newer}) {
        client->Send(Post("x"));
        EXPECT_EQ(BodyOf(client->ReadResponse()), "got:x");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // A third connection is one over the cap of 2. Both others are idle, and older has been so the
    // longer, so that is the one to go.
    RawConnection third(echo.port);
    third.Send(Post("z"));
    EXPECT_EQ(BodyOf(third.ReadResponse()), "got:z");
    EXPECT_TRUE(older.ClosedByServer());
    // Each answer shows the server has read the start of the next request behind it, so both
    // are busy from here on.
    for (auto* client : {&newer, &third}) {
        client->Send(Post("y") + "POST /zel");
        EXPECT_EQ(BodyOf(client->ReadResponse()), "got:y");
    }
    // Nothing is sent on this connection: the refusal comes on connecting, without waiting for a
    // request.
    RawConnection fourth(echo.port);
    EXPECT_EQ(StatusLine(fourth.ReadResponse()), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(fourth.ClosedByServer());
}

TEST(HttpServerTest, EachAddressHoldsOnlyItsShare) {
    HttpLimits limits = EchoServer::Small();
    limits.maxConnectionsPerAddress = 2;
    EchoServer echo(limits);
    RawConnection first(echo.port);
    RawConnection second(echo.port);
    for (auto* client : {&first, &second}) {
        client->Send(Post("x"));
        EXPECT_EQ(BodyOf(client->ReadResponse()), "got:x");
    }
    // The first two are idle at this point, yet the newcomer is refused: going over an address's
    // share does not push out an idle connection as the total cap does.
    RawConnection third(echo.port);
    EXPECT_EQ(StatusLine(third.ReadResponse()), "HTTP/1.1 503 Service Unavailable");
    RawConnection elsewhere(echo.port, "127.0.0.2");
    elsewhere.Send(Post("e"));
    EXPECT_EQ(BodyOf(elsewhere.ReadResponse()), "got:e");
    // The refusal must leave the connections already held by that address working.
    first.Send(Post("y"));
    EXPECT_EQ(BodyOf(first.ReadResponse()), "got:y");
}

}  // namespace

// Answers finished on another thread, all at once as after a commit, go back through the
// thread each request came in on; work handed over from a thread of no server still runs.
TEST(HttpServerTest, WorkHandedBackRunsOnTheRequestsThread) {
    // What a handler keeps for a request it answers later: the way back to its thread, the
    // responder, and the thread's id to compare with.
    struct Later {
        HttpServer::Post post;
        HttpServer::Respond respond;
        std::thread::id from;
    };
    constexpr int kClients = 12;
    std::mutex mutex;
    std::vector<Later> waiting;
    HttpServer server("/zelleaderboard", EchoServer::Small(), 3);
    const int port = server.Start(
        "127.0.0.1", 0, [&](std::string_view, const std::string&, HttpServer::Respond respond) {
            // The handler runs on any of the three server threads, so they share waiting under the
            // mutex. PostHere is called here, on the request's own thread, because it hands out
            // the way back to the thread that calls it.
            std::lock_guard lock(mutex);
            waiting.push_back({server.PostHere(), std::move(respond), std::this_thread::get_id()});
        });
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<RawConnection>(port));
        clients.back()->Send(Post("x"));
    }
    // The sleep comes before the lock is taken, so the handlers can add their entries between two
    // looks.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(mutex);
        if (waiting.size() == kClients) {
            break;
        }
    }
    // No lock is needed: all 12 requests have arrived and none is sent until their answers are
    // read, so waiting does not change. It must not grow while this work is pending, as each task
    // holds a reference to its element.
    std::thread([&] {
        for (auto& later : waiting) {
            later.post([&later] {
                later.respond(std::this_thread::get_id() == later.from ? "home" : "elsewhere");
            });
        }
    }).join();
    for (auto& client : clients) {
        EXPECT_EQ(BodyOf(client->ReadResponse()), "home");
    }
    // Here PostHere is called from a thread the server does not own, and the result replaces the
    // first entry's way back.
    std::thread([&] { waiting[0].post = server.PostHere(); }).join();
    clients[0]->Send(Post("y"));
    // The thirteenth entry is the request just sent, which the work below answers through
    // waiting.back().
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(mutex);
        if (waiting.size() == kClients + 1) {
            break;
        }
    }
    waiting[0].post([&] { waiting.back().respond("ran"); });
    EXPECT_EQ(BodyOf(clients[0]->ReadResponse()), "ran");
    server.Stop();
    // waiting is declared before server and would otherwise outlive it, so the responders are
    // dropped by hand once Stop has returned.
    waiting.clear();  // its connections' sockets go before their event loops
}

// --listen takes IPv6 addresses; a host that is no address is refused by name.
TEST(HttpServerTest, ListensOnIPv6AndNamesAHostItCannotUse) {
    {
        HttpServer server("/zelleaderboard", EchoServer::Small(), 1);
        // Only a failure whose message contains "assign", as in "Cannot assign requested address",
        // is accepted as a missing IPv6 loopback; any other exception still fails the test.
        try {
            const int port = server.Start(
                "::1", 0,
                [](std::string_view, const std::string&, HttpServer::Respond r) { r("six"); });
            const int client = ::socket(AF_INET6, SOCK_STREAM, 0);
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(static_cast<std::uint16_t>(port));
            address.sin6_addr = in6addr_loopback;
            EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(client);
        } catch (const std::exception& e) {
            // A machine without IPv6 on its loopback (some containers) cannot be asked.
            EXPECT_NE(std::string(e.what()).find("assign"), std::string::npos) << e.what();
        }
        // This is reached on both paths, so Stop must also work after a Start that threw.
        server.Stop();
    }
    HttpServer server("/zelleaderboard", EchoServer::Small(), 1);
    try {
        server.Start("no-such-host", 0,
                     [](std::string_view, const std::string&, HttpServer::Respond) {});
        // Start returning at all is the failure here; the exception is the expected way out, and
        // its message must hold the host in quotes.
        ADD_FAILURE() << "a host that is no address was taken";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"no-such-host\""), std::string::npos) << e.what();
    }
}
