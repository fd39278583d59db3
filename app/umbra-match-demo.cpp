// The multiplayer sample in a headless host: finds a match on a match server and prints each
// line the sample reports on stdout.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "online/match/ExampleZelMultiplayerController.h"

namespace {

// About one sixtieth of a second. Run sleeps this long after each tick, so the tick's own work
// comes on top and the real rate is a little below 60 a second.
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

// Set in the signal handler and read by the loop in Run. It is atomic because a signal can arrive
// at any point of that loop.
std::atomic<bool> interrupted{false};

// Does nothing but raise the flag, since little else is allowed inside a signal handler. Run sees
// it at its next loop test and shuts the engine down from ordinary code.
void OnInterrupt(int) {
    interrupted = true;
}

struct DemoOptions {
    std::string url;
    std::string id;
    float delaySeconds = 1.0f;
    double runSeconds = 20.0;
    std::string caFile;
};

const char* kUsage =
    "usage: umbra-match-demo --url URL [--id ID] [--delay S] [--seconds S] [--ca-file PEM]\n"
    "  --delay    seconds before asking for a match (default 1)\n"
    "  --seconds  seconds to run before leaving (default 20); Ctrl-C leaves at once\n"
    "  --ca-file  one more trusted CA for wss:// servers with a private certificate\n";

// The whole text must be a number that is not negative: "2.5" gives 2.5, while "2s" stops after
// one of its two characters and gives nothing, as "-1" does. std::stod throws on empty,
// non-numeric or out-of-range text, and the catch turns that into nothing too.
std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && value >= 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Nothing (after printing why) when the arguments do not make sense.
std::optional<DemoOptions> ParseArguments(const std::vector<std::string>& args) {
    DemoOptions options;
    // Arguments are taken in pairs of flag and value, so a flag left alone at the end is refused.
    // A flag given twice keeps its last value.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            std::cerr << "umbra-match-demo: " << flag << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        // Tried on every value, even a URL, where the empty result is ignored. For --delay and
        // --seconds an empty result fails the branch's condition, so "--delay abc" ends in the
        // same error as an unknown flag.
        const auto seconds = ParseSeconds(value);
        if (flag == "--url") {
            options.url = value;
        } else if (flag == "--id") {
            options.id = value;
        } else if (flag == "--ca-file") {
            options.caFile = value;
        } else if (flag == "--delay" && seconds) {
            options.delaySeconds = static_cast<float>(*seconds);
        } else if (flag == "--seconds" && seconds) {
            options.runSeconds = *seconds;
        } else {
            std::cerr << "umbra-match-demo: bad argument " << flag << " " << value << "\n"
                      << kUsage;
            return std::nullopt;
        }
    }
    if (options.url.empty()) {
        std::cerr << "umbra-match-demo: --url is required\n" << kUsage;
        return std::nullopt;
    }
    return options;
}

void BuildDemoScene(host::Engine& engine, const DemoOptions& options) {
    // The builder captures the options by copy, so it does not depend on the caller's object
    // whenever the engine runs it. The scene has to be registered before LoadScene asks for it by
    // name.
    engine.Scenes().Register("MatchDemo", [options](host::Engine& e, host::Scene&) {
        auto& object = e.CreateObject("ExampleZelMultiplayer");
        auto& controller = object.AddComponent<ExampleZelMultiplayerController>();
        controller.zelMultiplayerURL = options.url;
        controller.zelMultiplayerID = options.id;
        controller.startDelay = options.delaySeconds;
        controller.socketOptions.extraCaFile = options.caFile;
        controller.lineReported.Subscribe(
            [](const std::string& line) { std::cout << line << std::endl; });
    });
    engine.Scenes().LoadScene("MatchDemo");
}

int Run(const DemoOptions& options) {
    host::ScriptedPlatform platform;
    host::SystemClock clock;
    // Built after the platform and the clock it is given, and so destroyed before them. The seed
    // comes from the steady clock and differs from run to run.
    host::Engine engine(platform, clock,
                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    BuildDemoScene(engine, options);
    const auto start = std::chrono::steady_clock::now();
    const auto runFor = std::chrono::duration<double>(options.runSeconds);
    auto last = start;
    while (!interrupted && std::chrono::steady_clock::now() - start < runFor) {
        const auto now = std::chrono::steady_clock::now();
        // Passes on the time since the previous tick, capped at 0.1 s: after a stall of 0.5 s the
        // engine moves on by 0.1 s and the rest is dropped. The total run time is measured
        // separately from `start`, so the cap does not lengthen it.
        engine.Tick(std::min(std::chrono::duration<double>(now - last).count(), 0.1));
        last = now;
        std::this_thread::sleep_for(kFramePeriod);
    }
    // Reached both when the time is up and after a signal, so either way the engine is shut down
    // before it is destroyed.
    engine.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Logs go to stderr so that stdout carries just the reported lines.
    spdlog::set_default_logger(spdlog::stderr_color_mt("umbra-match-demo"));
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for among all arguments before they are parsed, so it works without --url or beside
    // arguments that would be refused.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kUsage;
        return 0;
    }
    auto options = ParseArguments(args);
    if (!options) {
        // Status 2 stands for bad arguments, 1 for an exception during the run.
        return 2;
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    try {
        return Run(*options);
    } catch (const std::exception& error) {
        spdlog::critical("{}", error.what());
        return 1;
    }
}
