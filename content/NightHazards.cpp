#include "content/NightParts.h"

void DressHazards(host::Engine& /*engine*/, NightParts& /*night*/) {}
