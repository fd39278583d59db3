#pragma once
#include <string>

#include "host/render/Picture.h"

namespace host {
class PictureLibrary;
}

// Pictures of the title screen and its settings: the night field behind it, the lit doorway the
// child stands in, the soft light behind the game's name, and the round icons of its buttons.
class ArtMenu {
  public:
    enum class Icon {
        Play,
        Tutorial,
        Memories,
        Disguise,
        Settings,
        Exit,
        Music,
        Sound,
        Vibration,
        Language,
        Hint,
        Support,
        Privacy,
        Terms,
        Back,
        Check,
        Access
    };
    static constexpr Icon kIcons[] = {
        Icon::Play,  Icon::Tutorial, Icon::Memories, Icon::Disguise,  Icon::Settings,
        Icon::Exit,  Icon::Music,    Icon::Sound,    Icon::Vibration, Icon::Language,
        Icon::Hint,  Icon::Support,  Icon::Privacy,  Icon::Terms,     Icon::Back,
        Icon::Check, Icon::Access};

    // Adds "menu_backdrop", "menu_doorway", "menu_title_glow" and every icon.
    static void AddTo(host::PictureLibrary& library);

    // "menu_icon_<name>", e.g. "menu_icon_play".
    static std::string IconName(Icon icon);
    static host::Picture IconPicture(Icon icon);

    // Sky, stars, far hills and the meadow, for the whole screen.
    static host::Picture Backdrop();
    // A door standing open on warm light, its glow and the light it throws on the grass; the
    // picture's middle lies inside the light, so zooming into it fills the screen with light.
    static host::Picture Doorway();
    static host::Picture TitleGlow();
};
