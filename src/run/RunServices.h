#pragma once

namespace host {
class Engine;
}
class Game_Enemy_InnerFear;
class Game_SceneController;

// The run's tutorial and reward steps that reach the persistent profile. Every call tolerates
// its absence, so run components also work in a bare test scene.
namespace RunServices {

// A tutorial run is one in which "FIRST_TIME" reads 1 (its default).
bool IsTutorialRun(host::Engine& engine);

// The tutorial's lesson flags, checked by touch control.
void ShowTutorialLessonOnPress(host::Engine& engine, Game_SceneController& scene);
bool TutorialLessonShowing();
void OnTutorialJarTaken(host::Engine& engine, Game_Enemy_InnerFear* innerFear,
                        Game_SceneController* scene);

// The revive advertisement's reward, heard while the run controller is active.
void SubscribeRewardAds(Game_SceneController& scene);
void UnsubscribeRewardAds(Game_SceneController& scene);

}  // namespace RunServices
