/*
 * Turns the throw log embedded in a painting's PNG back into a picture by playing the game scene
 * again. Reading goes from size-limited file bytes to the PNG's text chunk to parsed JSON, and a
 * failed read or search returns nullopt with its reason in error. Run sets up the shared recorder,
 * tuning reader, screen size and clock before it loads the scene, then steps the engine through
 * the logged runs and frames the final canvas.
 */
#include "game/Scenes/PaintingReplay.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/Platform/BoundedFile.h"
#include "engine/Platform/PngText.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/PaintTuning.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Other/ArtworkCapture.h"
#include "game/Other/ArtworkImageRenderer.h"

#include <span>

namespace game {

std::optional<ThrowLog> PaintingReplay::ReadLogFromPng(std::string_view png, std::string& error) {
    const ds::PngText::Result chunk =
        ds::PngText::Find(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                          GalleryManager::kRecipeKeyword, ThrowLog::kMaxTextBytes);
    if (chunk.status != ds::PngText::Status::Found) {
        error = chunk.reason;
        return std::nullopt;
    }
    return ThrowLog::FromJson(chunk.text, error);
}

std::optional<ThrowLog> PaintingReplay::ReadLog(const std::filesystem::path& file,
                                                std::string& error) {
    const ds::BoundedFile::Result read = ds::BoundedFile::Read(file, kMaxFileBytes);
    if (!read.bytes) {
        error = read.error;
        return std::nullopt;
    }
    return ReadLogFromPng(*read.bytes, error);
}

ds::Image PaintingReplay::Run(ds::Engine& engine, std::shared_ptr<const ThrowLog> log, int scale,
                              const FrameHook& afterFrame) {
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    recorder.PrepareReplay(log, scale);
    // The can reads the remote switches the level was played with.
    PaintTuning::SetReader([log](std::string_view key, bool fallback) {
        // The captured shared_ptr keeps the log alive as long as the reader is installed; a key
        // the log lacks gets the caller's fallback.
        const auto it = log->remote.find(std::string(key));
        return it == log->remote.end() ? fallback : it->second;
    });
    // The camera turns the logged pointer into rays for a screen of the recorded size.
    ds::Screen::SetSize(log->screenWidth, log->screenHeight);
    // Restored before the scene loads, so code that reads the time while the scene is built sees
    // the recorded clock.
    engine.RestoreClock({log->clock.gameTime, log->clock.unscaledTime, log->clock.fixedTime,
                         log->clock.fixedAccumulator, log->clock.frameCount});
    engine.LoadSceneNow("MainScene");
    recorder.PrepareReplay(nullptr);
    GameManager* session = GameManager::Instance();
    if (session == nullptr || !recorder.Replaying()) {
        PaintTuning::SetReader({});
        return {};
    }
    // Only a model's photograph needs the canvas on the graphics device.
    const bool model = IsModelShape(log->level.canvasShape);
    // The "and" with the current setting lets this turn uploads off for other shapes, but never on
    // where they were already off.
    DrawableObject::SetGpuUploadEnabled(model && DrawableObject::GpuUploadEnabled());

    // Counts on across runs: runs of 3 and 2 steps give frames 0 to 2, then 3 and 4.
    std::uint32_t frame = 0;
    for (const ThrowLog::Steps& run : log->steps) {
        for (std::uint32_t i = 0; i < run.count; ++i, ++frame) {
            // Set before each step, not once per run, so a scale the game sets during one frame
            // does not carry into the next. The frame's events also go in before RunFrame, so that
            // step already sees them.
            ds::Time::SetTimeScale(run.timeScale);
            recorder.ReplayEvents(frame, true, [](const ThrowLog::Event& e) {
                if (GameManager* m = GameManager::Instance())
                    m->ApplyLoggedEvent(e);
            });
            engine.RunFrame(run.delta);
            if (afterFrame) {
                ArtworkSource source;
                if (GameManager* m = GameManager::Instance(); m && m->GetArtworkSource(source))
                    afterFrame(frame, *source.canvas);
            }
        }
    }
    ds::Image framed;
    ArtworkSource source;
    if (GameManager* m = GameManager::Instance(); m && m->GetArtworkSource(source)) {
        const std::shared_ptr<const ds::Image> picture =
            ArtworkCapture::CapturePicture(source, scale);
        framed = ArtworkImageRenderer::GenerateArtworkTexture(*picture, source.canvasColor,
                                                              source.canvasShape, scale);
    }
    // The early return clears the reader too, so later play does not get this log's switches.
    PaintTuning::SetReader({});
    return framed;
}

}  // namespace game
