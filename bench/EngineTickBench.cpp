// One engine frame of a busy scene: 2,000 objects with two updating components each and 200
// trigger volumes moving through each other.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/Collider.h"
#include "host/testing/TestWorld.h"

namespace {

// Small components give the engine a steady load, and the benchmark times single ticks over it.
// Spinner and Counter make up the 4,000 cheap updates, while Wanderer keeps the colliders moving
// so that the overlaps between them keep changing.
class Spinner : public host::Component {
  public:
    void Update() override { transform().localPosition.x += engine().time.deltaTime * 0.1f; }
};

class Counter : public host::Component {
  public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Wanderer : public host::Component {
  public:
    explicit Wanderer(float phase) : phase_(phase) {}
    void Update() override {
        phase_ += engine().time.deltaTime;
        // The 0.7 makes y swing slower than x, so the path is not a circle; both stay within 20
        // units of the centre.
        transform().localPosition = {std::sin(phase_) * 20.0f, std::cos(phase_ * 0.7f) * 20.0f, 0};
    }

  private:
    float phase_;
};

void BM_EngineTick(benchmark::State& state) {
    host::testing::TestWorld world;
    for (int i = 0; i < 2000; ++i) {
        host::GameObject& o = world.Spawn("object");
        o.AddComponent<Spinner>();
        o.AddComponent<Counter>();
    }
    for (int i = 0; i < 200; ++i) {
        host::GameObject& o = world.Spawn("volume");
        // Spreads the starting phases: volume 10 begins at 3.7.
        o.AddComponent<Wanderer>(static_cast<float>(i) * 0.37f);
        o.AddComponent<host::SphereCollider>().radius = 0.5f;
    }
    // Runs outside the timed loop, which keeps the first frames' work out of the result.
    world.Frames(2);
    for (auto _ : state)
        world.engine().Tick(1.0 / 60.0);
    state.counters["contacts"] = static_cast<double>(world.engine().Triggers().ContactCount());
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
