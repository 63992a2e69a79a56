#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform/Image.h"
#include "game/Data/ThrowLog.h"

namespace ds {
class AnimatedWebp;
class PaintCanvas;
}  // namespace ds

namespace game {

// A time-lapse of a replayed painting: `fps × seconds` frames of the canvas filling up, taken
// at evenly spaced replay frames and framed as the gallery frames the painting, the last one
// being the finished painting; written as an animated WebP.
class Timelapse {
public:
    // Frames are this wide (the framed painting scaled down).
    static constexpr int kWidth = 543;

    Timelapse(const ThrowLog& log, int fps, double seconds);
    ~Timelapse();

    // Takes a frame when replay frame `frame` is one of the chosen ones.
    void AfterFrame(std::uint32_t frame, const ds::PaintCanvas& canvas);
    // Adds the finished painting as the last frame and writes the file; false on failure.
    bool Write(const std::string& path, const ds::Image& finished);
    // The frames taken so far (the finished painting not counted).
    int FramesTaken() const { return taken; }

private:
    void Add(const ds::Image& framed);

    ds::Color canvasColor;
    CanvasShape canvasShape;
    int fps;
    int frameCount;
    int height;
    std::vector<std::uint32_t> chosen;
    std::size_t next = 0;
    int taken = 0;
    std::unique_ptr<ds::AnimatedWebp> webp;
};

}  // namespace game
