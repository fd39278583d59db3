#pragma once

namespace host {
class Console;
class Engine;
}  // namespace host

// The console's `settle [S]`: a headless run is far faster than real time, so a script that
// waits for the leaderboard cannot count on game seconds. This runs frames at the pace of real
// time until nothing the game asked of the network is outstanding (no request of the shared HTTP
// client in flight: the leaderboard and its pictures) or S seconds of real time pass.
class SettleCommand {
  public:
    static constexpr double kDefaultSeconds = 10.0;
    static constexpr double kMostSeconds = 600.0;
    // Frames in a row (a quarter of a second) with nothing outstanding before the game counts as
    // settled: a scene just opened sends its first request a few frames on, and an answer can
    // lead to the next request (a login, then the board).
    static constexpr int kQuietFrames = 15;

    static void Register(host::Console& console, host::Engine& engine);
    // Requests in flight; their answers are handed over in the frame they arrive.
    static int Outstanding();
};
