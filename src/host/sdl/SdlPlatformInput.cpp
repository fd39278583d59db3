// SdlPlatform: what the machine's events mean for the game.
#include <optional>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/sdl/SdlGamepads.h"
#include "host/sdl/SdlPlatform.h"

namespace host {
namespace {

// Key presses and releases both ask this function, so the two agree on which keys are held as a
// finger. If they differed, a key could be held and never let go.
bool IsFingerKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_SPACE || key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

// Empty for a key that moves nothing. Tab goes by the modifiers recorded in the event itself: back
// with Shift, forward without.
std::optional<NavigationMove> MoveOfKey(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_UP:
            return NavigationMove::Up;
        case SDL_SCANCODE_DOWN:
            return NavigationMove::Down;
        case SDL_SCANCODE_LEFT:
            return NavigationMove::Left;
        case SDL_SCANCODE_RIGHT:
            return NavigationMove::Right;
        case SDL_SCANCODE_TAB:
            return (key.mod & KMOD_SHIFT) != 0 ? NavigationMove::Previous : NavigationMove::Next;
        default:
            return std::nullopt;
    }
}

// pointerHide_ gets its times from here both when the mouse moves and when it is asked whether to
// show, so the two can be compared.
double Seconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

}  // namespace

// Window coordinates (points) to viewport pixels.
glm::vec2 SdlPlatform::ToScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    const SDL_Rect r = Viewport();
    // On a window 540 points wide with 1080 pixels, x = 100 becomes 200 before the viewport's
    // offset comes off. A press on the bars is not clamped: it gives a negative value or one past
    // the viewport's size.
    const float px = windowX * static_cast<float>(ow) / static_cast<float>(ww);
    const float py = windowY * static_cast<float>(oh) / static_cast<float>(wh);
    return {px - static_cast<float>(r.x), py - static_cast<float>(r.y)};
}

// Drains SDL's queue in the order the events came. Presses, moves and text pile up, while focus
// and pause keep the last value, so focus lost and regained within one poll reads as gained.
PlatformEvents SdlPlatform::Poll() {
    PlatformEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e, out);
    return out;
}

void SdlPlatform::HandleEvent(const SDL_Event& e, PlatformEvents& out) {
    // The gamepads see each event first and share finger_ with the keyboard; an event they take
    // goes no further.
    if (gamepads_ && gamepads_->Handle(e, finger_, out))
        return;
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_MOUSEMOTION:
            // Motion only feeds the hiding of the pointer. The game is told of presses and
            // releases, not of the moves between them.
            pointerHide_.Moved(Seconds());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointerHide_.Moved(Seconds());
            // SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch. It is dropped
            // because the touch itself arrives as a finger event, and a tap would otherwise press
            // twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                out.pointer.push_back(
                    {ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     e.type == SDL_MOUSEBUTTONDOWN});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, not points, so they are scaled by the
            // output size directly instead of through ToScreen. At 1080 pixels, x = 0.25 is pixel
            // 270, less the viewport's offset.
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
            const SDL_Rect r = Viewport();
            const glm::vec2 p{e.tfinger.x * static_cast<float>(ow) - static_cast<float>(r.x),
                              e.tfinger.y * static_cast<float>(oh) - static_cast<float>(r.y)};
            out.pointer.push_back({p, e.type == SDL_FINGERDOWN});
            break;
        }
        case SDL_KEYDOWN:
            HandleKey(e.key, out);
            break;
        case SDL_KEYUP:
            if (IsFingerKey(e.key.keysym.scancode)) {
                // The source and scancode are the same pair that HandleKey gave to Hold, so the
                // release names the very key that was pressed.
                finger_.Let(HeldFinger::Source::Key, e.key.keysym.scancode, out);
                out.confirms.push_back(false);
            }
            break;
        case SDL_TEXTINPUT:
            out.text += e.text.text;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.pause = false;
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& e, PlatformEvents& out) {
    const SDL_Scancode key = e.keysym.scancode;
    // Repeats are left out, so a key kept down is one hold and one confirm until it comes up.
    if (e.repeat == 0 && IsFingerKey(key)) {
        finger_.Hold(HeldFinger::Source::Key, key, out);
        out.confirms.push_back(true);
    }
    // Held, an arrow steps on at the keyboard's own repeat.
    if (const auto move = MoveOfKey(e.keysym))
        out.moves.push_back(*move);
    // The finger and move tests above do not end the method, so Enter is a finger, a confirm and a
    // submit at once. From here at most one branch runs. Backspace and paste have no repeat test,
    // so holding them goes on deleting or pasting.
    if (e.repeat == 0 && (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK)) {
        out.backKeyDown = true;
    } else if (e.repeat == 0 && key == SDL_SCANCODE_F11) {
        ToggleFullscreen();
    } else if (e.repeat == 0 && key == SDL_SCANCODE_P && (e.keysym.mod & KMOD_CTRL) == 0) {
        out.pauseKeyDown = true;
    } else if (key == SDL_SCANCODE_BACKSPACE) {
        ++out.backspaces;
    } else if (e.repeat == 0 && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)) {
        out.submitKeyDown = true;
    } else if (IsPaste(e.keysym)) {
        PasteInto(out);
    }
}

bool SdlPlatform::IsPaste(const SDL_Keysym& key) {
    // V is matched by keycode and so follows the keyboard layout, while Insert is matched by its
    // place. KMOD_GUI is the Command key on a Mac.
    const bool control = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return (control && key.sym == SDLK_v) ||
           ((key.mod & KMOD_SHIFT) != 0 && key.scancode == SDL_SCANCODE_INSERT);
}

// Pasted text arrives like typed text; the field that takes it drops line breaks.
void SdlPlatform::PasteInto(PlatformEvents& out) {
    if (!SDL_HasClipboardText())
        return;
    if (char* pasted = SDL_GetClipboardText()) {
        out.text += pasted;
        // SDL hands out its own copy of the clipboard text, which the caller must give back with
        // SDL_free.
        SDL_free(pasted);
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e, PlatformEvents& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focus = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A key let go in another window never comes back as released here.
            finger_.LetAll(HeldFinger::Source::Key, out);
            out.focus = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            out.pause = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also sends this event when a maximised window returns to its ordinary size, and
            // that must not end a pause; only a window that was minimised does.
            if (minimised_)
                out.pause = false;
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberWindowedPlacement();
            break;
        default:
            break;
    }
}

// Play is going on while the play scene is the active one and its time runs (a pause menu
// stops time and wants the pointer).
void SdlPlatform::UpdatePointer(Engine& engine) {
    const Scene* active = engine.Scenes().GetActiveScene();
    // With an empty playScene_ this is false whatever the scene, so the pointer is never hidden on
    // account of play.
    const bool playing = !playScene_.empty() && active && active->Name() == playScene_ &&
                         engine.time.timeScale > 0.0f;
    const bool shown = pointerHide_.Visible(playing, Seconds());
    // SDL is called only when the answer changes, not on each frame; pointerShown_ holds what it
    // was last told.
    if (shown != pointerShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = shown;
    }
}

}  // namespace host
