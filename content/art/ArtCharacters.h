#pragma once
#include <cstdint>
#include <string>

#include "host/render/Picture.h"

// The child in its skins, walking in four directions and standing, and the shadow figures that
// copy the skins for the enemies.
class ArtCharacters {
  public:
    enum class Facing { Down, Up, Left, Right };
    static constexpr int kSkinCount = 8;
    static constexpr int kWalkFrames = 4;

    // "child_<skin>_<down|up|left|right>_<frame>", "child_<skin>_stand"; shadows likewise with
    // "shadow_" and only left, right and stand.
    static std::string FrameName(int skin, Facing facing, int frame, bool shadow = false);
    static std::string StandName(int skin, bool shadow = false);
    static const char* FacingName(Facing facing);

    static host::Picture Child(int skin, Facing facing, int frame);
    static host::Picture ChildStanding(int skin);
    static host::Picture Shadow(int skin, Facing facing, int frame);
    static host::Picture ShadowStanding(int skin);

    // Colours and headwear of one skin (or its shadow).
    struct Look;

  private:
    static Look LookOf(int skin, bool shadow);
    static host::Picture Figure(const Look& look, Facing facing, int frame, bool standing);
};
