#pragma once

#include "engine/Platform/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ds {

// An animated WebP built frame by frame with libwebp's animation encoder; frames are
// compressed as they come, so a long animation does not pile up pictures in memory.
class AnimatedWebp {
public:
    // Frames of width × height, lossy at `quality` (0 to 100); loops forever.
    AnimatedWebp(int width, int height, float quality = 80.0f);
    ~AnimatedWebp();
    AnimatedWebp(const AnimatedWebp&) = delete;
    AnimatedWebp& operator=(const AnimatedWebp&) = delete;

    // Adds a frame (of the animation's size) shown from `timestampMs`; false on failure.
    bool Add(const Image& frame, int timestampMs);
    // The finished file, the last frame lasting until `endMs`; empty on failure.
    std::vector<std::uint8_t> Finish(int endMs);

    // One decoded frame and the time it ends at.
    struct Frame {
        Image image;
        int endMs = 0;
    };
    // The frames of an animated WebP, at most maxFrames of at most maxSide pixels a side;
    // empty when it cannot be decoded or is larger.
    static std::vector<Frame> Decode(const std::vector<std::uint8_t>& bytes, int maxFrames,
                                     int maxSide);

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder;
    int width;
    int height;
    float quality;
};

}  // namespace ds
