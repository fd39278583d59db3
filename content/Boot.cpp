#include "content/Boot.h"

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtCharacters.h"
#include "content/art/ChildAnimations.h"
#include "content/sound/SoundCatalogue.h"
#include "core/AccessibilitySettings.h"
#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/Item_Charm.h"
#include "core/Item_Clover.h"
#include "core/Item_Dandelion.h"
#include "core/Item_JarOfStars.h"
#include "core/Item_OilLamp.h"
#include "core/Item_StoryBook.h"
#include "core/Item_Teddy.h"
#include "core/PlayerServices.h"
#include "core/SoundManager.h"
#include "core/SoundManager_Own.h"
#include "host/DeviceIdentifier.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Settings.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/sdl/SdlPictureDecoder.h"
#include "online/http/HttpPolling.h"
#include "online/http/WebSpriteLoader.h"
#include "services/CrashlyticsInit.h"
#include "services/HelpShift.h"
#include "services/NotificationFile.h"
#include "services/NotificationManager.h"
#include "services/SupportInBrowser.h"

namespace {

constexpr int kPooledSounds = 4;
// Older builds kept the device's identifier among the player's stored keys.
constexpr const char* kStoredDeviceIdKey = "HOST_DEVICE_UNIQUE_IDENTIFIER";

// The device's identifier from the host's own file, taking over one an older build stored.
std::string DeviceUniqueIdentifier(const std::filesystem::path& dataDir) {
    const std::string stored = host::Prefs::GetString(kStoredDeviceIdKey);
    const std::string id = host::DeviceIdentifier::LoadOrCreate(dataDir, stored);
    if (host::Prefs::HasKey(kStoredDeviceIdKey))
        host::Prefs::DeleteKey(kStoredDeviceIdKey);
    return id;
}

// The server address comes from the command line when given there, else from the settings.
void BuildProfile(host::GameObject& root, const GameContext& context) {
    auto& profile = root.AddComponent<GameManager>();
    for (int id = 0; id < ArtCharacters::kSkinCount; ++id) {
        profile.skin_Sprite.push_back(ArtCharacters::StandName(id));
        profile.skin_Animation.push_back(ChildAnimations::ForSkin(id));
        profile.unavailableSkins_ID.push_back(id);
    }
    profile.deviceUniqueIdentifier = [dataDir = context.dataDir] {
        return DeviceUniqueIdentifier(dataDir);
    };
    profile.zelLeaderboardURL =
        !context.leaderboardUrl.empty()
            ? context.leaderboardUrl
            : host::Settings::Current().String("leaderboardUrl", profile.zelLeaderboardURL);
}

void BuildItems(host::GameObject& root) {
    root.AddComponent<ItemManager>();
    root.AddComponent<Item_Teddy>();
    root.AddComponent<Item_OilLamp>();
    root.AddComponent<Item_JarOfStars>();
    root.AddComponent<Item_Dandelion>();
    root.AddComponent<Item_StoryBook>();
    root.AddComponent<Item_Clover>();
    root.AddComponent<Item_Charm>();
}

// One child per slot, named like the slot, playing the clip the sound set gives it; the music
// slots form the music group, every other slot is an effect.
void BuildSoundSlots(host::GameObject& root) {
    auto& owner = root.AddComponent<SoundManager_Own>();
    const std::vector<const char*> names = {
        "audio_BG_Default",      "audio_BG_InGame",     "audio_BG_BonusLevel",
        "audio_BG_FootSteps",    "audio_Button",        "audio_FadeWhite",
        "audio_FadeBlack",       "audio_Items_Stars",   "audio_Items_JarOfStars",
        "audio_Items_Teddy",     "audio_Items_OilLamp", "audio_Effect_BubblePop",
        "audio_Effect_Fear",     "audio_Trap_Spike",    "audio_Trap_Web",
        "audio_Effect_Heartbeat"};
    const auto slots = owner.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        host::GameObject& child = root.engine().CreateObject(names[i], &root);
        auto& source = child.AddComponent<host::AudioSource>();
        // The sound set names each slot's clip, its loop and its group.
        const SoundCatalogue::Slot* sound = SoundCatalogue::SlotNamed(names[i]);
        const bool music = sound ? sound->music : std::string(names[i]).starts_with("audio_BG_");
        source.clip =
            sound ? host::AudioClip{sound->clip, sound->seconds} : host::AudioClip{names[i], 0.0};
        source.loop = sound ? sound->loop : music;
        *slots[i] = &source;
        (music ? owner.audio_BGM : owner.audio_SFX).push_back(&source);
    }
}

void BuildClipPlayer(host::GameObject& root) {
    auto& pool = root.AddComponent<ObjectPoolerScript>();
    pool.pooledObject = host::Prefab{
        "SoundObject", [](host::GameObject& object) { object.AddComponent<host::AudioSource>(); }};
    pool.parentObject = &root;
    pool.pooledAmount = kPooledSounds;
    auto& player = root.AddComponent<SoundManager>();
    player.soundObjectPooler = &pool;
}

// The support conversation rides on the profile, where the main menu's support button looks.
void AddSupport(host::GameObject& profile) {
    host::Engine& engine = profile.engine();
    engine.CreateObject(HelpShift::kObjectName, &profile)
        .AddComponent<HelpShift>(std::make_unique<SupportInBrowser>(engine.GetPlatform()));
}

// Reminders and crash reporting, alive whenever the application pauses, resumes or quits; the
// reminders are kept in the data folder (in memory only when there is none).
void BuildDeviceServices(host::GameObject& root, const std::filesystem::path& dataDir) {
    const auto file = dataDir.empty() ? dataDir : dataDir / NotificationFile::kFileName;
    root.AddComponent<NotificationManager>(std::make_unique<NotificationFile>(file));
    root.AddComponent<CrashlyticsInit>();
}

}  // namespace

void CreatePersistentObjects(host::Engine& engine, const GameContext& context) {
    // Leaderboard answers arrive only while the shared HTTP client is polled by the frames.
    HttpPolling::Attach(engine);
    // Downloaded pictures are read by the SDL backend and drawn by name like the generated ones.
    WebSpriteLoader::pictures = &ArtCatalogue::Library();
    WebSpriteLoader::decoder = host::SdlPictureDecoder::Decode;
    engine.Instantiate(host::Prefab{"PlayerServices", [&](host::GameObject& root) {
                                        root.AddComponent<PlayerServices>(
                                            context.dataDir, context.locale,
                                            host::Localization::DefaultTermsDirectory(),
                                            context.configPath);
                                    }});
    engine.Instantiate(host::Prefab{"GameManager", [&](host::GameObject& root) {
                                        BuildProfile(root, context);
                                        AddSupport(root);
                                    }});
    engine.Instantiate(host::Prefab{"Accessibility", [&](host::GameObject& root) {
                                        root.AddComponent<AccessibilitySettings>(context.desktop);
                                    }});
    engine.Instantiate(host::Prefab{"ItemManager", BuildItems});
    engine.Instantiate(host::Prefab{"SoundManager_Own", BuildSoundSlots});
    engine.Instantiate(host::Prefab{"SoundManager", BuildClipPlayer});
    engine.DontDestroyOnLoad(
        engine.Instantiate(host::Prefab{"DeviceServices", [&](host::GameObject& root) {
                                            BuildDeviceServices(root, context.dataDir);
                                        }}));
}
