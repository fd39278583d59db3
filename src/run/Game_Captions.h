#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Object.h"

namespace host {
class AudioSource;
class Text;
class Transform;
}  // namespace host

// Short words for the sounds that carry meaning, shown above the child for a moment to a player
// who turned captions on: the fear's ripples, a shadow close by, spikes rising, mud, an item
// taken, the bonus level. It listens to the sound slots, so every such sound is captioned where
// it is played; the two hazards that give no warning sound of their own (a shadow coming near,
// spikes rising close by) are told by their own code.
class Game_Captions : public host::Component {
  public:
    static constexpr float kShowSeconds = 1.5f;
    // How close a shadow or a rising spike trap has to be to be worth a word, in world units.
    static constexpr float kNearUnits = 4.0f;

    host::Text* text_Caption = nullptr;
    host::Transform* childAnchor = nullptr;

    // The night's captions while its scene is active; null elsewhere.
    static Game_Captions* Current();

    // Shows the text of `term` now, in place of the one showing (when captions are on).
    void Say(const std::string& term);
    // The same, only when `where` (world) is near the child.
    void SayNear(const std::string& term, const glm::vec3& where);
    // The term showing, empty when none.
    const std::string& Showing() const { return showing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Listen(host::AudioSource* slot, const std::string& term);
    void Unlisten();
    void WatchShadows();
    void Hide();

    std::vector<std::pair<host::Ref<host::AudioSource>, host::Event<>::Id>> listening_;
    std::string showing_;
    float shownSeconds_ = 0;
    bool shadowWasNear_ = false;
    int framesToShadowCheck_ = 0;
};
