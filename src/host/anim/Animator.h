#pragma once
#include <functional>
#include <map>
#include <string>

#include "host/Component.h"
#include "host/anim/AnimationSet.h"

namespace host {

class Image;
class SpriteRenderer;

// An animation state machine: float and bool parameters choose a clip of its animation set,
// whose frames it shows in game time on a sprite renderer or on a UI image (a menu's child), and
// whose frame events call named operations. Disabling the animator freezes the current pose.
class Animator : public Component {
  public:
    AnimationSetRef controller;
    // Where the frames are shown: when neither is set, this object's renderer, else its image.
    SpriteRenderer* target = nullptr;
    Image* imageTarget = nullptr;
    float speed = 1.0f;
    // Receives the names of the frame events as their frames are reached.
    std::function<void(const std::string&)> onEvent;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    // Plays a clip from its first frame, whatever the parameters say until they pick another.
    void Play(const std::string& clip);
    const std::string& CurrentClip() const { return clip_; }
    int CurrentFrame() const { return frame_; }
    // Shows the right picture now (after a skin change, for example).
    void Refresh();

    void Awake() override;
    void Update() override;

  private:
    const AnimationClip* Clip() const;
    void Choose();
    void Advance(float seconds);
    void Show();
    void EnterFrame(int frame);

    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::string clip_;
    int frame_ = 0;
    float frameTime_ = 0;
    bool finished_ = false;
};

}  // namespace host
