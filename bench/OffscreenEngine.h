#pragma once

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/EventSystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace bench {

// An engine stepping exact frames with an offscreen window, the drawing and interface systems
// added; null (and the benchmark marked skipped) when no GL context comes up.
inline std::unique_ptr<ds::Engine> OffscreenEngine(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ds::Log::SetEnabled(false);
    auto engine = std::make_unique<ds::Engine>(std::make_unique<ds::ManualClock>());
    ds::WindowOptions options;
    options.vsync = false;
    auto render = ds::RenderSystem::Create(options);
    if (!render) {
        state.SkipWithError("no GL context");
        return nullptr;
    }
    engine->AddSystem(std::move(render));
    engine->AddSystem(std::make_unique<ds::EventSystem>());
    return engine;
}

// Waits until the rasteriser has drawn every queued frame, so a frame's time includes drawing.
inline void FinishDrawing() {
    glFinish();
}

// CPU time of the whole process so far, every thread included.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
