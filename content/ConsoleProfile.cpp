/*
 * Gives the console a way to read and write the preference store, and adds the profile's fields to
 * a dump. Arguments arrive as strings and are parsed to the stored kind before a write, so a
 * refused value leaves the store as it was. Refusals are thrown as host::ConsoleError. Reading
 * goes the other way: each stored value becomes a small JSON object that carries its kind along
 * with the value.
 */
#include "content/ConsoleProfile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "host/Console.h"
#include "host/prefs/Prefs.h"

namespace {

using Args = host::Console::Args;

host::PrefsStore& StoreOrFail() {
    host::PrefsStore* store = host::Prefs::Store();
    if (!store)
        throw host::ConsoleError("no preference store");
    return *store;
}

// Stored text as JSON; bytes that are not UTF-8 become U+FFFD so a listing always prints.
nlohmann::json Text(const std::string& text) {
    // Dumping does the replacement, and parsing the result gives back a string that a later strict
    // dump accepts.
    return nlohmann::json::parse(
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json Typed(const host::PrefsValue& value) {
    nlohmann::json typed;
    if (const auto* s = std::get_if<std::string>(&value)) {
        typed["string"] = Text(*s);
    } else {
        // The remaining kinds go in as JSON numbers under the name of their kind, so an int and a
        // float of equal value can still be told apart.
        std::visit([&](const auto& v) { typed[host::PrefsKindName(value)] = v; }, value);
    }
    return typed;
}

nlohmann::json Listing(const host::PrefsStore& store) {
    // Starts as an object because a default JSON value is null, and an empty store should list as
    // {}.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : store.Values())
        prefs[Text(key).get<std::string>()] = Typed(value);
    return {{"prefs", std::move(prefs)}};
}

std::int32_t ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12x" stops at the x and is refused, and 2147483648 is
    // refused as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw host::ConsoleError("bad int: \"" + text + "\"");
    return value;
}

float ParseFloat(const std::string& text) {
    const double value = host::Console::ParseNumber(text, "float");
    // The range is checked while the value is still a double, since narrowing one that a float
    // cannot hold is undefined: 1e39 is finite here but above the float limit of about 3.4e38.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        throw host::ConsoleError("bad float: \"" + text + "\"");
    return static_cast<float>(value);
}

void SetPref(const Args& a) {
    if (a.size() != 3)
        throw host::ConsoleError("usage: setpref KEY int|float|string VALUE");
    host::PrefsStore& store = StoreOrFail();
    if (a[1] == "int") {
        store.SetInt(a[0], ParseInt(a[2]));
    } else if (a[1] == "float") {
        store.SetFloat(a[0], ParseFloat(a[2]));
    } else if (a[1] == "string") {
        store.SetString(a[0], a[2]);
    } else {
        throw host::ConsoleError("usage: setpref KEY int|float|string VALUE");
    }
}

nlohmann::json Profile() {
    const GameManager* profile = GameManager::instance.Get();
    // A missing profile gives a null section, so a dump still works before the boot.
    if (!profile)
        return nullptr;
    return {{"level", profile->level},
            {"currentscore", profile->currentscore},
            {"firstDead", profile->firstDead},
            {"Skin_CurrentID", profile->Skin_CurrentID},
            {"availableSkins_ID", profile->availableSkins_ID},
            {"unavailableSkins_ID", profile->unavailableSkins_ID},
            {"upgradelevel", profile->upgradelevel},
            {"gachaTimes", profile->gachaTimes},
            {"skinPrice", profile->skinPrice},
            {"adTime", profile->adTime}};
}

}  // namespace

void RegisterProfileConsole(host::Console& console, host::Engine& /*engine*/) {
    console.AddCommand("prefs", [&console](const Args& a) {
        if (!a.empty())
            throw host::ConsoleError("usage: prefs");
        console.Print(Listing(StoreOrFail()));
    });
    console.AddCommand("setpref", SetPref);
    console.AddDumpSection("profile", Profile);
}
