// zel: the online SDK from the command line. `pack` turns a message's JSON into its packet
// text, `unpack` shows what a packet text holds, `call URL` makes one leaderboard exchange.
// Results go to stdout as JSON; exit 2 means the input to the tool was bad.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/Clock.h"
#include "host/Component.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "online/Encoder.h"
#include "online/Packet.h"
#include "online/http/HttpPolling.h"
#include "online/http/ZelLeaderboard.h"

namespace {

constexpr int toolWorked = 0;
constexpr int badInput = 2;

// Thrown where stdin cannot be understood and caught in main, which prints the reason and turns it
// into exit status 2.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads to the end of input, then drops newlines, carriage returns and spaces from the end, so
// "abc\r\n" becomes "abc" and the newline a shell adds is not taken as part of a packet.
// Whitespace elsewhere stays.
std::string ReadStdin() {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// A decoding error and a null result both become BadInput, so callers can dereference the pointer
// without a check.
std::unique_ptr<zel::Message> ReadMessage() {
    std::unique_ptr<zel::Message> message;
    try {
        message = zel::Encoder::jsonDecode<zel::Message>(ReadStdin());
    } catch (const std::exception& error) {
        throw BadInput(std::string("not a message JSON with a known \"_class\": ") + error.what());
    }
    if (!message) {
        throw BadInput("the message is null");
    }
    return message;
}

void Print(const zel::Json& json) {
    std::cout << json.dump() << '\n';
}

int Pack() {
    // The temporary message lives until the end of this statement, and so outlasts the packet
    // built from it.
    std::cout << zel::Packet(*ReadMessage()).ToData() << '\n';
    return toolWorked;
}

// Fails just when the text cannot be read as a packet. Anything wrong further in is shown in the
// output, with exit status 0, so that a damaged packet can still be looked at. A null packet
// prints a null packetJson, a false checksumValid and a null message.
int Unpack() {
    std::unique_ptr<zel::Packet> packet;
    try {
        packet = zel::Packet::FromData(ReadStdin());
    } catch (const std::exception& error) {
        throw BadInput(std::string("not a packet text: ") + error.what());
    }
    zel::Json out = zel::Json::object();
    out["packetJson"] = packet ? zel::Json::parse(packet->ToString()) : zel::Json(nullptr);
    out["checksumValid"] = packet && packet->IsCheckSumValid();
    out["message"] = nullptr;
    if (packet) {
        // The checksum does not decide whether the message is decoded. If decoding throws,
        // "message" keeps the null set above and "messageError" gives the reason beside it.
        try {
            auto message = packet->GetMessage();
            out["message"] = message ? zel::Json::parse(message->ToString()) : zel::Json(nullptr);
        } catch (const std::exception& error) {
            out["messageError"] = error.what();
        }
    }
    Print(out);
    return toolWorked;
}

// Records the one notification an exchange may produce.
class CallOutcome : public ZelLeaderboard::Listener {
  public:
    // Stays empty until the leaderboard notifies, which is how Call tells a silent exchange from
    // one with a result or an error.
    std::optional<zel::Json> printed;

    void OnError(const std::string& type) override {
        printed = zel::Json{{"error", zel::Message::ShortClassName(type)}};
    }
    void OnResult(const std::string&, const zel::Message& message) override {
        printed = zel::Json{{"result", zel::Json::parse(message.ToString())}};
    }
};

// Wraps the exchange so that the plain loop in Call can learn that it has ended. The flag is held
// by reference and must outlive the coroutine; the exchange is moved in, so the coroutine owns it.
host::Routine RunAndMark(host::Routine exchange, bool& finished) {
    co_await std::move(exchange);
    finished = true;
}

int Call(const std::string& url) {
    // Read first, so bad input ends the command before an engine exists or an exchange starts. The
    // message stays owned here until the loop below is over.
    auto request = ReadMessage();
    host::ScriptedPlatform platform;
    host::SystemClock clock;
    host::Engine engine(platform, clock);
    HttpPolling::Attach(engine);
    ZelLeaderboard leaderboard(url);
    CallOutcome outcome;
    leaderboard.AddListener(&outcome);

    // A bare component, there just to have something to start the coroutine on.
    auto& caller = engine.CreateObject("zel").AddComponent<host::Component>();
    bool finished = false;
    caller.StartCoroutine(RunAndMark(leaderboard.HttpCall(*request), finished));
    constexpr double frameSeconds = 1.0 / 60.0;
    // The exchange moves on through these ticks, and the loop ends when RunAndMark sets the flag.
    // Each tick is told exactly 1/60 s, however long the sleep really took.
    while (!finished) {
        std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
        engine.Tick(frameSeconds);
    }
    // An exchange that told no listener had a null body or a packet with a bad checksum.
    Print(outcome.printed.value_or(zel::Json{{"invalid", true}}));
    return toolWorked;
}

// Printed on stderr, so a script reading stdout never takes it for a result. It returns the status
// for main to pass on.
int Usage() {
    std::fprintf(stderr,
                 "usage: zel pack          message JSON on stdin -> packet text\n"
                 "       zel unpack        packet text on stdin -> its JSON, checksum, message\n"
                 "       zel call URL      message JSON on stdin -> one leaderboard exchange\n");
    return badInput;
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("zel"));
    std::string command = argc > 1 ? argv[1] : "";
    try {
        // The argument count must match exactly: "zel pack extra" gets the usage text, as does
        // "zel" alone, whose command is empty.
        if (command == "pack" && argc == 2) {
            return Pack();
        }
        if (command == "unpack" && argc == 2) {
            return Unpack();
        }
        if (command == "call" && argc == 3) {
            return Call(argv[2]);
        }
        return Usage();
    } catch (const BadInput& error) {
        std::fprintf(stderr, "zel: %s\n", error.what());
        return badInput;
    }
}
