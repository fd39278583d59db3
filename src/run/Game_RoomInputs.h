#pragma once
#include <functional>
#include <vector>

// What a room reads from the player's profile, items and store when it fills its slots: whether
// this is the tutorial run ("FIRST_TIME" reads 1, its default), the night's weather, the
// clover's item-spot chance and the skins the player owns. Rooms ask `Read()` each time they
// fill; tests install a fixed source in place of the profile.
struct Game_RoomInputs {
    bool tutorial = false;
    int weather = 0;
    int cloverPercentage = 60;  // the clover's level-1 stat, when there is no item manager
    std::vector<int> availableSkins{0};

    using Source = std::function<Game_RoomInputs()>;
    // The installed source, else the store, the profile and the item manager as they are now
    // (the defaults above for whichever is absent).
    static Game_RoomInputs Read();
    // Installs `source` (empty goes back to the profile); returns the one it replaced.
    static Source Install(Source source);
};
