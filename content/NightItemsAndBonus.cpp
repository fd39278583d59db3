#include "content/NightParts.h"

void DressItemsAndBonus(host::Engine& /*engine*/, NightParts& /*night*/) {}
