#include "engine/Core/Clock.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// An engine with a tween system, one frame run so the frame times are set.
struct Rig {
    ds::Engine engine{std::make_unique<ds::ManualClock>()};
    ds::TweenSystem& tweens = engine.AddSystem(std::make_unique<ds::TweenSystem>());
    void Warm() { engine.RunFrame(1.0 / 60.0); }
};

// 1000 objects each moving and rotating back and forth forever: the cost of one frame's pass.
void BM_Advance1000TransformTweens(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 500; ++i) {
        ds::Transform& t = ds::GameObject::Create("Coin").transform();
        ds::Tweens::LocalMove(t, {1.0f, 2.0f, 0.0f}, 0.7f).SetLoops(-1, ds::LoopType::Yoyo);
        ds::Tweens::LocalRotate(t, {0, 0, 90.0f}, 0.9f)
            .SetEase(ds::Ease::InOutElastic)
            .SetLoops(-1, ds::LoopType::Yoyo);
    }
    rig.Warm();
    for (auto _ : state)
        rig.tweens.AfterUpdate();
    state.counters["tweens"] = static_cast<double>(rig.tweens.ActiveCount());
}
BENCHMARK(BM_Advance1000TransformTweens);

// 1000 float tweens through a callback: the timeline and ease cost without transform math.
void BM_Advance1000FloatTweens(benchmark::State& state) {
    Rig rig;
    std::vector<float> values(1000);
    for (float& v : values) {
        ds::Tweens::Float(0.0f, 1.0f, 0.5f, [&v](float x) { v = x; })
            .SetEase(ds::Ease::OutCubic)
            .SetLoops(-1, ds::LoopType::Restart);
    }
    rig.Warm();
    for (auto _ : state) {
        rig.tweens.AfterUpdate();
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Advance1000FloatTweens);

// 100 endless sequences of 10 scale steps each: 1000 tweens driven through timelines.
void BM_Advance100SequencesOf10(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 100; ++i) {
        ds::Transform& t = ds::GameObject::Create("Badge").transform();
        ds::SequenceHandle s = ds::Tweens::Sequence();
        for (int k = 0; k < 10; ++k)
            s.Append(ds::Tweens::Scale(t, 1.0f + 0.1f * static_cast<float>(k % 3), 0.05f));
        s.SetLoops(-1);
    }
    rig.Warm();
    for (auto _ : state)
        rig.tweens.AfterUpdate();
}
BENCHMARK(BM_Advance100SequencesOf10);

}  // namespace
