#pragma once
#include <functional>
#include <string>

#include "host/Clock.h"
#include "host/Component.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/testing/FakePlatform.h"

namespace host::testing {

// An engine on the fake platform and a manual clock, stepped at a fixed 60 Hz.
class TestWorld {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit TestWorld(std::uint64_t seed = 1);
    ~TestWorld();

    Engine& engine() { return engine_; }
    FakePlatform& platform() { return platform_; }
    ManualClock& clock() { return clock_; }

    void Frames(int count);
    // Runs frames until `seconds` of real time have passed.
    void Seconds(double seconds);
    // Registers a scene built by `build` and loads it; the load completes in the next frame.
    void LoadScene(const std::string& name, std::function<void(Engine&, Scene&)> build,
                   LoadSceneMode mode = LoadSceneMode::Single);
    // Creates an object in the active scene (or the persistent one when none is loaded).
    GameObject& Spawn(const std::string& name = "object");

  private:
    FakePlatform platform_;
    ManualClock clock_;
    Engine engine_;
};

}  // namespace host::testing
