/*
 * Opens the menu on a claim without a played level. The builder starts the services, draws two
 * pictures from the current level's colours, leaves them in the shared LevelHandOff with the claim
 * flag set, moves progress on by one level and loads the menu. The hand-off is filled before the
 * menu is asked for.
 */
#include "game/Scenes/ClaimPreviewScene.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Support/ServiceObjects.h"

namespace game {

namespace {

// Loops of the level's two paints on its canvas colour, the way a swing paints them.
ds::Image Loops(int width, int height, const LevelData& level) {
    ds::Image image(width, height);
    // Expects 0 to 1 and rounds to nearest: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = byte(level.canvasColor.r);
        image.pixels[i + 1] = byte(level.canvasColor.g);
        image.pixels[i + 2] = byte(level.canvasColor.b);
        image.pixels[i + 3] = 255;
    }
    const float cx = width * 0.5f, cy = height * 0.5f, scale = std::min(width, height) * 0.42f;
    for (int d = 0; d < 4000; ++d) {
        const float t = d / 4000.0f;
        const float a = t * 6.2831853f * 7.0f;
        // The distance swings between 0.35 and 1 of `scale`, which is 0.42 of the shorter side, so
        // the loops keep clear of the edges.
        const float r = scale * (0.35f + 0.65f * std::abs(std::sin(t * 9.0f)));
        const ds::Color c = t < 0.5f ? level.startColor : level.endColor;
        // The factor 1.1 lets y drift out of step with x, so later turns don't retrace the first.
        const int x0 = static_cast<int>(cx + std::cos(a) * r),
                  y0 = static_cast<int>(cy + std::sin(a * 1.1f) * r);
        const int radius = std::max(2, width / 120);
        for (int y = y0 - radius; y <= y0 + radius; ++y) {
            for (int x = x0 - radius; x <= x0 + radius; ++x) {
                // Skips pixels off the picture, which would index outside the buffer, and the
                // square's corners, which leaves a round dot.
                if (x < 0 || y < 0 || x >= width || y >= height ||
                    (x - x0) * (x - x0) + (y - y0) * (y - y0) > radius * radius)
                    continue;
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = byte(c.r);
                p[1] = byte(c.g);
                p[2] = byte(c.b);
            }
        }
    }
    return image;
}

void BuildClaimPreview() {
    ds::GameObject& camera = ds::GameObject::Create("Main Camera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {0.99f, 0.92f, 0.86f, 1};
    // This scene stands in for the start-up scene, so the long-lived services (the back key
    // among them) wake here.
    ServiceObjects::Create();
    ProgressHelper& progress = ProgressHelper::Instance();
    // Taken before progress moves on, so the pictures use the colours of the level being claimed.
    // Without a level the menu opens with no claim set up.
    const std::shared_ptr<LevelData> level = progress.GetCurrentLevel();
    if (level) {
        LevelHandOff& handOff = LevelHandOff::Current();
        handOff.showClaimScreen = true;
        handOff.artWork = std::make_shared<const ds::Image>(Loops(1086, 1572, *level));
        handOff.artWorkOnlyPaint = std::make_shared<const ds::Image>(Loops(1024, 1024, *level));
        progress.SetCurrentLevel(progress.CurrentLevel() + 1);
    }
    ds::Engine::Instance().LoadScene("MenuScene");
}

}  // namespace

void RegisterClaimPreviewScene() {
    ds::Engine::Instance().RegisterScene("ClaimPreview", &BuildClaimPreview);
}

}  // namespace game
