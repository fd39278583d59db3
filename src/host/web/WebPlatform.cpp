/*
 * Adds browser services to the SDL platform through small JavaScript functions embedded with
 * EM_JS, to which the methods forward. Back presses come the other way: the page calls the
 * exported umbra_press_back, a static counter holds the press, and the next Poll reports it.
 */
#include "host/web/WebPlatform.h"

#include <emscripten.h>

namespace host {
namespace {

int& PendingBackPresses() {
    static int presses = 0;
    return presses;
}

// clang-format off
EM_JS(void, BrowserVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(void, BrowserOpen, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(int, BrowserOnline, (), {
    return navigator.onLine ? 1 : 0;
});

EM_JS(int, BrowserMatches, (const char* query), {
    return window.matchMedia && window.matchMedia(UTF8ToString(query)).matches ? 1 : 0;
});

// Does nothing when the page has not set the hook.
EM_JS(void, BrowserKeepFiles, (), {
    if (Module.umbraKeepFiles) Module.umbraKeepFiles();
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform(const Options& options) : SdlPlatform(options) {}

// A browser states a preference only one way; not stating it reads as "no preference".
DesktopPreferences WebPlatform::BrowserPreferences() {
    DesktopPreferences found;
    if (BrowserMatches("(prefers-reduced-motion: reduce)"))
        found.reducedMotion = true;
    if (BrowserMatches("(prefers-contrast: more)") || BrowserMatches("(forced-colors: active)"))
        found.highContrast = true;
    return found;
}

PlatformEvents WebPlatform::Poll() {
    PlatformEvents out = SdlPlatform::Poll();
    if (PendingBackPresses() > 0) {
        out.backKeyDown = true;
        // Reset rather than lowered, so three presses between two polls report one back key.
        PendingBackPresses() = 0;
    }
    return out;
}

void WebPlatform::Vibrate(int milliseconds) {
    BrowserVibrate(milliseconds);
}

void WebPlatform::OpenUrl(const std::string& url) {
    BrowserOpen(url.c_str());
}

bool WebPlatform::InternetReachable() const {
    return BrowserOnline() != 0;
}

void WebPlatform::PressBack() {
    ++PendingBackPresses();
}

void WebPlatform::KeepFiles() {
    BrowserKeepFiles();
}

}  // namespace host

// C linkage gives the page a plain name to call, and EMSCRIPTEN_KEEPALIVE stops the linker from
// dropping a function that has no caller here.
extern "C" EMSCRIPTEN_KEEPALIVE void umbra_press_back() {
    host::WebPlatform::PressBack();
}
