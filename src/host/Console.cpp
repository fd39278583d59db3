/*
 * Drives the engine from a text script. Run reads lines and passes each to Execute, which splits
 * it into words, finds the handler for the first word and calls it with the rest. Handlers reject
 * bad input by throwing ConsoleError, which Run prints as JSON before it stops. The pointer,
 * application and `input` commands act on the scripted platform, while `wait`, `frames`, `hold`
 * and `at` run frames through RunFrames, so the order of lines decides which frame sees an input.
 */
#include "host/Console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/ReferenceScreen.h"
#include "host/ScriptedPlatform.h"

namespace host {

Console::Console(Engine& engine, ScriptedPlatform& platform, ManualClock& clock, std::ostream& out)
    : engine_(engine), platform_(platform), clock_(clock), out_(out) {
    AddCoreCommands();
    AddPointerCommands();
    AddApplicationCommands();
    AddLaterCommands();
    AddReplayCommands();
    // Keeps the key in each dump, as null, until a section of the same name replaces it.
    AddDumpSection("controller", [] { return nlohmann::json(nullptr); });
}

void Console::AddCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

void Console::AddDumpSection(const std::string& key, std::function<nlohmann::json()> describe) {
    for (auto& section : dumpSections_) {
        if (section.first == key) {
            section.second = std::move(describe);
            return;
        }
    }
    dumpSections_.emplace_back(key, std::move(describe));
}

// Quotes may open and close inside a word and have no escape: a"b c"d is the single word `ab cd`.
// Outside quotes, # ends the line even in the middle of a word, so `wait 1#x` gives `wait` and
// `1`.
Console::Args Console::Tokenize(const std::string& line) {
    Args args;
    std::string current;
    bool inQuotes = false, hasToken = false;
    for (char ch : line) {
        if (inQuotes) {
            if (ch == '"') {
                inQuotes = false;
            } else {
                current += ch;
            }
        } else if (ch == '"') {
            // Marking a token here lets "" produce an empty argument instead of vanishing.
            inQuotes = hasToken = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (hasToken)
                args.push_back(current);
            current.clear();
            hasToken = false;
        } else {
            current += ch;
            hasToken = true;
        }
    }
    if (inQuotes)
        throw ConsoleError("unterminated quote");
    if (hasToken)
        args.push_back(current);
    return args;
}

double Console::ParseNumber(const std::string& text, const std::string& what, double least,
                            double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "1.5x" is refused, and isfinite turns away the "inf"
    // and "nan" that from_chars accepts.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value))
        throw ConsoleError("bad " + what + ": \"" + text + "\"");
    if (value < least || value > most) {
        std::ostringstream range;
        // Twelve digits print a limit such as 2147483647 in full, where the default precision of
        // six would give 2.14748e+09.
        range << std::setprecision(12) << "bad " << what << ": \"" << text << "\" (from " << least
              << " to " << most << ")";
        throw ConsoleError(range.str());
    }
    return value;
}

void Console::Execute(const std::string& line) {
    const Args tokens = Tokenize(line);
    if (tokens.empty())
        return;
    auto it = commands_.find(tokens.front());
    if (it == commands_.end())
        throw ConsoleError("unknown command: " + tokens.front());
    // Comes after the lookup, so unknown commands are not announced, but before the handler checks
    // its arguments, so a line that then fails has been announced.
    commandStarting.Raise(line, tokens);
    it->second(Args(tokens.begin() + 1, tokens.end()));
}

int Console::Run(std::istream& script, long long firstLineNumber) {
    std::string line;
    // Both quit flags are tested before getline, so no line is consumed after a quit. Blank and
    // comment lines count too, which keeps the reported number equal to the line's place in the
    // script.
    for (long long number = firstLineNumber;
         !quit_ && !engine_.QuitRequested() && std::getline(script, line); ++number) {
        try {
            Execute(line);
        } catch (const ConsoleError& e) {
            Print({{"error", e.Message()}, {"line", number}});
            return 2;
        }
    }
    engine_.Shutdown();
    return 0;
}

void Console::RunFrames(long long count) {
    // Tested before each frame: once the engine wants to quit, the rest of the count is dropped.
    for (long long i = 0; i < count && !engine_.QuitRequested(); ++i)
        engine_.Tick(kFrameSeconds);
}

void Console::Print(const nlohmann::json& object) {
    out_ << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed for each object, so a program reading the output through a pipe gets it without
    // waiting for the buffer to fill.
    out_.flush();
}

glm::vec2 Console::ReferenceToScreen(glm::vec2 reference) const {
    const glm::vec2 screen = platform_.ScreenSize();
    // Scales each axis on its own: on a 540 × 960 screen, reference (540, 960) becomes (270, 480).
    return reference * screen / host::kReferenceScreen;
}

namespace {
void ExpectArgs(const Console::Args& args, std::size_t min, std::size_t max, const char* usage) {
    if (args.size() < min || args.size() > max)
        throw ConsoleError(std::string("usage: ") + usage);
}
// About 35.8 million seconds, the time that kMostFrames takes at 60 frames a second.
constexpr double kMostSeconds = static_cast<double>(Console::kMostFrames) * Console::kFrameSeconds;
constexpr double kSecondsPerYear = 365.2425 * 24 * 60 * 60;

// Seconds of play from 0 up to the frames one command may run, as a frame count.
long long FramesFor(const std::string& text) {
    const double seconds = Console::ParseNumber(text, "seconds", 0, kMostSeconds);
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1 and 0.008 s is 0. The min keeps
    // floating-point rounding at the upper end from passing the limit.
    return std::min(std::llround(seconds / Console::kFrameSeconds), Console::kMostFrames);
}

// A coordinate the pointer can hold.
float Coordinate(const std::string& text, const char* what) {
    // Converting a double beyond float's range is undefined, so the limits are checked before the
    // cast.
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(Console::ParseNumber(text, what, -most, most));
}
}  // namespace

void Console::AddCoreCommands() {
    AddCommand("wait", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "wait SECONDS");
        RunFrames(FramesFor(a[0]));
    });
    AddCommand("frames", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "frames COUNT");
        const double n = ParseNumber(a[0], "frame count", 0, static_cast<double>(kMostFrames));
        // The value decides, not the spelling: 3e2 is taken as 300, while 2.5 is refused.
        if (n != std::floor(n))
            throw ConsoleError("bad frame count: \"" + a[0] + "\" (a whole number)");
        RunFrames(static_cast<long long>(n));
    });
    AddCommand("dump", [this](const Args& a) {
        ExpectArgs(a, 0, 0, "dump");
        Print(Dump());
    });
    AddCommand("quit", [this](const Args& a) {
        ExpectArgs(a, 0, 0, "quit");
        quit_ = true;
    });
}

// No arguments mean the centre of the screen. The count is checked here, which is why `press` and
// `release` do not call ExpectArgs.
glm::vec2 Console::PointArgument(const Args& args) const {
    if (args.empty())
        return ReferenceToScreen(host::kReferenceScreen * 0.5f);
    if (args.size() != 2)
        throw ConsoleError("expected X Y in reference coordinates");
    return ReferenceToScreen({Coordinate(args[0], "x"), Coordinate(args[1], "y")});
}

void Console::AddPointerCommands() {
    AddCommand("press", [this](const Args& a) { platform_.Press(PointArgument(a)); });
    AddCommand("release", [this](const Args& a) { platform_.Release(PointArgument(a)); });
    AddCommand("hold", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "hold SECONDS");
        // Parsed before the press, so a bad argument cannot leave the pointer held down.
        const long long frames = FramesFor(a[0]);
        const glm::vec2 centre = PointArgument({});
        platform_.Press(centre);
        RunFrames(frames);
        platform_.Release(centre);
        // One more frame runs after the release: `hold 0.5` takes 31 frames, unless the engine
        // quits first.
        RunFrames(1);
    });
}

void Console::AddApplicationCommands() {
    AddCommand("back", [this](const Args& a) {
        ExpectArgs(a, 0, 0, "back");
        platform_.PressBack();
    });
    AddCommand("focus", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "focus lost|gained");
        if (a[0] != "lost" && a[0] != "gained")
            throw ConsoleError("usage: focus lost|gained");
        platform_.SetFocus(a[0] == "gained");
    });
    AddCommand("pause", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "pause on|off");
        if (a[0] != "on" && a[0] != "off")
            throw ConsoleError("usage: pause on|off");
        platform_.SetPause(a[0] == "on");
    });
    AddCommand("clock", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "clock SECONDS");
        // The calendar ends somewhere; a move that would leave the years 1 to 9999 is refused
        // before it wraps the date.
        const double yearsLeft = 9999.0 - clock_.Now().year, yearsBack = clock_.Now().year - 1.0;
        // The limits come from the current year alone, times the mean Gregorian year: from 2026
        // they are 7973 years ahead and 2025 back. Negative seconds move the clock back.
        clock_.Advance(ParseNumber(a[0], "seconds", -yearsBack * kSecondsPerYear,
                                   yearsLeft * kSecondsPerYear));
    });
}

// Commands whose subsystems register the real handlers as they arrive.
void Console::AddLaterCommands() {
    // These names are known but throw, so a script using one stops with a clear error. A later
    // AddCommand with the same name replaces the placeholder.
    for (const char* name : {"tap", "setpref", "prefs", "ads", "events", "screenshot"}) {
        const std::string command = name;
        AddCommand(command,
                   [command](const Args&) { throw ConsoleError(command + " not available yet"); });
    }
}

nlohmann::json Console::Dump() const {
    nlohmann::json dump;
    dump["frame"] = engine_.time.frameCount;
    dump["timeScale"] = engine_.time.timeScale;
    Scene* active = engine_.Scenes().GetActiveScene();
    dump["activeScene"] = active ? nlohmann::json(active->Name()) : nlohmann::json(nullptr);
    dump["scenes"] = nlohmann::json::array();
    for (Scene* s : engine_.Scenes().LoadedScenes())
        dump["scenes"].push_back(s->Name());
    // Written last, so a section registered under a key used above, such as "frame", overrides it.
    for (const auto& [key, describe] : dumpSections_)
        dump[key] = describe();
    return dump;
}

// A recorded session replays exactly: `at` runs the frames up to the one its inputs went into,
// and `input` queues, for the next frame, what has no command of its own: a key held as the
// finger, typed text (percent-encoded, so that any byte survives the line), backspaces, the
// keyboard's submit, the pause key and the window closing.
void Console::AddReplayCommands() {
    AddCommand("at", [this](const Args& a) {
        ExpectArgs(a, 1, 1, "at FRAME");
        const double frame = ParseNumber(a[0], "frame", 1, static_cast<double>(kMostFrames));
        if (frame != std::floor(frame))
            throw ConsoleError("bad frame: \"" + a[0] + "\" (a whole number)");
        const long long next = engine_.time.frameCount + 1;
        if (static_cast<long long>(frame) < next)
            throw ConsoleError("at " + a[0] + ": frame " + std::to_string(next - 1) +
                               " has run already");
        // Stops one frame short, so that the inputs on the following lines go into the named
        // frame. With frameCount at 10, `at 15` runs 4 frames, `at 11` runs none and `at 10` is
        // refused.
        RunFrames(static_cast<long long>(frame) - next);
    });
    AddCommand("input", [this](const Args& a) { QueueInput(a); });
}

namespace {
constexpr const char* kInputUsage =
    "usage: input finger down|up | text PERCENT-ENCODED | backspace [COUNT] | submit | pausekey | "
    "quit";

// Lets text carry characters that Tokenize would act on: `a%23b` becomes a#b, where a bare # would
// start a comment.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        int byte = 0;
        const char* from = text.data() + i + 1;
        // The length is capped at what remains, so an escape cut short at the end of the text,
        // such as "%4", is never read past; it fails the two-digit test below.
        const auto [end, ec] =
            std::from_chars(from, from + std::min<std::size_t>(2, text.size() - i - 1), byte, 16);
        if (ec != std::errc{} || end != from + 2)
            throw ConsoleError("input text: bad escape in \"" + text + "\"");
        out += static_cast<char>(byte);
        // Skips the two digits; the loop's own increment moves past the percent sign.
        i += 2;
    }
    return out;
}
}  // namespace

// Each form has to match both its word and its argument count. A near miss, such as `finger` with
// neither down nor up, falls through to the usage error.
void Console::QueueInput(const Args& a) {
    if (a.empty())
        throw ConsoleError(kInputUsage);
    const std::string& what = a[0];
    if (what == "finger" && a.size() == 2 && (a[1] == "down" || a[1] == "up")) {
        platform_.HoldFingerKey(a[1] == "down");
    } else if (what == "text" && a.size() == 2) {
        platform_.Type(PercentDecoded(a[1]));
    } else if (what == "backspace" && a.size() <= 2) {
        const double count = a.size() == 2 ? ParseNumber(a[1], "backspace count", 1, 1000) : 1;
        for (int i = 0; i < static_cast<int>(count); ++i)
            platform_.PressBackspace();
    } else if (what == "submit" && a.size() == 1) {
        platform_.PressSubmit();
    } else if (what == "pausekey" && a.size() == 1) {
        platform_.PressPause();
    } else if (what == "quit" && a.size() == 1) {
        platform_.RequestQuit();
    } else {
        throw ConsoleError(kInputUsage);
    }
}

}  // namespace host
