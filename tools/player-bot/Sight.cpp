/*
 * Turns the JSON sight of one frame into a Sight in world units. From reads the view's scroll
 * first, because that one Scroll then converts each position and size through Thing and Things.
 * Missing lists come out empty, and a sight with no usable view gives a default Sight.
 */
#include "Sight.h"
#include "JsonRead.h"

namespace {

constexpr double kReferenceMiddleX = 540.0;
constexpr double kReferenceMiddleY = 960.0;

struct Scroll {
    double x = 0, y = 0, ppu = 100;
    // The reference middle pixel lands on the view's own x and y. Pixel y grows downward, so it is
    // subtracted: with the view at (0, 0) and ppu 100, pixel (640, 860) becomes (1, 1).
    Spot ToWorld(const nlohmann::json& p) const {
        return {x + (JsonRead::Number(p, "x", 0.0) - kReferenceMiddleX) / ppu,
                y - (JsonRead::Number(p, "y", 0.0) - kReferenceMiddleY) / ppu};
    }
};

SeenThing Thing(const Scroll& scroll, const nlohmann::json& seen) {
    SeenThing thing;
    thing.at = scroll.ToWorld(seen);
    // A radius is doubled into a diameter, so r = 50 at ppu 100 gives w = h = 1.
    if (seen.contains("r")) {
        thing.w = thing.h = 2.0 * JsonRead::Number(seen, "r", 0.0) / scroll.ppu;
    } else {
        thing.w = JsonRead::Number(seen, "w", 0.0) / scroll.ppu;
        thing.h = JsonRead::Number(seen, "h", 0.0) / scroll.ppu;
    }
    // Shadows and spikes share this one field, so either key sets it.
    thing.flag = JsonRead::Flag(seen, "harmful") || JsonRead::Flag(seen, "up");
    thing.hard = JsonRead::Flag(seen, "hard");
    thing.kind = JsonRead::Text(seen, "kind");
    return thing;
}

std::vector<SeenThing> Things(const Scroll& scroll, const nlohmann::json& sight, const char* key) {
    std::vector<SeenThing> things;
    if (sight.contains(key) && JsonRead::Field(sight, key).is_array()) {
        for (const auto& seen : JsonRead::Field(sight, key))
            things.push_back(Thing(scroll, seen));
    }
    return things;
}

}  // namespace

Sight Sight::From(const nlohmann::json& sight) {
    Sight out;
    if (!sight.is_object() || !sight.contains("view"))
        return out;
    const auto& view = JsonRead::Field(sight, "view");
    Scroll scroll{JsonRead::Number(view, "x", 0.0), JsonRead::Number(view, "y", 0.0),
                  JsonRead::Number(view, "ppu", 100.0)};
    // Every conversion divides by ppu, so zero or less ends here with the empty sight.
    if (scroll.ppu <= 0)
        return out;
    out.pixelsPerUnit = scroll.ppu;
    if (sight.contains("child") && JsonRead::Field(sight, "child").is_object())
        out.child = Thing(scroll, JsonRead::Field(sight, "child"));
    if (sight.contains("ahead")) {
        for (const auto& p : JsonRead::Field(sight, "ahead"))
            out.ahead.push_back(scroll.ToWorld(p));
    }
    out.shadows = Things(scroll, sight, "shadows");
    out.spikes = Things(scroll, sight, "spikes");
    out.mud = Things(scroll, sight, "mud");
    out.items = Things(scroll, sight, "items");
    out.stars = Things(scroll, sight, "stars");
    return out;
}
