#include "content/NightParts.h"

void DressFearAndContacts(host::Engine& /*engine*/, NightParts& /*night*/) {}
