#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ds {
class Engine;
class PaintCanvas;
}  // namespace ds

namespace game {

class LoopCounter;
class PaintContainer;

// How the sandbox sets up its can and level.
struct SandboxSettings {
    int holes = 1;
    std::vector<float> brushSizes{1.0f};
    float splatterFrequency = 0.0f;
    float splatterOffset = 0.0f;
    float baselineOffset = 0.0f;
    // Game time runs at this scale, as in a normal level.
    float timeScale = 2.0f;
    // Throw the can with a scripted drag, and again whenever its swing dies out.
    bool autoplay = false;
    int canvasSize = 2000;
};

// The settings the next load of "sandbox" uses.
void SetSandboxSettings(const SandboxSettings& settings);
const SandboxSettings& GetSandboxSettings();

// Registers "sandbox": a paint can on its rope over a canvas, with camera, painters and loop
// counter. Adds a PhysicsSystem to the engine when it has none.
void RegisterSandboxScene(ds::Engine& engine);

// The loaded sandbox's parts, or null while no sandbox is loaded.
ds::PaintCanvas* SandboxCanvas();
PaintContainer* SandboxCan();
LoopCounter* SandboxLoopCounter();

// A whole headless run in exact 60 Hz frames on its own engine: seeds the generator, loads the
// sandbox with autoplay on, runs `frames` frames and writes the canvas to `canvasOut` (when not
// empty). Returns 0, or 1 when the canvas could not be written. Same seed, same bytes.
int RunSandboxHeadless(int frames, std::uint32_t seed, const std::string& canvasOut,
                       SandboxSettings settings = {});

// Writes the sandbox canvas as PNG (the --canvas-out hook); false without a sandbox or on a
// write error.
bool WriteSandboxCanvas(const std::string& path);

}  // namespace game
