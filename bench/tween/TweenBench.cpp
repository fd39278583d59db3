// One frame of the tween manager with 10,000 running float tweens (target: median <= 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/Random.h"
#include "host/testing/TestWorld.h"
#include "host/tween/TweenManager.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_FloatTweens(benchmark::State& state) {
    host::Random random;
    host::TweenManager tweens{random};
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values) {
        float* target = &v;
        // Yoyo loops forever, so every tween stays running however long the benchmark takes.
        tweens.Float([target] { return *target; }, [target](float x) { *target = x; })
            .To(1.0f)
            .Over(2.0f)
            .Loops(-1, host::LoopType::Yoyo);
    }
    tweens.Update(0, 0);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

// The same with every tween owned by an object, as game tweens are (one owner check each).
void BM_OwnedFloatTweens(benchmark::State& state) {
    host::testing::TestWorld world;
    host::TweenManager tweens{world.engine().GetRandom()};
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values) {
        float* target = &v;
        tweens.Float([target] { return *target; }, [target](float x) { *target = x; })
            .To(1.0f)
            .Over(2.0f)
            .Loops(-1, host::LoopType::Yoyo)
            .Owner(world.Spawn("owner"));
    }
    tweens.Update(0, 0);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_OwnedFloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
