/*
 * Merges a real window's input with a script's and passes the rest of the platform's work to the
 * window. Poll takes the window's events, then adds those queued in the ScriptedPlatform base.
 * Vibrate and OpenUrl go to both, while drawing, capture and the queries go to the window alone.
 */
#include "host/sdl/ScriptedWindow.h"

#include <iterator>

#include "host/sdl/SdlPlatform.h"

namespace host {
namespace {

template <typename T>
void Append(std::vector<T>& into, std::vector<T>& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()),
                std::make_move_iterator(from.end()));
}

// The window's events came first: the script's were queued for this frame after them.
void Append(PlatformEvents& into, PlatformEvents from) {
    Append(into.pointer, from.pointer);
    Append(into.moves, from.moves);
    Append(into.confirms, from.confirms);
    // Key flags are joined with or, so a press from either side counts and neither can cancel the
    // other's.
    into.backKeyDown = into.backKeyDown || from.backKeyDown;
    into.submitKeyDown = into.submitKeyDown || from.submitKeyDown;
    into.pauseKeyDown = into.pauseKeyDown || from.pauseKeyDown;
    into.quit = into.quit || from.quit;
    // The script's focus or pause replaces the window's only when it has one; otherwise the
    // window's stands.
    if (from.focus)
        into.focus = from.focus;
    if (from.pause)
        into.pause = from.pause;
    into.text += from.text;
    into.backspaces += from.backspaces;
}

}  // namespace

// Holds only a reference, so the window must outlive this object.
ScriptedWindow::ScriptedWindow(SdlPlatform& window) : window_(window) {}

PlatformEvents ScriptedWindow::Poll() {
    PlatformEvents events = window_.Poll();
    Append(events, ScriptedPlatform::Poll());
    return events;
}

glm::ivec2 ScriptedWindow::ScreenSize() const {
    return window_.ScreenSize();
}

void ScriptedWindow::Draw(Engine& engine) {
    window_.Draw(engine);
}

bool ScriptedWindow::CaptureScreen(const std::filesystem::path& png) {
    return window_.CaptureScreen(png);
}

void ScriptedWindow::Vibrate(int milliseconds) {
    // The base is called explicitly because this override would otherwise hide the request from
    // the scripted platform.
    ScriptedPlatform::Vibrate(milliseconds);
    window_.Vibrate(milliseconds);
}

void ScriptedWindow::OpenUrl(const std::string& url) {
    ScriptedPlatform::OpenUrl(url);
    window_.OpenUrl(url);
}

std::filesystem::path ScriptedWindow::TemporaryCacheDirectory() const {
    return window_.TemporaryCacheDirectory();
}

bool ScriptedWindow::InternetReachable() const {
    return window_.InternetReachable();
}

}  // namespace host
