/*
 * Runs frames at real-time pace until the shared HTTP client has been idle for a run of frames,
 * the deadline passes or the engine is asked to quit, then prints whether requests remain.
 */
#include "content/SettleCommand.h"

#include <chrono>
#include <thread>

#include "host/Console.h"
#include "host/Engine.h"
#include "online/http/HttpClient.h"

int SettleCommand::Outstanding() {
    return static_cast<int>(HttpClient::Shared().InFlight());
}

void SettleCommand::Register(host::Console& console, host::Engine& engine) {
    console.AddCommand("settle", [&console, &engine](const host::Console::Args& args) {
        if (args.size() > 1)
            throw host::ConsoleError("usage: settle [SECONDS]");
        const double seconds =
            args.empty() ? kDefaultSeconds
                         : host::Console::ParseNumber(args[0], "seconds", 0, kMostSeconds);
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(host::Console::kFrameSeconds));
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(seconds));
        int quiet = 0;
        auto next = Clock::now();
        while (quiet < kQuietFrames && Clock::now() < deadline && !engine.QuitRequested()) {
            console.RunFrames(1);
            // Any request in flight restarts the count: after 14 quiet frames, one busy frame
            // means 15 more are needed.
            quiet = Outstanding() == 0 ? quiet + 1 : 0;
            // Advances from the previous target, not from now, so a slow frame is made up by
            // shorter sleeps.
            next += period;
            std::this_thread::sleep_until(next);
        }
        // Counted afresh, whichever condition ended the loop.
        const int outstanding = Outstanding();
        console.Print({{"settled", outstanding == 0}, {"outstanding", outstanding}});
    });
}
