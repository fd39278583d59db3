#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace host {

// Where the window stood and how big it was, kept between runs in a small JSON file beside the
// settings (not in the player's store). The size and position are those of the window when it
// was last neither fullscreen nor maximised, so leaving fullscreen next time goes back to them.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // Nothing when the file is missing, unreadable or holds no sensible placement.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // Written whole or not at all; false when it could not be.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // At least a corner of kMinimumVisible × kMinimumVisible pixels lies on one of `displays`,
    // so the player can reach it; a window remembered on a monitor since unplugged does not.
    bool OnAnyDisplay(const std::vector<SDL_Rect>& displays) const;
    // The bounds of every display connected now.
    static std::vector<SDL_Rect> Displays();

    // How much larger than its design size the window opens on a display of `dotsPerInch`
    // (X11 windows are sized in device pixels): 1 at the usual 96, in quarter steps, up to 3.
    static float DensityScale(float dotsPerInch);

    static constexpr int kMinimumVisible = 64;
};

}  // namespace host
