#pragma once
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "host/Event.h"
#include "host/fwd.h"

namespace host {

class ManualClock;
class ScriptedPlatform;

// A failed console command; the console prints {"error": Message(), "line": N} and stops with
// status 2.
class ConsoleError : public std::runtime_error {
  public:
    explicit ConsoleError(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at the first NUL byte, this does not.
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

// The automation console: runs the game at a fixed 60 Hz and reads one command a line from a
// script. Commands that print write one JSON object on one line. Subsystems add their own
// commands and their own sections of `dump`.
class Console {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The most frames one command may run (`frames`, `wait`, `hold`): over a year of play.
    static constexpr long long kMostFrames = 2147483647;
    using Args = std::vector<std::string>;
    using Handler = std::function<void(const Args& args)>;

    Console(Engine& engine, ScriptedPlatform& platform, ManualClock& clock, std::ostream& out);

    // Replaces any earlier command of that name.
    void AddCommand(const std::string& name, Handler handler);
    // Adds (or replaces) a key of the `dump` object.
    void AddDumpSection(const std::string& key, std::function<nlohmann::json()> describe);

    // Runs the script to its end or to `quit`; returns the process exit status: 0, or 2 after
    // printing the error of the first failing line with its number (the first line read being
    // `firstLineNumber`, for a script whose opening lines were read before).
    int Run(std::istream& script, long long firstLineNumber = 1);
    // Runs one line; throws ConsoleError on a bad command or argument.
    void Execute(const std::string& line);

    void RunFrames(long long count);
    // One line of JSON; bytes that are not UTF-8 are printed as U+FFFD.
    void Print(const nlohmann::json& object);
    // Reference coordinates (1080 × 1920, origin top left) to the platform's screen pixels.
    glm::vec2 ReferenceToScreen(glm::vec2 reference) const;
    bool QuitRequested() const { return quit_; }

    // Raised with each command line (and its words) just before it runs, so that a session can
    // be recorded.
    Event<const std::string&, const Args&> commandStarting;

    static Args Tokenize(const std::string& line);
    // A finite number from `least` to `most`; anything else is a ConsoleError naming `what`.
    static double ParseNumber(const std::string& text, const std::string& what,
                              double least = -std::numeric_limits<double>::max(),
                              double most = std::numeric_limits<double>::max());

  private:
    void AddCoreCommands();
    void AddPointerCommands();
    void AddApplicationCommands();
    void AddLaterCommands();
    void AddReplayCommands();
    void QueueInput(const Args& args);
    glm::vec2 PointArgument(const Args& args) const;
    nlohmann::json Dump() const;

    Engine& engine_;
    ScriptedPlatform& platform_;
    ManualClock& clock_;
    std::ostream& out_;
    std::map<std::string, Handler> commands_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    bool quit_ = false;
};

}  // namespace host
