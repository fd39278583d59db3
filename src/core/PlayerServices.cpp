/*
 * Builds the store, culture and texts in the order they depend on each other, installs them
 * through the guards, and ties the culture to the language shown. Awake then hands the store to
 * the engine and keeps the object across scene loads.
 */
#include "core/PlayerServices.h"

#include "host/Engine.h"

namespace {

std::unique_ptr<host::PrefsStore> OpenStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty())
        return std::make_unique<host::PrefsStore>();
    return std::make_unique<host::PrefsStore>(host::PrefsStore::FileIn(dataDir));
}

}  // namespace

PlayerServices::PlayerServices(const std::filesystem::path& dataDir, const std::string& locale,
                               const std::filesystem::path& termsDirectory,
                               const std::filesystem::path& configFile)
    : settings_(host::Settings::LoadDefault(configFile)),
      store_(OpenStore(dataDir)),
      culture_(std::make_unique<host::Culture>(locale)),
      localization_(std::make_unique<host::Localization>(store_.get())),
      useStore_(*store_),
      useCulture_(*culture_),
      useLocalization_(*localization_),
      useSettings_(settings_),
      useServices_(*this) {
    // The order matters: the tables are loaded before a start language is chosen, and the culture
    // follows that choice directly because the subscription below is made after it.
    localization_->LoadDirectory(termsDirectory);
    localization_->ChooseStartLanguage(culture_->Language());
    // Numbers are read in the language the game speaks, which the player may have chosen.
    culture_->FollowLanguage(localization_->CurrentLanguage());
    // The handler holds a bare pointer to the culture, so culture_ must stay declared before
    // localization_: members are destroyed in reverse, and the event's owner goes first.
    localization_->languageChanged.Subscribe(
        [culture = culture_.get()](const std::string& language) {
            culture->FollowLanguage(language);
        });
}

void PlayerServices::Awake() {
    store_->AttachTo(engine());
    engine().DontDestroyOnLoad(gameObject());
}
