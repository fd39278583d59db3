#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "host/Component.h"
#include "host/Settings.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"

// The engine's store, localisation and culture, owned by one persistent object so they live
// exactly as long as the engine's objects do. While it exists they are the installed ones that
// static game helpers (BoolPrefs, the profile's dates, shown texts) reach; a test makes its own
// instead, or installs bare services with their Use guards.
class PlayerServices : public host::Component {
  public:
    // Opens the store in `dataDir` (memory only when empty), the culture of `locale` (the
    // system's when empty), the term tables in `termsDirectory` and the settings: the shipped
    // defaults under `configFile` (none when empty). The culture's numbers follow the language
    // shown, at the start and at every switch.
    PlayerServices(const std::filesystem::path& dataDir, const std::string& locale,
                   const std::filesystem::path& termsDirectory,
                   const std::filesystem::path& configFile = {});

    void Awake() override;

    host::PrefsStore& GetStore() { return *store_; }
    host::Localization& GetTexts() { return *localization_; }
    host::Culture& GetCulture() { return *culture_; }
    host::Settings& GetSettings() { return settings_; }

    // The installed services object, or null.
    static PlayerServices* Current() { return Use::Get(); }

  private:
    using Use = host::Installed<PlayerServices>;

    host::Settings settings_;
    std::unique_ptr<host::PrefsStore> store_;
    std::unique_ptr<host::Culture> culture_;
    std::unique_ptr<host::Localization> localization_;
    host::Prefs::Use useStore_;
    host::Culture::Use useCulture_;
    host::Localization::Use useLocalization_;
    host::Settings::Use useSettings_;
    Use useServices_;
};
