#pragma once
#include "host/DesktopPreferences.h"
#include "host/sdl/SdlPlatform.h"

namespace host {

// The browser platform: SDL's canvas as the window (CSS sizes it to the page; the game
// letterboxes inside as on the desktop), touches and the mouse as the finger, and the page's
// own back button as the phone's back key. Vibration, links and the network state are the
// browser's. The page's script (web/umbra-page.js) calls the exported functions below.
class WebPlatform : public SdlPlatform {
  public:
    explicit WebPlatform(const Options& options);

    PlatformEvents Poll() override;
    void Vibrate(int milliseconds) override;
    void OpenUrl(const std::string& url) override;
    bool InternetReachable() const override;

    // The page's back button was pressed: the next Poll reports the back key.
    static void PressBack();
    // Copies the data folder (IndexedDB behind it) to lasting storage; a copy asked for while
    // one runs is made once that one ends.
    static void KeepFiles();
    // The page's reduced-motion and contrast media queries, as the desktop's preferences.
    static DesktopPreferences BrowserPreferences();
};

}  // namespace host
