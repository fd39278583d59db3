#pragma once
#include "host/fwd.h"

namespace host {

class Console;

// The console's `screenshot FILE`: draws the current frame through the platform's screen capture
// and writes it as a PNG; prints {"screenshot": FILE}.
class ScreenshotCommand {
  public:
    static void Register(Console& console, Engine& engine);
};

}  // namespace host
