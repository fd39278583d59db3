#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/Prefab.h"
#include "run/RoomTemplate.h"
#include "run/RoomTemplateBuilder.h"

// Loads the room files of a folder into templates for the run controller: every "*.json" but
// the tutorial's file is a normal room, in file-name order. A broken file is logged with its
// file and field and left out, so the night is built from the rooms that remain; with no
// usable normal room a plain built-in room stands in, and a broken tutorial falls back to the
// first normal room.
class RoomTemplateLoader {
  public:
    static constexpr const char* kTutorialFile = "tutorial.json";

    struct Result {
        std::vector<host::Prefab> rooms;
        host::Prefab tutorial;
        std::vector<std::string> errors;  // one line per file left out
    };

    // assets/rooms next to the program, else in the source tree it was built from.
    static std::filesystem::path DefaultFolder();
    // A room that passes the schema, for when no file does.
    static RoomTemplate BuiltInRoom();

    static Result LoadFolder(const std::filesystem::path& folder,
                             const RoomTemplateBuilder& builder);
    // Throws RoomTemplateError when the file cannot be read or breaks the schema.
    static RoomTemplate LoadFile(const std::filesystem::path& file);
};
