#pragma once
#include <string>
#include <vector>

#include "host/render/PictureLibrary.h"

// Every picture of the game by name, drawn on first use. Names: "sky", "moon",
// "backdrop_room_0|1", "wall_along", "wall_across", "wall_window", "door_closed", "door_open",
// "grass_0..2", "spike_down", "spike_up", "mud", "cloud_0..2", "oil_lamp", "oil_lamp_off",
// "teddy_bear", "flower", "jar_of_stars", "star_coin", "shield_bubble", "bonus_flyer",
// "particle_dot|star|rain|snow|leaf|seed", "ui_panel", "ui_button", "ui_input", "ui_switch_on",
// "ui_switch_off", "ui_pause", "ui_arrow_left", "ui_arrow_right", "ui_hint_hold", "ui_hint_tap",
// "ui_exclamation", "ui_bar_back", "ui_bar_fill", "ui_ring", "leaderboard_badge_1..3", "ui_close",
// "story_book", "clover", "charm", "ui_card", "ui_card_border", "ui_spotlight", "ui_ad_badge", and
// the characters of ArtCharacters::FrameName / StandName.
class ArtCatalogue {
  public:
    // The process's library, filled on first call.
    static host::PictureLibrary& Library();
    static void AddAll(host::PictureLibrary& library);
    // The character pictures and the rest, in catalogue order.
    static std::vector<std::string> CharacterNames();
    static std::vector<std::string> ThingNames();
};
