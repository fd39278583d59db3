// ArtCatalogue: which painter draws each picture.
#include "content/art/ArtCatalogue.h"

#include "content/art/ArtCharacters.h"
#include "content/art/ArtInterface.h"
#include "content/art/ArtItems.h"
#include "content/art/ArtLeaderboard.h"
#include "content/art/ArtMenu.h"
#include "content/art/ArtMeta.h"
#include "content/art/ArtWorld.h"

namespace {

using Facing = ArtCharacters::Facing;
// The facings a child walks in; shadows use a shorter list of their own below.
constexpr Facing kFacings[] = {Facing::Down, Facing::Up, Facing::Left, Facing::Right};

// Registers, for each skin, one standing child, four facings of walking child, one standing shadow
// and two facings of walking shadow: 2 + 6 * kWalkFrames pictures per skin. Raising either
// constant in ArtCharacters adds entries here without further changes, provided the painters can
// draw them.
void AddCharacters(host::PictureLibrary& lib) {
    for (int skin = 0; skin < ArtCharacters::kSkinCount; ++skin) {
        // The painter is called later, when the picture is first wanted, so the lambda copies the
        // loop variable; a reference would dangle once the loop had ended.
        lib.Add(ArtCharacters::StandName(skin),
                [skin] { return ArtCharacters::ChildStanding(skin); });
        for (Facing f : kFacings) {
            for (int frame = 0; frame < ArtCharacters::kWalkFrames; ++frame)
                lib.Add(ArtCharacters::FrameName(skin, f, frame),
                        [=] { return ArtCharacters::Child(skin, f, frame); });
        }
        // The extra true selects the shadow's name. Without it the key would be the same one the
        // standing child was given above.
        lib.Add(ArtCharacters::StandName(skin, true),
                [skin] { return ArtCharacters::ShadowStanding(skin); });
        // Shadows are registered facing left and right only, so code that picks a shadow's frame
        // must not ask for up or down: no picture is added under those names.
        for (Facing f : {Facing::Left, Facing::Right}) {
            for (int frame = 0; frame < ArtCharacters::kWalkFrames; ++frame)
                lib.Add(ArtCharacters::FrameName(skin, f, frame, true),
                        [=] { return ArtCharacters::Shadow(skin, f, frame); });
        }
    }
}

// Painters without parameters are passed directly, while those that take a variant or a state are
// wrapped in a lambda that fixes the argument.
void AddWorld(host::PictureLibrary& lib) {
    lib.Add("sky", ArtWorld::Sky);
    lib.Add("moon", ArtWorld::Moon);
    lib.Add("moon_disc", ArtWorld::EclipseDisc);
    lib.Add("fear_aura", ArtWorld::FearAura);
    // The number serves as both name suffix and painter argument, so v = 1 registers
    // "backdrop_room_1" drawn by RoomBackdrop(1). The grass and cloud loops follow the same
    // pattern with variants 0 to 2.
    for (int v = 0; v < 2; ++v)
        lib.Add("backdrop_room_" + std::to_string(v), [v] { return ArtWorld::RoomBackdrop(v); });
    lib.Add("wall_along", ArtWorld::WallAlong);
    lib.Add("wall_across", ArtWorld::WallAcross);
    lib.Add("wall_window", ArtWorld::WallWindow);
    // One painter draws both states, with true for open; the spikes below use the flag the same
    // way, with true for up.
    lib.Add("door_closed", [] { return ArtWorld::Door(false); });
    lib.Add("door_open", [] { return ArtWorld::Door(true); });
    for (int v = 0; v < 3; ++v)
        lib.Add("grass_" + std::to_string(v), [v] { return ArtWorld::GrassTuft(v); });
    lib.Add("spike_down", [] { return ArtWorld::Spike(false); });
    lib.Add("spike_up", [] { return ArtWorld::Spike(true); });
    lib.Add("mud", ArtWorld::Mud);
    for (int v = 0; v < 3; ++v)
        lib.Add("cloud_" + std::to_string(v), [v] { return ArtWorld::Cloud(v); });
}

void AddItems(host::PictureLibrary& lib) {
    // The plain name is the lit lamp, and only the unlit one carries a suffix.
    lib.Add("oil_lamp", [] { return ArtItems::OilLamp(true); });
    lib.Add("oil_lamp_off", [] { return ArtItems::OilLamp(false); });
    lib.Add("teddy_bear", ArtItems::TeddyBear);
    lib.Add("flower", ArtItems::Flower);
    lib.Add("jar_of_stars", ArtItems::JarOfStars);
    lib.Add("star_coin", ArtItems::StarCoin);
    lib.Add("shield_bubble", ArtItems::ShieldBubble);
    lib.Add("bonus_flyer", ArtItems::BonusFlyer);
    lib.Add("particle_dot", ArtItems::ParticleDot);
    lib.Add("particle_star", ArtItems::ParticleStar);
    lib.Add("particle_rain", ArtItems::ParticleRain);
    lib.Add("particle_snow", ArtItems::ParticleSnow);
    lib.Add("particle_leaf", ArtItems::ParticleLeaf);
    lib.Add("particle_seed", ArtItems::ParticleSeed);
}

void AddInterface(host::PictureLibrary& lib) {
    lib.Add("ui_panel", ArtInterface::Panel);
    lib.Add("ui_button", ArtInterface::ButtonFace);
    lib.Add("ui_input", ArtInterface::InputBox);
    lib.Add("ui_switch_on", [] { return ArtInterface::Switch(true); });
    lib.Add("ui_switch_off", [] { return ArtInterface::Switch(false); });
    lib.Add("ui_pause", ArtInterface::Pause);
    // The flag means right, so false draws the left arrow; swapping the two would leave the names
    // valid but the pictures reversed.
    lib.Add("ui_arrow_left", [] { return ArtInterface::Arrow(false); });
    lib.Add("ui_arrow_right", [] { return ArtInterface::Arrow(true); });
    lib.Add("ui_hint_hold", ArtInterface::HoldHint);
    lib.Add("ui_hint_tap", ArtInterface::TapHint);
    lib.Add("ui_exclamation", ArtInterface::Exclamation);
    lib.Add("ui_bar_back", ArtInterface::BarBack);
    lib.Add("ui_bar_fill", ArtInterface::BarFill);
    lib.Add("ui_ring", ArtInterface::Ring);
    lib.Add("ui_fear_ring", ArtInterface::FearRing);
}

void AddMeta(host::PictureLibrary& lib) {
    lib.Add("story_book", ArtMeta::StoryBook);
    lib.Add("clover", ArtMeta::Clover);
    lib.Add("charm", ArtMeta::Charm);
    lib.Add("ui_card", ArtMeta::Card);
    lib.Add("ui_card_border", ArtMeta::CardBorder);
    lib.Add("ui_spotlight", ArtMeta::Spotlight);
    lib.Add("ui_ad_badge", ArtMeta::AdBadge);
}

// Places count from 1 and include kBadgeCount, unlike the scenery variants, which start at 0: with
// a count of 3 the names end in 1, 2 and 3.
void AddLeaderboard(host::PictureLibrary& lib) {
    for (int place = 1; place <= ArtLeaderboard::kBadgeCount; ++place)
        lib.Add("leaderboard_badge_" + std::to_string(place),
                [place] { return ArtLeaderboard::Badge(place); });
    lib.Add("ui_close", ArtLeaderboard::Close);
}

}  // namespace

// Fills the library it is given and must not call Library(), which is still initialising its
// static when it calls this; entering that initialisation again would be undefined behaviour. All
// groups share one set of names, so a new picture needs a name that no other group uses.
void ArtCatalogue::AddAll(host::PictureLibrary& library) {
    AddCharacters(library);
    AddWorld(library);
    AddItems(library);
    AddInterface(library);
    ArtMenu::AddTo(library);
    AddLeaderboard(library);
    AddMeta(library);
}
