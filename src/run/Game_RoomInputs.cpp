#include "run/Game_RoomInputs.h"

#include <utility>

namespace {
Game_RoomInputs::Source& Installed() {
    static Game_RoomInputs::Source source;
    return source;
}
}  // namespace

Game_RoomInputs Game_RoomInputs::Read() {
    const Source& source = Installed();
    return source ? source() : Game_RoomInputs{};
}

Game_RoomInputs::Source Game_RoomInputs::Install(Source source) {
    return std::exchange(Installed(), std::move(source));
}
