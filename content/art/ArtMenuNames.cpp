// ArtMenu: the icons' names, apart from their painting (see ArtCharacterNames.cpp).
#include <string>

#include "content/art/ArtMenu.h"

namespace {

const char* IconKey(ArtMenu::Icon icon) {
    // Indexed by the enumerator's value, so the order must match ArtMenu::Icon: Disguise is 3 and
    // picks "disguise". A new icon needs its name at the same position, or lookups shift or run
    // past the end.
    static const char* names[] = {"play",  "tutorial", "memories", "disguise",  "settings",
                                  "exit",  "music",    "sound",    "vibration", "language",
                                  "hint",  "support",  "privacy",  "terms",     "back",
                                  "check", "access"};
    return names[static_cast<int>(icon)];
}

}  // namespace

std::string ArtMenu::IconName(Icon icon) {
    return std::string("menu_icon_") + IconKey(icon);
}
