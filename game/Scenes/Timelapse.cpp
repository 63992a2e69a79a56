/*
 * Turns a replay into an animated WebP. The constructor picks the replay frames to keep,
 * AfterFrame adds the canvas when one is reached, and Write pads any shortfall, adds the finished
 * painting and saves the file. AfterFrame expects frame numbers in ascending order, and Write ends
 * the recording.
 */
#include "game/Scenes/Timelapse.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Paint/PaintCanvas.h"
#include "engine/Platform/AnimatedWebp.h"
#include "engine/Platform/ImageCodec.h"
#include "game/Other/ArtworkImageRenderer.h"

namespace game {

// Members initialise in declaration order, so fps must stay declared before frameCount and height
// before webp.
Timelapse::Timelapse(const ThrowLog& log, int framesPerSecond, double seconds)
    : canvasColor(log.level.canvasColor),
      canvasShape(log.level.canvasShape),
      fps(std::max(framesPerSecond, 1)),
      frameCount(std::max(2, static_cast<int>(std::lround(seconds * fps)))),
      height(kWidth * ArtworkImageRenderer::kHeight / ArtworkImageRenderer::kWidth),
      webp(std::make_unique<ds::AnimatedWebp>(kWidth, height)) {
    // frameCount - 1 frames along the replay; the finished painting is the last one.
    const std::uint32_t frames = std::max<std::uint32_t>(log.frames, 1);
    // Even spacing from 0: 1000 replay frames and 5 output frames give 0, 250, 500 and 750. The
    // product is taken in 64 bits so a long replay can't overflow it. A very short replay repeats
    // entries, which AfterFrame passes over together.
    for (int i = 0; i < frameCount - 1; ++i)
        chosen.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(frames) *
                                                    static_cast<std::uint64_t>(i) /
                                                    static_cast<std::uint64_t>(frameCount - 1)));
}

Timelapse::~Timelapse() = default;

void Timelapse::Add(const ds::Image& framed) {
    const ds::Image small = ds::ImageCodec::Resize(framed, kWidth, height);
    // Times come from the running count, not a summed step, so rounding doesn't build up: at 30
    // fps, frame 7 starts at 233 ms.
    webp->Add(small, taken * 1000 / fps);
    taken += 1;
}

void Timelapse::AfterFrame(std::uint32_t frame, const ds::PaintCanvas& canvas) {
    if (next >= chosen.size() || chosen[next] > frame)
        return;
    while (next < chosen.size() && chosen[next] <= frame) ++next;
    Add(ArtworkImageRenderer::GenerateArtworkTexture(canvas.ToImage(), canvasColor, canvasShape));
}

bool Timelapse::Write(const std::string& path, const ds::Image& finished) {
    // Frames the replay did not reach (a very short level) show the finished painting.
    while (taken < frameCount - 1) Add(finished);
    Add(finished);
    const std::vector<std::uint8_t> bytes = webp->Finish(taken * 1000 / fps);
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace game
