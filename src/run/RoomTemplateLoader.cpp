/*
 * Turns a folder of room files into prefabs: RoomFiles lists them, TryLoad reads and parses each
 * one, and the builder makes a prefab of every template that came through. The helpers add their
 * messages to the one error list in the result. Fallbacks run last, so a result that is returned
 * holds at least one room and a tutorial.
 */
#include "run/RoomTemplateLoader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <spdlog/spdlog.h>

#include "host/AssetPaths.h"
#include "run/RoomTemplateError.h"
#include "run/RoomTemplateParser.h"

namespace {
std::vector<std::filesystem::path> RoomFiles(const std::filesystem::path& folder,
                                             std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Passing `error` makes a folder that cannot be opened an empty range instead of an exception,
    // so the caller goes on to the built-in room.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    if (error)
        errors.push_back(folder.string() + ": cannot read the room folder: " + error.message());
    // Directory order is unspecified; sorting fixes it. Names compare as text, so "room_10.json"
    // comes before "room_2.json".
    std::sort(files.begin(), files.end());
    return files;
}

// Only RoomTemplateError becomes an empty result; other exceptions pass through to the caller of
// LoadFolder.
std::optional<RoomTemplate> TryLoad(const std::filesystem::path& file,
                                    std::vector<std::string>& errors) {
    try {
        return RoomTemplateLoader::LoadFile(file);
    } catch (const RoomTemplateError& e) {
        spdlog::error("rooms: {} (left out)", e.what());
        errors.push_back(e.what());
        return std::nullopt;
    }
}
}  // namespace

std::filesystem::path RoomTemplateLoader::DefaultFolder() {
    return host::AssetPaths::Of("rooms");
}

RoomTemplate RoomTemplateLoader::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw RoomTemplateError(file.string(), "", "cannot be read");
    std::ostringstream text;
    // An empty file inserts nothing, and the parser then gets an empty string.
    text << in.rdbuf();
    return RoomTemplateParser::Parse(text.str(), file.string());
}

RoomTemplateLoader::Result RoomTemplateLoader::LoadFolder(const std::filesystem::path& folder,
                                                          const RoomTemplateBuilder& builder) {
    Result result;
    std::optional<RoomTemplate> tutorial;
    bool tutorialFileSeen = false;
    for (const auto& file : RoomFiles(folder, result.errors)) {
        std::optional<RoomTemplate> room = TryLoad(file, result.errors);
        // The tutorial stays out of the normal rooms even when broken; the flag lets the log tell
        // broken from missing.
        if (file.filename() == kTutorialFile) {
            tutorialFileSeen = true;
            tutorial = std::move(room);
        } else if (room) {
            result.rooms.push_back(builder.Build(*room));
        }
    }
    // This must come before the tutorial's fallback, which calls front() and needs a room there.
    // With one good room, one broken room and a broken tutorial, the result has one room, two
    // errors and that room again as tutorial.
    if (result.rooms.empty()) {
        spdlog::error("rooms: no usable room in {}; a plain built-in room stands in",
                      folder.string());
        result.rooms.push_back(builder.Build(BuiltInRoom()));
    }
    if (tutorial) {
        result.tutorial = builder.Build(*tutorial);
    } else {
        spdlog::error("rooms: {} {} in {}; the tutorial uses the first normal room", kTutorialFile,
                      tutorialFileSeen ? "is broken" : "is missing", folder.string());
        result.tutorial = result.rooms.front();
    }
    return result;
}

// These values do not pass through the parser, so keep them inside the room by hand: a height of
// 19.2 around the origin allows y from -9.6 to 9.6, and the doors stand at 9.42 either way.
RoomTemplate RoomTemplateLoader::BuiltInRoom() {
    RoomTemplate room;
    room.name = "Room_BuiltIn";
    room.size = {10.8f, 19.2f};
    room.backdrop = "backdrop_room_0";
    room.backdropTiles = 2;
    room.playerStart = {0.0f, -9.2f};
    room.waypoints = {{0.0f, -8.5f}, {-3.0f, -5.5f}, {3.0f, -1.5f},
                      {-3.0f, 2.5f}, {2.0f, 5.5f},   {0.0f, 9.0f}};
    room.startDoor = {0.0f, -9.42f};
    room.endDoor = {0.0f, 9.42f};
    room.coins = {{-1.5f, -7.0f}, {0.0f, -3.5f}, {0.0f, 0.5f}, {-0.5f, 4.0f}};
    return room;
}
