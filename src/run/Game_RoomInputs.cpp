/*
 * Supplies a room's inputs by value: a replaceable source kept in one static slot answers first,
 * and while that slot is empty, the stored values are read afresh on each call.
 */
#include "run/Game_RoomInputs.h"

#include <utility>

#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/PrefKeys.h"
#include "host/prefs/Prefs.h"

namespace {
Game_RoomInputs::Source& Installed() {
    static Game_RoomInputs::Source source;
    return source;
}

Game_RoomInputs FromProfile() {
    Game_RoomInputs inputs;
    inputs.tutorial = host::Prefs::GetInt(PrefKeys::FIRST_TIME, 1) == 1;
    if (const GameManager* profile = GameManager::instance.Get()) {
        inputs.weather = profile->weather;
        // This replaces the default list as a whole, so an empty profile list stays empty.
        inputs.availableSkins = profile->availableSkins_ID;
    }
    if (const ItemManager* items = ItemManager::instance.Get())
        inputs.cloverPercentage = items->Clover_Percentage();
    return inputs;
}
}  // namespace

Game_RoomInputs Game_RoomInputs::Read() {
    const Source& source = Installed();
    return source ? source() : FromProfile();
}

Game_RoomInputs::Source Game_RoomInputs::Install(Source source) {
    // Installing the returned source again restores the earlier state.
    return std::exchange(Installed(), std::move(source));
}
