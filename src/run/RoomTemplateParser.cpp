/*
 * Turns the JSON text of a room file into a RoomTemplate, or throws a RoomTemplateError at the
 * first fault found. Parse makes the document and hands it to FromDocument, which runs a
 * RoomReader over it. RoomReader knows the room's fields and their order, while Reader supplies
 * the type checks and the field paths used in complaints. The size has to be read before any
 * position, because positions are checked against it.
 */
#include "run/RoomTemplateParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "run/RoomTemplateError.h"

namespace {
using nlohmann::json;

// The complaint about backdropTiles spells this limit out as "1 to 8", so the two change together.
constexpr int kMostBackdropTiles = 8;
// Top-level keys outside this list are refused, so a misspelt optional field such as "coin" is
// reported instead of being taken as absent. A new field needs its name here, a larger array size
// and a line in RoomReader::Read.
constexpr std::array<std::string_view, 15> kKnownFields{
    "name",      "size",      "backdrop", "backdropTiles", "playerStart",
    "waypoints", "startDoor", "endDoor",  "easyEnemies",   "hardEnemies",
    "traps",     "items",     "grass",    "coins",         "tutorialMarkers"};

// The match is exact, including case. An unknown name gives nullopt, which leaves the complaint to
// the caller, who knows the field's path.
std::optional<ItemType> ItemNamed(const std::string& name) {
    static const std::array<std::pair<std::string_view, ItemType>, 4> kItems{{
        {"OilLamp", ItemType::OilLamp},
        {"TeddyBear", ItemType::TeddyBear},
        {"Flower", ItemType::Flower},
        {"JarOfStars", ItemType::JarOfStars},
    }};
    for (const auto& [text, type] : kItems) {
        if (name == text)
            return type;
    }
    return std::nullopt;
}

std::optional<TrapType> TrapNamed(const std::string& name) {
    if (name == "Spike")
        return TrapType::Spike;
    if (name == "Mud")
        return TrapType::Mud;
    return std::nullopt;
}

// Walks one document, remembering the file so that every complaint can name it.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets the checks below go straight on to use the value: nothing after a
    // failed check runs.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw RoomTemplateError(file_, field, problem);
    }

    // `parent` is the path of `object` itself, so the complaint names the whole path.
    const json& Require(const json& object, const std::string& key,
                        const std::string& parent = "") const {
        // The result refers into the document, so it is valid only while the document lives. With
        // parent "traps[0]" and key "at", a missing entry is reported as "traps[0].at".
        auto it = object.find(key);
        if (it == object.end())
            Fail(Join(parent, key), "is missing");
        return *it;
    }

    std::string Text(const json& value, const std::string& field) const {
        // The type is tested first because get<std::string> throws the JSON library's own
        // exception on other types, without the file and field.
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(field, "expected a non-empty string");
        return value.get<std::string>();
    }

    float Number(const json& value, const std::string& field) const {
        // Whole numbers count as numbers too, so [0, -8] is a valid pair.
        if (!value.is_number())
            Fail(field, "expected a number");
        const double number = value.get<double>();
        if (!std::isfinite(number))
            Fail(field, "expected a finite number");
        return static_cast<float>(number);
    }

    glm::vec2 Pair(const json& value, const std::string& field) const {
        // Exactly two entries are required; a bad second one is reported with its index, as in
        // "size[1]".
        if (!value.is_array() || value.size() != 2)
            Fail(field, "expected [x, y]");
        return {Number(value[0], field + "[0]"), Number(value[1], field + "[1]")};
    }

    const json& Array(const json& value, const std::string& field) const {
        if (!value.is_array())
            Fail(field, "expected an array");
        return value;
    }

    const json& Object(const json& value, const std::string& field) const {
        if (!value.is_object())
            Fail(field, "expected an object");
        return value;
    }

    // The check for nested objects such as patrols and traps, matching the one Read makes for the
    // top level.
    void OnlyKnown(const json& object, const std::string& field,
                   std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail(Join(field, key), "is not a field of a room");
        }
    }

    // Join and At build paths step by step: "items" with index 1 gives "items[1]", joining "kinds"
    // gives "items[1].kinds", and index 0 gives "items[1].kinds[0]". An empty parent adds no dot.
    static std::string Join(const std::string& parent, const std::string& key) {
        return parent.empty() ? key : parent + "." + key;
    }
    static std::string At(const std::string& field, std::size_t index) {
        return field + "[" + std::to_string(index) + "]";
    }

  private:
    std::string file_;
};

// Reads the room's own fields; positions are checked against the room once its size is known.
class RoomReader {
  public:
    // Holds the document by reference, so it must outlive the reader; the template that Read
    // returns has its own copies.
    RoomReader(const json& document, Reader reader) : doc_(document), r_(std::move(reader)) {}

    RoomTemplate Read() {
        // Comes before the loop over keys, since the document may be any JSON value, such as an
        // array or a number. The empty field name stands for the document as a whole.
        r_.Object(doc_, "");
        for (const auto& [key, value] : doc_.items()) {
            if (std::find(kKnownFields.begin(), kKnownFields.end(), key) == kKnownFields.end())
                r_.Fail(key, "is not a field of a room");
        }
        RoomTemplate room;
        room.name = r_.Text(r_.Require(doc_, "name"), "name");
        room.size = r_.Pair(r_.Require(doc_, "size"), "size");
        if (room.size.x <= 0 || room.size.y <= 0)
            r_.Fail("size", "width and height must be above 0");
        // Point measures against size_, so this must come before the first position. While size_
        // is still zero, every point off the centre would be refused.
        size_ = room.size;
        room.backdrop = r_.Text(r_.Require(doc_, "backdrop"), "backdrop");
        if (auto tiles = doc_.find("backdropTiles"); tiles != doc_.end()) {
            // The integer test refuses 2.0 as well as 2.5. When the field is absent, the
            // template's default of 1 stays.
            if (!tiles->is_number_integer() || tiles->get<int>() < 1 ||
                tiles->get<int>() > kMostBackdropTiles)
                r_.Fail("backdropTiles", "expected a whole number from 1 to 8");
            room.backdropTiles = tiles->get<int>();
        }
        room.playerStart = Point(r_.Require(doc_, "playerStart"), "playerStart");
        room.waypoints = Points("waypoints", true);
        // Points accepts an empty list even when the field is required, so the count is checked
        // separately.
        if (room.waypoints.size() < 2)
            r_.Fail("waypoints", "a room needs at least two waypoints");
        room.startDoor = Point(r_.Require(doc_, "startDoor"), "startDoor");
        room.endDoor = Point(r_.Require(doc_, "endDoor"), "endDoor");
        room.easyEnemies = Patrols("easyEnemies");
        room.hardEnemies = Patrols("hardEnemies");
        room.traps = Traps();
        room.items = Items();
        room.grass = Points("grass", false);
        room.coins = Points("coins", false);
        room.tutorialMarkers = Points("tutorialMarkers", false);
        return room;
    }

  private:
    glm::vec2 Point(const json& value, const std::string& field) const {
        const glm::vec2 p = r_.Pair(value, field);
        // The origin is the room's centre, so each axis reaches half the size both ways. A size of
        // [10.8, 19.2] allows x from -5.4 to 5.4 and y from -9.6 to 9.6, edges included; y = 9.7
        // is refused.
        const glm::vec2 half = size_ * 0.5f;
        if (std::abs(p.x) > half.x || std::abs(p.y) > half.y)
            r_.Fail(field, "lies outside the room");
        return p;
    }

    // An optional list is empty when absent.
    const json* List(const std::string& field, bool required) const {
        auto it = doc_.find(field);
        if (it == doc_.end()) {
            if (required)
                r_.Fail(field, "is missing");
            return nullptr;
        }
        return &r_.Array(*it, field);
    }

    std::vector<glm::vec2> Points(const std::string& field, bool required) const {
        std::vector<glm::vec2> points;
        if (const json* list = List(field, required)) {
            for (std::size_t i = 0; i < list->size(); ++i)
                points.push_back(Point((*list)[i], Reader::At(field, i)));
        }
        return points;
    }

    std::vector<RoomTemplate::Patrol> Patrols(const std::string& field) const {
        std::vector<RoomTemplate::Patrol> patrols;
        const json* list = List(field, false);
        // An absent list is null, so the loop ends at once and the result is empty. Traps and
        // Items do the same.
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            const std::string at = Reader::At(field, i);
            const json& slot = r_.Object((*list)[i], at);
            r_.OnlyKnown(slot, at, {"from", "to", "flipped"});
            RoomTemplate::Patrol patrol;
            patrol.from = Point(r_.Require(slot, "from", at), Reader::Join(at, "from"));
            patrol.to = Point(r_.Require(slot, "to", at), Reader::Join(at, "to"));
            if (auto flip = slot.find("flipped"); flip != slot.end()) {
                // Only a real boolean is accepted; 0, 1 or "true" as text is refused. When absent,
                // the patrol keeps its default of false.
                if (!flip->is_boolean())
                    r_.Fail(Reader::Join(at, "flipped"), "expected true or false");
                patrol.flipped = flip->get<bool>();
            }
            patrols.push_back(patrol);
        }
        return patrols;
    }

    std::vector<RoomTemplate::TrapSlot> Traps() const {
        std::vector<RoomTemplate::TrapSlot> traps;
        const json* list = List("traps", false);
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            // The variable holds the slot's path, such as "traps[0]", while the key "at" in the
            // file is the slot's position.
            const std::string at = Reader::At("traps", i);
            const json& slot = r_.Object((*list)[i], at);
            r_.OnlyKnown(slot, at, {"at", "type"});
            RoomTemplate::TrapSlot trap;
            trap.at = Point(r_.Require(slot, "at", at), Reader::Join(at, "at"));
            // With no type given, the slot keeps the default of TrapSlot, Spike.
            if (auto type = slot.find("type"); type != slot.end()) {
                const std::string field = Reader::Join(at, "type");
                const auto named = TrapNamed(r_.Text(*type, field));
                if (!named)
                    r_.Fail(field, "expected \"Spike\" or \"Mud\"");
                trap.type = *named;
            }
            traps.push_back(trap);
        }
        return traps;
    }

    std::vector<RoomTemplate::ItemSpot> Items() const {
        std::vector<RoomTemplate::ItemSpot> spots;
        const json* list = List("items", false);
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            const std::string at = Reader::At("items", i);
            const json& slot = r_.Object((*list)[i], at);
            r_.OnlyKnown(slot, at, {"at", "kinds"});
            RoomTemplate::ItemSpot spot;
            spot.at = Point(r_.Require(slot, "at", at), Reader::Join(at, "at"));
            const std::string kindsField = Reader::Join(at, "kinds");
            const json& kinds = r_.Array(r_.Require(slot, "kinds", at), kindsField);
            if (kinds.empty())
                r_.Fail(kindsField, "an item spot offers at least one kind");
            // Made anew for each spot, so a kind may appear at several spots but only once within
            // one. For ["Flower", "Flower"] in the first spot the complaint names
            // "items[0].kinds[1]".
            std::set<ItemType> seen;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                const std::string field = Reader::At(kindsField, k);
                const auto kind = ItemNamed(r_.Text(kinds[k], field));
                if (!kind)
                    r_.Fail(field,
                            "expected \"OilLamp\", \"TeddyBear\", \"Flower\" or \"JarOfStars\"");
                if (!seen.insert(*kind).second)
                    r_.Fail(field, "is offered twice");
                // The file's order is kept, and the builder creates the items in that same order.
                spot.kinds.push_back(*kind);
            }
            spots.push_back(spot);
        }
        return spots;
    }

    const json& doc_;
    Reader r_;
    glm::vec2 size_{0.0f};
};
}  // namespace

RoomTemplate RoomTemplateParser::Parse(std::string_view text, const std::string& file) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        // Rewraps the syntax error so that callers can handle it like a broken field; the field is
        // empty because no single field is at fault.
        throw RoomTemplateError(file, "", std::string("is not valid JSON: ") + e.what());
    }
    return FromDocument(document, file);
}

// Entry for a document that is already parsed; it applies the same checks as Parse. The file name
// is used only in complaints and is not opened.
RoomTemplate RoomTemplateParser::FromDocument(const nlohmann::json& document,
                                              const std::string& file) {
    return RoomReader(document, Reader(file)).Read();
}
