#pragma once
#include "host/render/Picture.h"

// Panels and icons of the interface: nine-slice panels and buttons, the on/off switch, pause,
// arrows, the hold and tap hints, the exclamation mark, bars and rings for radial fills.
class ArtInterface {
  public:
    static host::Picture Panel();
    static host::Picture ButtonFace();
    static host::Picture InputBox();
    static host::Picture Switch(bool on);
    static host::Picture Pause();
    static host::Picture Arrow(bool right);
    static host::Picture HoldHint();
    static host::Picture TapHint();
    static host::Picture Exclamation();
    static host::Picture BarBack();
    static host::Picture BarFill();
    static host::Picture Ring();
    // The same ring in white, for the fear's own tint.
    static host::Picture FearRing();
};
