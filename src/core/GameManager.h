#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AdBanner.h"
#include "core/AdService.h"
#include "core/Analytics.h"
#include "core/ProfileListener.h"
#include "host/Clock.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Object.h"
#include "host/anim/AnimationSet.h"
#include "host/audio/AudioClip.h"
#include "online/http/ZelLeaderboard.h"

namespace zel {
class LeaderboardResult;
class PlayerResult;
}  // namespace zel

// The player profile: the one object that lives for the whole run of the application. It holds
// the state of the current series of nights, wraps the stored records (bests, highest night,
// star coins, draws, upgrades, skins), knows the registered scene controller and sends the
// play-time event. It owns the leaderboard client, is its only listener, and runs the login flow
// on top of it, reporting each step to the registered scene controller.
class GameManager : public host::Component, public ZelLeaderboard::Listener {
  public:
    using OnAdsDelegate = std::function<void()>;

    static inline host::Ref<GameManager> instance;

    std::string zelLeaderboardURL = "http://127.0.0.1:9000/zelleaderboard";
    std::string game = "Umbra";
    std::string accountID = "Default";
    std::string playerName = "Guest";
    // The server's reason for refusing the last name sent; empty until a name is refused, and
    // again after any other answer about the player.
    std::string playerNameRefusal;
    bool loggedIn = false;
    std::unique_ptr<ZelLeaderboard> zelLeaderboard;
    host::Ref<ProfileListener> sceneController;
    std::string todayDate;
    std::int64_t dailyHighScore = 0;
    std::int64_t currentscore = 0;
    std::int64_t highestLevel = 1;
    int level = 1;
    int upgradelevel = 1;
    int weather = 0;
    bool tutorialMode1 = false;
    bool tutorialMode3 = false;
    bool tutorialMode4 = false;
    std::vector<host::AnimationSetRef> skin_Animation;
    std::vector<std::string> skin_Sprite;
    int Skin_CurrentID = 0;
    int Skin_LastOwnSkin = 0;
    std::vector<int> unavailableSkins_ID;
    std::vector<int> availableSkins_ID;
    std::vector<int> skins_ID;
    // The advertising components, on this object or its children (scene settings).
    host::Ref<AdService> admobAds;
    host::Ref<AdBanner> admobBanner;
    host::Ref<AdService> videoAds;
    static inline host::Event<> RewardAds;
    static inline host::Event<> RerollAds;
    bool ads = true;
    float adTime = 0;
    bool gacha = false;
    int gachaTimes = 0;
    int skinPrice = 0;
    bool firstDead = true;
    host::LocalDateTime nextRecordTime;
    bool counting = true;

    // Where the play-time event goes; a recorder until the analytics sender is wired.
    std::shared_ptr<Analytics> analytics;
    // The device's unique identifier, asked for when the profile starts.
    std::function<std::string()> deviceUniqueIdentifier;

    GameManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GetLevel() const { return level; }
    void IncreaseLevel() { ++level; }
    void ResetLevel() { level = 1; }
    std::int64_t GetCurrentScore() const { return currentscore; }
    void SetCurrentScore(std::int64_t score) { currentscore = score; }

    std::int64_t GetHighestHighScore() const;
    void SetHighestHighScore(std::int64_t score);
    std::int64_t GetHighestLevel() const;
    void SetHighestLevel();
    std::int64_t GetDailyHighScore();
    void SetDailyHighScore(std::int64_t score);
    std::int64_t GetTotalCurrency() const;
    void SetTotalCurrency(std::int64_t currency);
    int GetGachaCost();
    void IncreaseGachaTimes();
    int GetUpgradeLevel();
    void IncreaseUpgradeLevel();
    void ResetUpgrades();

    void GetAllAvailableSkins();
    void SetUpSkin(std::string& sprite, host::AnimationSetRef& animator);
    void ChangeSkin(int index, std::string& sprite, host::AnimationSetRef& animator);
    void RevertBackSkin();

    void SetScene(ProfileListener* controller);
    // Drops the registration when it still names `controller` (its scene is going away).
    void ClearScene(const ProfileListener* controller);
    void PlayAudioClip(const host::AudioClip& audioClip, float volume);
    void PlayAudioClip(const std::string& audioClipName, float volume);

    // The leaderboard login: tells the scene, then asks the server for this account.
    host::Routine Login();
    static bool IsValidName(const std::optional<std::string>& name);
    // The name the player confirmed; an empty one is refused before anything is sent.
    void CreatePlayer(const std::optional<std::string>& name);
    void GetLeaderboardData();
    void UpdateLeaderboardHighScore(std::int64_t score);
    std::string GetPlayerName() const { return playerName; }
    std::string GetAccountID() const { return accountID; }
    void OnError(const std::string& type) override;
    void OnResult(const std::string& type, const zel::Message& message) override;

    // Sends the play-time event once.
    void SendAFTrack();

    // Advertising (GameManagerAds.cpp): the video-ad network first, AdMob as the fallback.
    bool GetAdsStatus() const { return ads; }
    // Takes the banner away for good: no banner and no interstitials from now on, also after
    // a restart.
    void CloseAds();
    // Shows a rewarded advertisement of kind `ads` ("Reward" or "Reroll") when one is ready.
    void WatchAdsReward(const std::string& ads);
    // Shows an interstitial when 120 s of game time have passed since the last attempt.
    void InterstitialAds();
    static constexpr float kInterstitialPacingSeconds = 120.0f;

    // The draw price for the draw with ordinal `times`.
    static int PriceOfDraw(int times);

  private:
    // Runs one exchange on this object, so it ends with the profile; nothing without a client.
    void SendToLeaderboard(const zel::Message& request);
    void OnPlayerResult(const zel::PlayerResult& result);
    void OnLeaderboardResult(const std::string& type, const zel::LeaderboardResult& result);
    void SkinAt(int index, std::string& sprite, host::AnimationSetRef& animator) const;

    std::chrono::system_clock::time_point playTimeDue_{};
};
