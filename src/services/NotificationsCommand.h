#pragma once
#include "host/fwd.h"

namespace host {
class Console;
}

// The console's `notifications`: prints the reminders waiting to be shown and the channels,
// as kept in notifications.json: {"notifications":{"channels":[…],"scheduled":[…]}}.
class NotificationsCommand {
  public:
    static void Register(host::Console& console, host::Engine& engine);
};
