#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Platform/Image.h"
#include "game/Data/ThrowLog.h"

namespace ds {
class Engine;
class PaintCanvas;
}  // namespace ds

namespace game {

// Re-simulates a painting from the throw log in its picture: the game scene is built with the
// log's level row and seed, every frame runs with the logged length and time scale and the can
// takes the logged input, and the finished canvas is framed as the gallery frames it.
class PaintingReplay {
public:
    // Larger pictures are not opened (a gallery painting is about 2 MB).
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxScale = 4;

    // The log a PNG file carries; nullopt with a one-line reason when the file is missing,
    // is not a PNG, has no (or a damaged, truncated or oversized) chunk, or holds a log that
    // is from a newer version or has absurd values.
    static std::optional<ThrowLog> ReadLog(const std::filesystem::path& file, std::string& error);
    // The same for the bytes of a PNG.
    static std::optional<ThrowLog> ReadLogFromPng(std::string_view png, std::string& error);

    // Called after every replayed frame with its index and the canvas.
    using FrameHook = std::function<void(std::uint32_t frame, const ds::PaintCanvas& canvas)>;

    // Plays the log in `engine` (whose game scenes are registered) on a canvas `scale` times
    // the game's, then returns the framed painting (empty when the scene did not come up).
    static ds::Image Run(ds::Engine& engine, std::shared_ptr<const ThrowLog> log, int scale = 1,
                         const FrameHook& afterFrame = {});
};

}  // namespace game
