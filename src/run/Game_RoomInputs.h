#pragma once
#include <functional>
#include <vector>

// What a room reads from the player's profile, items and store when it fills its slots: whether
// this is the tutorial run, the night's weather, the clover's item-spot chance and the skins the
// player owns. Rooms ask `Game_RoomInputs::Read()` each time they fill, so a changed profile is
// seen at once.
struct Game_RoomInputs {
    bool tutorial = false;
    int weather = 0;
    int cloverPercentage = 60;  // the clover's level-1 stat
    std::vector<int> availableSkins{0};

    using Source = std::function<Game_RoomInputs()>;
    // The installed source, or the defaults above when none is installed.
    static Game_RoomInputs Read();
    // Installs `source` (empty restores the defaults); returns the one it replaced.
    static Source Install(Source source);
};
