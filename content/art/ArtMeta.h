#pragma once
#include "host/render/Picture.h"

// Pictures of the scenes between the nights: the three passive items on the upgrade cards
// (story book, clover, charm), the card and its pulsing border, the soft light a skin stands in,
// and the badge that marks a button paid for with an advertisement.
class ArtMeta {
  public:
    static host::Picture StoryBook();
    static host::Picture Clover();
    static host::Picture Charm();
    // Nine-slice card face and the glowing outline that pulses around the chosen card.
    static host::Picture Card();
    static host::Picture CardBorder();
    static host::Picture Spotlight();
    static host::Picture AdBadge();
};
