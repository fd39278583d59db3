/*
 * Carries the start of a session from one run to another as comment lines at the head of a script.
 * Current takes it from the running game and Write prints it; Read parses it back, with ReadLaunch
 * for the options and ReadStore for the stored keys. ApplyTo and WriteStore then hand the result
 * to the options and the data folder of the replay. Write and the readers must agree on the two
 * marks and on the form of a stored value, or older recordings stop loading.
 */
#include "host/session/SessionStart.h"

#include <nlohmann/json.hpp>

#include "host/Console.h"
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/session/LaunchOptions.h"

namespace host {
namespace {

// Stored text as JSON; bytes that are not UTF-8 become U+FFFD so that the line always writes.
std::string JsonLine(const nlohmann::json& value) {
    // An indent of -1 keeps everything on one line, and line breaks inside strings are escaped.
    // Read depends on this, as it takes the store from a single line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The kind goes along as the only key, as in {"int":5}, so that a whole float does not come back
// as an int. Untyped must know each name that PrefsKindName gives.
nlohmann::json Typed(const PrefsValue& value) {
    nlohmann::json typed;
    std::visit([&](const auto& v) { typed[PrefsKindName(value)] = v; }, value);
    return typed;
}

// Takes exactly one key. A float may be written as a whole number, {"float":2}, but {"int":2.5} is
// refused. `out` changes only on success.
bool Untyped(const nlohmann::json& typed, PrefsValue& out) {
    if (!typed.is_object() || typed.size() != 1)
        return false;
    const auto only = typed.begin();
    const std::string& kind = only.key();
    const nlohmann::json& value = only.value();
    if (kind == "int" && value.is_number_integer()) {
        out = value.get<std::int32_t>();
    } else if (kind == "float" && value.is_number()) {
        out = value.get<float>();
    } else if (kind == "string" && value.is_string()) {
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

// The mark must end the line or be followed by a space, so "#!prefsX" is an ordinary comment.
// `rest` keeps that space.
bool StartsWith(const std::string& line, const char* mark, std::string& rest) {
    const std::string prefix = mark;
    if (line.rfind(prefix, 0) != 0 || (line.size() > prefix.size() && line[prefix.size()] != ' '))
        return false;
    rest = line.substr(prefix.size());
    return true;
}

}  // namespace

SessionStart SessionStart::Current(std::uint64_t seed, const LocalDateTime& now,
                                   const std::string& startScene) {
    SessionStart start;
    start.seed = seed;
    start.now = now;
    start.locale = Culture::Current().Name();
    start.startScene = startScene;
    const PrefsStore* store = Prefs::Store();
    // With no store installed this is an empty map, not an absent one: the store line is still
    // written, and a replay still asks for an empty store.
    start.store = store ? store->Values() : std::map<std::string, PrefsValue>{};
    return start;
}

void SessionStart::Write(std::ostream& out) const {
    out << kLaunchMark;
    if (seed)
        out << " --seed " << *seed;
    if (now)
        out << " --now " << now->ToIsoString();
    if (!locale.empty())
        out << " --locale " << locale;
    if (!startScene.empty())
        out << " --start-scene " << startScene;
    out << '\n';
    if (store) {
        // Made an object at once, since an empty store must print {}; a plain json value would
        // print null, which ReadStore refuses.
        nlohmann::json keys = nlohmann::json::object();
        for (const auto& [key, value] : *store)
            keys[key] = Typed(value);
        out << kStoreMark << ' ' << JsonLine(keys) << '\n';
    }
}

bool SessionStart::Read(std::istream& script, SessionStart& out, long long& linesRead,
                        std::string& error) {
    SessionStart start;
    linesRead = 0;
    std::string line, rest;
    // Peeking leaves the first line without '#' in the stream, for whoever reads the script next.
    while (script.peek() == '#' && std::getline(script, line)) {
        ++linesRead;
        // A script saved with CRLF line ends leaves a '\r' here, which would become part of the
        // last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool good = StartsWith(line, kLaunchMark, rest)  ? start.ReadLaunch(rest, error)
                          : StartsWith(line, kStoreMark, rest) ? start.ReadStore(rest, error)
                                                               : true;
        if (!good) {
            error = "line " + std::to_string(linesRead) + ": " + error;
            return false;
        }
    }
    out = std::move(start);
    return true;
}

// Only what decides the run itself: a script may not point the game at other folders.
bool SessionStart::ReadLaunch(const std::string& rest, std::string& error) {
    Console::Args args;
    try {
        args = Console::Tokenize(rest);
    } catch (const ConsoleError& e) {
        error = e.Message();
        return false;
    }
    // Names stand at even places and values at odd ones, as each option allowed here takes a
    // value. A last name without its value passes this loop and is refused by Parse.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (args[i] != "--seed" && args[i] != "--now" && args[i] != "--locale" &&
            args[i] != "--start-scene") {
            error = "a session starts with --seed, --now, --locale and --start-scene only, not " +
                    args[i];
            return false;
        }
    }
    // Parse also fills in default folders; only the four fields below are taken over, so those
    // never reach the session.
    LaunchOptions parsed;
    if (!LaunchOptions::Parse(args, parsed, error))
        return false;
    seed = parsed.seed;
    now = parsed.now;
    locale = parsed.locale;
    startScene = parsed.startScene;
    return true;
}

bool SessionStart::ReadStore(const std::string& rest, std::string& error) {
    // With exceptions off, broken text gives a discarded value, which is no object either, so one
    // test catches both.
    const nlohmann::json keys = nlohmann::json::parse(rest, nullptr, false);
    if (!keys.is_object()) {
        error = "the stored keys are not a JSON object";
        return false;
    }
    std::map<std::string, PrefsValue> values;
    for (const auto& [key, typed] : keys.items()) {
        // `values[key]` makes the entry before it is checked; on failure the local map is dropped
        // and `store` stays as it was.
        if (!Untyped(typed, values[key])) {
            error = "bad stored value for " + key + ": " + JsonLine(typed);
            return false;
        }
    }
    store = std::move(values);
    return true;
}

// Call it after the command line is parsed: with a recorded seed of 7, "--seed 9" runs with 9, and
// no --seed runs with 7.
void SessionStart::ApplyTo(LaunchOptions& options) const {
    if (!options.seed)
        options.seed = seed;
    if (!options.now)
        options.now = now;
    if (options.locale.empty())
        options.locale = locale;
    if (options.startScene.empty())
        options.startScene = startScene;
}

bool SessionStart::WriteStore(const std::filesystem::path& dataDir, std::string& error) const {
    // A script without a store line leaves the data folder alone, whatever it holds.
    if (!store)
        return true;
    PrefsStore prefs(PrefsStore::FileIn(dataDir));
    // Tested before the first Set, so a refused folder gets none of the session's keys.
    if (!prefs.Values().empty()) {
        error = "the session starts from its own stored keys, but the store in " +
                dataDir.string() + " already holds some: replay it with an empty --data-dir";
        return false;
    }
    for (const auto& [key, value] : *store)
        prefs.Set(key, value);
    prefs.Commit();
    return true;
}

}  // namespace host
