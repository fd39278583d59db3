#pragma once
#include "host/render/Picture.h"

// The night around the child: sky, moon with its eclipse, room backdrops that tile upwards,
// doors, grass, traps and clouds.
class ArtWorld {
  public:
    static host::Picture Sky();
    // The full moon, and the black disc that slides over it as the fear climbs.
    static host::Picture Moon();
    static host::Picture EclipseDisc();
    // A soft white ring the fear tints and draws in around the child.
    static host::Picture FearAura();
    // Two floors seen from above; each tile's top edge meets its bottom edge.
    static host::Picture RoomBackdrop(int variant);
    // The walls around a room seen from above: one stretched along a side, one across the
    // room's end, and a window set into a side wall.
    static host::Picture WallAlong();
    static host::Picture WallAcross();
    static host::Picture WallWindow();
    static host::Picture Door(bool open);
    static host::Picture GrassTuft(int variant);
    static host::Picture Spike(bool up);
    static host::Picture Mud();
    static host::Picture Cloud(int variant);
};
