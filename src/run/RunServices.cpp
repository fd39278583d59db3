/*
 * Carries the tutorial's and the reward's steps between the run and the profile, which is looked
 * up afresh on each call. The tutorial functions share the profile's lesson flags, and the reward
 * pair shares the subscription number kept in the scene controller.
 */
#include "run/RunServices.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "host/prefs/Prefs.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_SceneController.h"

namespace RunServices {
namespace {

// May return null, so callers test the result before use.
GameManager* Profile() {
    return GameManager::instance.Get();
}

}  // namespace

bool IsTutorialRun(host::Engine&) {
    return host::Prefs::GetInt(PrefKeys::FIRST_TIME, 1) == 1;
}

// Each lesson flag freezes the night and shows its lesson, checked in this order.
void ShowTutorialLessonOnPress(host::Engine& engine, Game_SceneController& scene) {
    GameManager* profile = Profile();
    if (!profile)
        return;
    if (profile->tutorialMode1) {
        scene.ShowTutorial1();
        engine.time.timeScale = 0;
    }
    if (profile->tutorialMode3) {
        scene.ShowTutorial3();
        engine.time.timeScale = 0;
    }
    if (profile->tutorialMode4) {
        scene.ShowTutorial4();
        engine.time.timeScale = 0;
    }
}

bool TutorialLessonShowing() {
    GameManager* profile = Profile();
    return profile && (profile->tutorialMode1 || profile->tutorialMode3 || profile->tutorialMode4);
}

void OnTutorialJarTaken(host::Engine&, Game_Enemy_InnerFear* innerFear,
                        Game_SceneController* scene) {
    GameManager* profile = Profile();
    // The flag also makes this a one-time step: the first jar clears it, and later jars return
    // here.
    if (!profile || !profile->tutorialMode1)
        return;
    profile->tutorialMode1 = false;
    if (innerFear)
        innerFear->RestartInnerFear();
    if (scene)
        scene->ShowTutorial2();
}

void SubscribeRewardAds(Game_SceneController& scene) {
    // Dropping an earlier subscription first means that subscribing twice still gives one reward
    // call per advertisement.
    UnsubscribeRewardAds(scene);
    // The callback holds a Ref and asks it again when the reward arrives, doing nothing if it
    // yields null.
    host::Ref<Game_SceneController> listener = &scene;
    scene.rewardAdsSubscription = GameManager::RewardAds.Subscribe([listener] {
        if (Game_SceneController* run = listener.Get())
            run->RewardAdsComplete();
    });
}

void UnsubscribeRewardAds(Game_SceneController& scene) {
    if (scene.rewardAdsSubscription != 0)
        GameManager::RewardAds.Unsubscribe(scene.rewardAdsSubscription);
    // Zero stands for "not subscribed", so a second call does nothing.
    scene.rewardAdsSubscription = 0;
}

}  // namespace RunServices
