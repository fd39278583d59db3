#pragma once
#include "host/fwd.h"

namespace host {
class Console;

// The console's `tap NAME`: a press and a release on the centre of the interface object named
// NAME, then one frame; an error when nothing of it can be hit there. And `buttons`: every
// button a press would hit now, with its name, its label and its centre in reference
// coordinates, so a script or a bot can find what to tap.
class TapCommand {
  public:
    static void Register(Console& console, Engine& engine);
};

}  // namespace host
