#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "host/Clock.h"
#include "host/prefs/PrefsValue.h"

namespace host {

struct LaunchOptions;

// The start of a recorded session, written as the first lines of its script: the launch
// options that decide a run (`#!umbra --seed N --now T --locale L [--start-scene S]`) and the
// store as it was before the game began (`#!prefs {…}`, as the `prefs` command lists it). To
// the console these are comments; the headless runner reads them before it builds anything, so
// that a replay begins where the session began.
class SessionStart {
  public:
    static constexpr const char* kLaunchMark = "#!umbra";
    static constexpr const char* kStoreMark = "#!prefs";

    std::optional<std::uint64_t> seed;
    std::optional<LocalDateTime> now;
    std::string locale;
    std::string startScene;  // empty: the default scene
    std::optional<std::map<std::string, PrefsValue>> store;

    // The start of the run going on: its seed and clock start as given, the culture in use
    // and the installed store as it stands.
    static SessionStart Current(std::uint64_t seed, const LocalDateTime& now,
                                const std::string& startScene);

    void Write(std::ostream& out) const;
    // Reads the start from the lines of `script` that open with '#' (comments included), up
    // to the first other line, which stays unread; `linesRead` counts what was read. False,
    // with `error`, for a start line that does not parse.
    static bool Read(std::istream& script, SessionStart& out, long long& linesRead,
                     std::string& error);
    // Fills in what the command line left open; what it gave wins.
    void ApplyTo(LaunchOptions& options) const;
    // Writes the stored keys into the store of `dataDir` before the game opens it. A folder
    // whose store already holds keys is refused (false, with `error`): a replay must not mix its
    // session into someone's progress, nor overwrite it.
    bool WriteStore(const std::filesystem::path& dataDir, std::string& error) const;

  private:
    bool ReadLaunch(const std::string& rest, std::string& error);
    bool ReadStore(const std::string& rest, std::string& error);
};

}  // namespace host
