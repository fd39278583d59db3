#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/Console.h"
#include "host/Event.h"
#include "host/fwd.h"
#include "host/session/SessionStart.h"

namespace host {

struct PlatformEvents;

// Writes a session as a console script that replays it: the session's start, then everything
// the player did as the engine took it in, each input stamped with its frame (`at FRAME`), and,
// in a headless run, the console commands that change the game by other ways than input
// (`clock`, `setpref`, `ads` and any command not known to act through the platform). Pointer
// positions are written in reference coordinates, so a replay on another screen size presses
// the same places.
class InputRecorder {
  public:
    InputRecorder(Engine& engine, const std::filesystem::path& file, const SessionStart& start);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False when the file could not be written.
    bool IsOpen() const { return out_.is_open() && out_.good(); }
    // Listens to the console's commands as they run (headless recording).
    void Follow(Console& console);
    // The last line: the frame the session ended after. Nothing is written after it.
    void Finish();

    // Whether a console command is recorded as itself, rather than by what reaches the platform
    // or not at all (it only prints or only runs frames).
    static bool RecordsCommand(const std::string& name);

  private:
    void Polled(const PlatformEvents& events);
    void CommandStarting(const std::string& line, const Console::Args& tokens);
    void Stamp(std::int64_t frame);
    std::string Reference(glm::vec2 screen) const;

    Engine& engine_;
    std::ofstream out_;
    Event<const PlatformEvents&>::Id polledSubscription_ = 0;
    Console* console_ = nullptr;
    Event<const std::string&, const Console::Args&>::Id commandSubscription_ = 0;
    std::int64_t stamped_ = -1;
    bool finished_ = false;
};

}  // namespace host
