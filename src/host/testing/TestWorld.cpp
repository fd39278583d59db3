/*
 * Builds an engine on a fake platform and a manual clock and ticks it in fixed steps, so a test
 * decides exactly how many frames run.
 */
#include "host/testing/TestWorld.h"

#include <cmath>

namespace host::testing {

TestWorld::TestWorld(std::uint64_t seed) : engine_(platform_, clock_, seed) {}

TestWorld::~TestWorld() = default;

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine_.Tick(kFrameSeconds);
}

void TestWorld::Seconds(double seconds) {
    // Rounded to the nearest whole frame: 0.5 s runs 30, less than half a frame runs none.
    Frames(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

void TestWorld::LoadScene(const std::string& name, std::function<void(Engine&, Scene&)> build,
                          LoadSceneMode mode) {
    engine_.Scenes().Register(name, std::move(build));
    engine_.Scenes().LoadScene(name, mode);
}

GameObject& TestWorld::Spawn(const std::string& name) {
    return engine_.CreateObject(name);
}

}  // namespace host::testing
