/*
 * Turns what the engine takes in, and the console commands that count, into lines of a script that
 * replays them. Polled and CommandStarting each stamp their frame, add to the shared `pending_`
 * text and flush it as one piece. The constructor writes the session's start before it subscribes,
 * so no input can come ahead of it. Finish adds the end line and commits the file; from then on
 * both handlers return at once. The engine and a followed console must outlive the recorder, whose
 * destructor unsubscribes from them.
 */
#include "host/session/InputRecorder.h"

#include <array>
#include <charconv>
#include <sstream>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/Input.h"
#include "host/Platform.h"
#include "host/ReferenceScreen.h"

namespace host {
namespace {

// Commands whose effect reaches the game as platform input (recorded as that input), or that
// only print or run frames.
constexpr std::array kNotRecorded{"wait",    "frames",  "at",         "hold",          "press",
                                  "release", "tap",     "back",       "focus",         "pause",
                                  "type",    "key",     "input",      "dump",          "prefs",
                                  "events",  "buttons", "screenshot", "notifications", "quit",
                                  "settle",  "pad"};

// Without a precision, to_chars gives the shortest text that reads back as the same float (0.1f is
// "0.1"), with a point in every locale. 32 characters hold any float, so "0" is only a fallback.
std::string Shortest(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

// Letters, digits and -._~ as they are, every other byte as %XX: a line that any text survives.
std::string PercentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because both halves of the byte index kHex: a signed char above 127 would give a
    // negative index. A space becomes %20, and é in UTF-8 becomes %C3%A9.
    for (unsigned char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& file,
                             const SessionStart& start)
    : engine_(engine), writer_(file) {
    std::ostringstream head;
    head << "# An Umbra session. Replay it with: umbra --headless --data-dir EMPTY_FOLDER "
            "--script THIS_FILE\n";
    start.Write(head);
    pending_ = head.str();
    Flush();
    polledSubscription_ =
        engine_.polled.Subscribe([this](const PlatformEvents& events) { Polled(events); });
}

// Both subscriptions hold `this`, so they must end before the object does. Finish does nothing
// more if it was already called.
InputRecorder::~InputRecorder() {
    // A session cut short by an error keeps what it recorded.
    Finish();
    engine_.polled.Unsubscribe(polledSubscription_);
    if (console_)
        console_->commandStarting.Unsubscribe(commandSubscription_);
}

void InputRecorder::Follow(Console& console) {
    console_ = &console;
    commandSubscription_ = console.commandStarting.Subscribe(
        [this](const std::string& line, const Console::Args& tokens) {
            CommandStarting(line, tokens);
        });
}

// A name not in the list is recorded. A new command that acts through the platform must be added
// to kNotRecorded, or a replay would get its effect twice: from the command and from the input it
// caused.
bool InputRecorder::RecordsCommand(const std::string& name) {
    for (const char* skipped : kNotRecorded) {
        if (name == skipped)
            return false;
    }
    return true;
}

// One `at` line serves all that happens in a frame: two presses in frame 12 share one "at 12".
// `stamped_` starts at -1 so that frame 0 gets its line too.
void InputRecorder::Stamp(std::int64_t frame) {
    if (frame == stamped_)
        return;
    pending_ += "at " + std::to_string(frame) + '\n';
    stamped_ = frame;
}

void InputRecorder::Flush() {
    if (pending_.empty())
        return;
    // The error is logged only when this very write breaks the writer, so a full disk gives one
    // message and not one per frame.
    const bool wasWriting = !writer_.Failed();
    writer_.Append(pending_);
    pending_.clear();
    if (wasWriting && writer_.Failed())
        spdlog::error(
            "record: cannot write the session {}; the recording ends at its last whole "
            "line",
            writer_.Error());
}

std::string InputRecorder::Reference(glm::vec2 screen) const {
    // Scales by the share of the screen: a point halfway across becomes half the reference width,
    // whatever the screen's pixel size.
    const glm::vec2 reference =
        screen * host::kReferenceScreen / glm::vec2(engine_.GetPlatform().ScreenSize());
    return Shortest(reference.x) + " " + Shortest(reference.y);
}

// Called while frame F takes in its input: a replay queues the same input just before F.
void InputRecorder::Polled(const PlatformEvents& events) {
    if (finished_)
        return;
    const std::int64_t frame = engine_.time.frameCount;
    // The stamp is made by the first line written, so a frame without input leaves nothing in the
    // script.
    auto line = [&](const std::string& text) {
        Stamp(frame);
        pending_ += text + '\n';
    };
    for (const PointerEvent& e : events.pointer) {
        if (e.aimed)
            line(std::string(e.pressed ? "press " : "release ") + Reference(e.position));
        else
            line(std::string("input finger ") + (e.pressed ? "down" : "up"));
    }
    if (events.backKeyDown)
        line("back");
    if (events.focus)
        line(std::string("focus ") + (*events.focus ? "gained" : "lost"));
    if (events.pause)
        line(std::string("pause ") + (*events.pause ? "on" : "off"));
    // Encoded because typed text may hold spaces or line breaks, which would split the script
    // line.
    if (!events.text.empty())
        line("input text " + PercentEncoded(events.text));
    if (events.backspaces > 0)
        line("input backspace " + std::to_string(events.backspaces));
    if (events.submitKeyDown)
        line("input submit");
    if (events.pauseKeyDown)
        line("input pausekey");
    // Indexed by the enum's value: the names must stand in the order of NavigationMove, and a new
    // move needs its name here.
    static constexpr std::array kMoves{"up", "down", "left", "right", "next", "previous"};
    for (NavigationMove move : events.moves)
        line(std::string("input move ") + kMoves[static_cast<std::size_t>(move)]);
    for (bool down : events.confirms)
        line(std::string("input confirm ") + (down ? "down" : "up"));
    if (events.quit)
        line("input quit");
    Flush();
}

// A command run between frames changes what the next frame starts from.
void InputRecorder::CommandStarting(const std::string& line, const Console::Args& tokens) {
    if (finished_ || tokens.empty() || !RecordsCommand(tokens.front()))
        return;
    // Between frames frameCount is still the last frame run: a command given after frame 41 is
    // stamped "at 42", and input polled in frame 42 then follows under the same stamp.
    Stamp(engine_.time.frameCount + 1);
    pending_ += line + '\n';
    Flush();
}

bool InputRecorder::Finish() {
    if (finished_)
        return !writer_.Failed();
    finished_ = true;
    // Added without Stamp, so the end line is there even when that frame already has its `at`.
    pending_ += "at " + std::to_string(engine_.time.frameCount + 1) +
                "  # the session ended after frame " + std::to_string(engine_.time.frameCount) +
                '\n';
    Flush();
    // A failure up to here was reported when it happened; only one that Commit itself brings is
    // logged below.
    const bool failedBefore = writer_.Failed();
    if (!writer_.Commit() && !failedBefore)
        spdlog::error("record: cannot write the session {}", writer_.Error());
    return !writer_.Failed();
}

}  // namespace host
