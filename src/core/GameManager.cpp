/*
 * Keeps the player's progress in the preference store and runs the leaderboard exchange for
 * whichever scene is registered. Awake and Start load the stored state and create the client;
 * requests then go through SendToLeaderboard as coroutines on this object. Answers return through
 * OnResult and OnError, which update the profile and tell the scene. A successful login asks for
 * the board, and a board whose score differs from today's stored best causes an update before the
 * scene sees it. The record getters read the store afresh, so the fields beside them serve as
 * caches and fallbacks.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

#include "core/BoolPrefs.h"
#include "core/CollectionPrefs.h"
#include "core/DecimalPrefs.h"
#include "core/PrefKeys.h"
#include "core/RecordingAnalytics.h"
#include "core/SoundManager.h"
#include "host/Engine.h"
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"

using host::Prefs;

namespace {

constexpr int kPlayTimeSeconds = 5 * 60;

// Treats the local fields as if they were UTC, purely to do arithmetic on them; no time zone is
// applied. FromSeconds reverses it the same way, so the two must be used as a pair. Carries come
// out right: 31 December 23:58:30 plus 300 s becomes 1 January 00:03:30.
std::chrono::sys_seconds AsSeconds(const host::LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                       std::chrono::day{static_cast<unsigned>(t.day)}};
    return day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

host::LocalDateTime FromSeconds(std::chrono::sys_seconds s) {
    using namespace std::chrono;
    const sys_days day = floor<days>(s);
    const year_month_day ymd{day};
    const hh_mm_ss clock{s - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

// Removes the first match only; an id that is not in the list changes nothing.
void RemoveId(std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end())
        ids.erase(it);
}

}  // namespace

GameManager::GameManager() : analytics(std::make_shared<RecordingAnalytics>()) {}

void GameManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
    }
    engine().DontDestroyOnLoad(gameObject());
    ads = BoolPrefs::GetBool(PrefKeys::Ads, true);
    // Also the fallback GetHighestLevel uses when the stored text is absent or unreadable.
    highestLevel = DecimalPrefs::GetLong(PrefKeys::PREF_KEY_LOCAL_LEVEL, 1);
}

void GameManager::Start() {
    // Must be settled before the first request, since each one carries accountID. With no provider
    // set, the account keeps its default.
    if (deviceUniqueIdentifier)
        accountID = deviceUniqueIdentifier();
    zelLeaderboard = std::make_unique<ZelLeaderboard>(zelLeaderboardURL);
    zelLeaderboard->AddListener(this);
    // Called for its side effect: on a new day it stamps the date and resets the daily best.
    GetDailyHighScore();
    GetAllAvailableSkins();
    // The stored skin is worn from the first scene on, whichever scene that is.
    Skin_CurrentID = Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0);
    nextRecordTime =
        FromSeconds(AsSeconds(engine().GetClock().Now()) + std::chrono::seconds(kPlayTimeSeconds));
    // The local time counts whole seconds; the event is due to the frame at 300 s of play.
    playTimeDue_ = engine().GetClock().UtcNow() + std::chrono::seconds(kPlayTimeSeconds);
}

void GameManager::Update() {
    // Compared in UTC, so a change of time zone or daylight saving during play does not move the
    // event.
    if (counting && engine().GetClock().UtcNow() >= playTimeDue_)
        SendAFTrack();
    // Runs up until InterstitialAds sets it back to 0.
    adTime += engine().time.deltaTime;
}

void GameManager::OnDestroy() {
    if (zelLeaderboard) {
        // The client is told to forget this listener before it is released, so it keeps no pointer
        // to a dying profile.
        zelLeaderboard->RemoveAllListener();
        zelLeaderboard.reset();
    }
    // A duplicate profile being destroyed must not unregister the one in use.
    if (instance.Get() == this)
        instance = nullptr;
}

// The scene hears of the login before the request goes out, so its LoginSuccessful, SetNamePrompt
// or LoginError comes after its Login call.
host::Routine GameManager::Login() {
    co_await host::EndOfFrame{};
    if (ProfileListener* scene = sceneController.Get())
        scene->Login();
    SendToLeaderboard(zel::GetPlayer(accountID));
}

bool GameManager::IsValidName(const std::optional<std::string>& name) {
    return name && !name->empty();
}

void GameManager::CreatePlayer(const std::optional<std::string>& name) {
    playerName = name.value_or("");
    if (!IsValidName(name)) {
        if (ProfileListener* scene = sceneController.Get())
            scene->WrongName();
        return;
    }
    SendToLeaderboard(zel::CreatePlayer(accountID, name));
    // Kept before any answer: a failed login later falls back to the last name typed.
    Prefs::SetString(PrefKeys::PREF_KEY_PLAYERNAME, playerName);
}

// The answer arrives in OnLeaderboardResult, which may send an update before the scene gets a
// board.
void GameManager::GetLeaderboardData() {
    SendToLeaderboard(zel::GetLeaderboard(accountID, game));
}

// Sends the score and also offers it to the local daily record, which takes it only if it is
// higher.
void GameManager::UpdateLeaderboardHighScore(std::int64_t score) {
    if (!zelLeaderboard)
        return;
    SendToLeaderboard(zel::UpdateHighScore(accountID, game, score));
    dailyHighScore = score;
    SetDailyHighScore(score);
}

void GameManager::SendToLeaderboard(const zel::Message& request) {
    if (!zelLeaderboard) {
        spdlog::warn("profile: no leaderboard client yet; {} not sent", request.ShortClassName());
        return;
    }
    StartCoroutine(zelLeaderboard->HttpCall(request));
}

// Here `type` names the request being answered, while the message's class tells what kind of
// answer it is. Both matter: a PlayerResult may answer either a lookup or a creation.
void GameManager::OnResult(const std::string& type, const zel::Message& message) {
    if (const auto* player = dynamic_cast<const zel::PlayerResult*>(&message)) {
        const bool refused = type == zel::CreatePlayer::fullName && !player->success;
        // Set before OnPlayerResult, so the reason is already in place when the scene is asked to
        // prompt for a name. A failed lookup is no refusal and leaves it empty.
        playerNameRefusal = refused ? player->reason.value_or("") : "";
        OnPlayerResult(*player);
    } else if (const auto* board = dynamic_cast<const zel::LeaderboardResult*>(&message)) {
        OnLeaderboardResult(type, *board);
    } else if (const auto* text = dynamic_cast<const zel::StringMessage*>(&message)) {
        spdlog::info("StringMessage : {}", text->message.value_or(""));
    } else {
        spdlog::warn("Unknown result type : {}", message._class.value_or(message.FullClassName()));
    }
}

// An unsuccessful answer means there is no usable player yet, so lookup and creation both end at
// the name prompt. On success the board is requested before the scene is told.
void GameManager::OnPlayerResult(const zel::PlayerResult& result) {
    if (!result.success) {
        if (ProfileListener* scene = sceneController.Get())
            scene->SetNamePrompt();
        return;
    }
    loggedIn = true;
    playerName = result.playerName.value_or("");
    GetLeaderboardData();
    if (ProfileListener* scene = sceneController.Get())
        scene->LoginSuccessful();
}

void GameManager::OnLeaderboardResult(const std::string& type,
                                      const zel::LeaderboardResult& result) {
    const std::int64_t serverScore = result.playerScore;
    // An update's answer goes straight to the scene without another comparison, so an update never
    // sets off a further one.
    if (type == zel::UpdateHighScore::fullName) {
        if (ProfileListener* scene = sceneController.Get())
            scene->GetLeaderboardDataResponse(result);
    } else if (type == zel::GetLeaderboard::fullName) {
        // The scene sees the board once the server holds today's best; otherwise after the
        // update, whose answer carries the corrected board.
        const std::int64_t localScore = GetDailyHighScore();
        // With 500 stored here and 300 on the server, 500 is sent. With 300 here and 500 there,
        // 500 is sent back, and the same call raises the local best to 500. Only equal scores show
        // this board directly.
        if (localScore > serverScore) {
            UpdateLeaderboardHighScore(localScore);
        } else if (localScore < serverScore) {
            UpdateLeaderboardHighScore(serverScore);
        } else if (ProfileListener* scene = sceneController.Get()) {
            scene->GetLeaderboardDataResponse(result);
        }
    }
    dailyHighScore = serverScore;
}

void GameManager::OnError(const std::string& type) {
    spdlog::warn("{} Http error", zel::Message::ShortClassName(type));
    // Failures of other requests are only logged; a failed lookup is what sends the player on with
    // stored data.
    if (type != zel::GetPlayer::fullName)
        return;
    if (ProfileListener* scene = sceneController.Get())
        scene->LoginError();
    if (Prefs::HasKey(PrefKeys::PREF_KEY_PLAYERNAME))
        playerName = Prefs::GetString(PrefKeys::PREF_KEY_PLAYERNAME);
    dailyHighScore = GetDailyHighScore();
}

// Does not test `counting` itself; Update does. The flag is cleared even when there is no
// analytics object, so the event is not retried.
void GameManager::SendAFTrack() {
    if (analytics)
        analytics->TrackGeneral("session_5mins");
    counting = false;
}

std::int64_t GameManager::GetHighestHighScore() const {
    return DecimalPrefs::GetLong(PrefKeys::PREF_KEY_LOCAL_HIGHSCORE, 0);
}

void GameManager::SetHighestHighScore(std::int64_t score) {
    if (score > GetHighestHighScore())
        DecimalPrefs::SetLong(PrefKeys::PREF_KEY_LOCAL_HIGHSCORE, score);
}

std::int64_t GameManager::GetHighestLevel() const {
    return DecimalPrefs::GetLong(PrefKeys::PREF_KEY_LOCAL_LEVEL, highestLevel);
}

void GameManager::SetHighestLevel() {
    if (level > GetHighestLevel())
        DecimalPrefs::SetLong(PrefKeys::PREF_KEY_LOCAL_LEVEL, level);
}

// Reading can write: when the stored date text is not today's, it stamps the new date and resets
// the best to 0. The date is compared as text in the current culture's short form.
std::int64_t GameManager::GetDailyHighScore() {
    todayDate = host::Culture::Current().ShortDate(engine().GetClock().Now());
    if (Prefs::HasKey(PrefKeys::PREF_KEY_DAILY_DATE) &&
        Prefs::GetString(PrefKeys::PREF_KEY_DAILY_DATE) == todayDate)
        return DecimalPrefs::GetLong(PrefKeys::PREF_KEY_DAILY_HIGHSCORE, dailyHighScore);
    Prefs::SetString(PrefKeys::PREF_KEY_DAILY_DATE, todayDate);
    // The same decimal text DecimalPrefs writes for 0, so later calls today read it back as a
    // number.
    Prefs::SetString(PrefKeys::PREF_KEY_DAILY_HIGHSCORE, "0");
    return 0;
}

void GameManager::SetDailyHighScore(std::int64_t score) {
    // The getter rolls the day over first: with 900 stored yesterday, a score of 100 today is
    // compared with 0 and kept.
    if (score > GetDailyHighScore()) {
        dailyHighScore = score;
        DecimalPrefs::SetLong(PrefKeys::PREF_KEY_DAILY_HIGHSCORE, score);
    }
}

std::int64_t GameManager::GetTotalCurrency() const {
    return DecimalPrefs::GetLong(PrefKeys::PREF_KEY_LOCAL_CURRENCY, 0);
}

void GameManager::SetTotalCurrency(std::int64_t currency) {
    DecimalPrefs::SetLong(PrefKeys::PREF_KEY_LOCAL_CURRENCY, currency);
}

// Draw 1 costs 20, draws 2 to 5 cost 50, 6 to 10 cost 150, 11 to 15 cost 300, 16 to 20 cost 500,
// and later ones 1000. An ordinal of 0 or less is priced as the first draw.
int GameManager::PriceOfDraw(int times) {
    if (times <= 1)
        return 20;
    if (times <= 5)
        return 50;
    if (times <= 10)
        return 150;
    if (times <= 15)
        return 300;
    if (times <= 20)
        return 500;
    return 1000;
}

int GameManager::GetGachaCost() {
    gachaTimes = Prefs::GetInt(PrefKeys::LOCAL_GACHA_TIMES, 1);
    skinPrice = PriceOfDraw(gachaTimes);
    return skinPrice;
}

void GameManager::IncreaseGachaTimes() {
    // Counted from the stored ordinal: a cache that was never filled must not reset the draws.
    GetGachaCost();
    Prefs::SetInt(PrefKeys::LOCAL_GACHA_TIMES, gachaTimes + 1);
    // Refreshes the cached ordinal and price: going from draw 5 to draw 6 moves skinPrice from 50
    // to 150.
    GetGachaCost();
}

int GameManager::GetUpgradeLevel() {
    // The field is its own default, so an absent key leaves the current level as it is.
    upgradelevel = Prefs::GetInt(PrefKeys::Upgrade_Level, upgradelevel);
    return upgradelevel;
}

void GameManager::IncreaseUpgradeLevel() {
    GetUpgradeLevel();
    ++upgradelevel;
    Prefs::SetInt(PrefKeys::Upgrade_Level, upgradelevel);
}

void GameManager::ResetUpgrades() {
    upgradelevel = 1;
    Prefs::SetInt(PrefKeys::Upgrade_Level, upgradelevel);
}

// Splits the skins into owned and unowned. It appends to availableSkins_ID without clearing it and
// takes ids out of unavailableSkins_ID, so it relies on running once, on the lists as first set
// up.
void GameManager::GetAllAvailableSkins() {
    // Before the owned ones are taken out, the unowned list holds every skin there is.
    skins_ID = CollectionPrefs::GetInt(PrefKeys::AVAILABLE_SKINS,
                                       static_cast<int>(unavailableSkins_ID.size()));
    // No stored list, or a damaged one, makes skin 0 the only owned skin and saves that.
    if (skins_ID.empty()) {
        availableSkins_ID.push_back(0);
        RemoveId(unavailableSkins_ID, 0);
        CollectionPrefs::SetInt(PrefKeys::AVAILABLE_SKINS, availableSkins_ID);
        return;
    }
    for (int id : skins_ID) {
        RemoveId(unavailableSkins_ID, id);
        availableSkins_ID.push_back(id);
    }
}

// The two lists are checked separately because their lengths may differ. A bad index gives an
// empty sprite name and a null animation; the warning goes by the sprite list alone.
void GameManager::SkinAt(int index, std::string& sprite, host::AnimationSetRef& animator) const {
    const auto at = static_cast<std::size_t>(index);
    sprite = index >= 0 && at < skin_Sprite.size() ? skin_Sprite[at] : std::string();
    animator = index >= 0 && at < skin_Animation.size() ? skin_Animation[at] : nullptr;
    if (index < 0 || at >= skin_Sprite.size())
        spdlog::warn("profile: there is no skin {}", index);
}

void GameManager::SetUpSkin(std::string& sprite, host::AnimationSetRef& animator) {
    Skin_CurrentID = Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0);
    SkinAt(Skin_CurrentID, sprite, animator);
}

void GameManager::ChangeSkin(int index, std::string& sprite, host::AnimationSetRef& animator) {
    Skin_CurrentID = index;
    Prefs::SetInt(PrefKeys::SKIN_CURRENT_ID, index);
    SkinAt(index, sprite, animator);
}

// Changes only the stored choice; Skin_CurrentID follows when SetUpSkin next reads it.
void GameManager::RevertBackSkin() {
    Prefs::SetInt(PrefKeys::SKIN_CURRENT_ID, Skin_LastOwnSkin);
}

void GameManager::SetScene(ProfileListener* controller) {
    sceneController = controller;
}

// If the next scene has already registered itself, the old one's late call leaves that
// registration alone.
void GameManager::ClearScene(const ProfileListener* controller) {
    if (sceneController.Get() == controller)
        sceneController = nullptr;
}

// With no sound manager present the request is silently dropped, as in the overload that takes a
// name.
void GameManager::PlayAudioClip(const host::AudioClip& audioClip, float volume) {
    if (SoundManager* sound = SoundManager::instance.Get())
        sound->PlayAudioClip(audioClip, volume);
}

void GameManager::PlayAudioClip(const std::string& audioClipName, float volume) {
    if (SoundManager* sound = SoundManager::instance.Get())
        sound->PlayAudioClip(audioClipName, volume);
}
