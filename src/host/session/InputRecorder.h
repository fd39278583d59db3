#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/AtomicFileWriter.h"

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
// the same places. The script is written beside its file and put in place when the session ends;
// when the disk fills it stops at its last whole line, which it keeps, and says so.
class InputRecorder {
  public:
    InputRecorder(Engine& engine, const std::filesystem::path& file, const SessionStart& start);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False when the file could not be written, from the start or since.
    bool IsOpen() const { return !writer_.Failed(); }
    // "FILE: reason" once the recording could not be written completely.
    const std::string& Error() const { return writer_.Error(); }
    // Listens to the console's commands as they run (headless recording).
    void Follow(Console& console);
    // The last line: the frame the session ended after; then the file is put in place. Nothing is
    // written after it. False when the recording is not complete.
    bool Finish();

    // Whether a console command is recorded as itself, rather than by what reaches the platform
    // or not at all (it only prints or only runs frames).
    static bool RecordsCommand(const std::string& name);

  private:
    void Polled(const PlatformEvents& events);
    void CommandStarting(const std::string& line, const Console::Args& tokens);
    void Stamp(std::int64_t frame);
    // Writes what the lines since the last call hold, as one piece.
    void Flush();
    std::string Reference(glm::vec2 screen) const;

    Engine& engine_;
    AtomicFileWriter writer_;
    std::string pending_;
    Event<const PlatformEvents&>::Id polledSubscription_ = 0;
    Console* console_ = nullptr;
    Event<const std::string&, const Console::Args&>::Id commandSubscription_ = 0;
    std::int64_t stamped_ = -1;
    bool finished_ = false;
};

}  // namespace host
