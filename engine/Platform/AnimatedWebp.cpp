/*
 * Encodes frames into an animated WebP through libwebp, and decodes such a file back into images.
 * The constructor starts an encoder, Add compresses one frame after another into it, and Finish
 * closes the timeline and copies out the file. When the encoder could not be started its pointer
 * stays null, and Add and Finish then report failure. Decode is independent of this and works on
 * the given bytes alone.
 */
#include "engine/Platform/AnimatedWebp.h"

#include "engine/Core/Log.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

namespace ds {

struct AnimatedWebp::Encoder {
    WebPAnimEncoder* encoder = nullptr;
    ~Encoder() {
        if (encoder != nullptr)
            WebPAnimEncoderDelete(encoder);
    }
};

AnimatedWebp::AnimatedWebp(int w, int h, float q)
    : encoder(std::make_unique<Encoder>()), width(w), height(h), quality(q) {
    // Returning early here leaves the encoder null, which Add and Finish check for.
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return;
    options.anim_params.loop_count = 0;
    // Key frames now and then keep seeking in a browser quick.
    options.kmax = 30;
    encoder->encoder = WebPAnimEncoderNew(width, height, &options);
    if (encoder->encoder == nullptr)
        Log::Error("AnimatedWebp: could not start a {}x{} animation", width, height);
}

AnimatedWebp::~AnimatedWebp() = default;

bool AnimatedWebp::Add(const Image& frame, int timestampMs) {
    if (encoder->encoder == nullptr || frame.width != width || frame.height != height)
        return false;
    WebPConfig config;
    if (!WebPConfigInit(&config))
        return false;
    config.quality = quality;
    config.method = 3;
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return false;
    picture.width = width;
    picture.height = height;
    picture.use_argb = 1;
    // The last argument is the row stride in bytes, four per pixel: a frame 100 wide has rows of
    // 400.
    bool ok = WebPPictureImportRGBA(&picture, frame.pixels.data(), width * 4) != 0;
    ok = ok && WebPAnimEncoderAdd(encoder->encoder, &picture, timestampMs, &config) != 0;
    if (!ok)
        Log::Error("AnimatedWebp: adding a frame failed: {}",
                   WebPAnimEncoderGetError(encoder->encoder));
    WebPPictureFree(&picture);
    return ok;
}

std::vector<std::uint8_t> AnimatedWebp::Finish(int endMs) {
    // A null picture marks the end of the timeline. If the last frame was added at 900 and endMs
    // is 1000, that frame lasts 100 ms.
    if (encoder->encoder == nullptr ||
        !WebPAnimEncoderAdd(encoder->encoder, nullptr, endMs, nullptr))
        return {};
    WebPData data;
    WebPDataInit(&data);
    std::vector<std::uint8_t> bytes;
    if (WebPAnimEncoderAssemble(encoder->encoder, &data))
        bytes.assign(data.bytes, data.bytes + data.size);
    else
        Log::Error("AnimatedWebp: assembling failed: {}",
                   WebPAnimEncoderGetError(encoder->encoder));
    // The assembled buffer belongs to libwebp, so it is released here once its bytes have been
    // copied.
    WebPDataClear(&data);
    return bytes;
}

std::vector<AnimatedWebp::Frame> AnimatedWebp::Decode(const std::vector<std::uint8_t>& bytes,
                                                      int maxFrames, int maxSide) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return {};
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    // This only points into bytes, which must stay unchanged until the decoder is deleted.
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr)
        return {};
    std::vector<Frame> frames;
    WebPAnimInfo info;
    // The limits are checked before a frame is decoded; a file over them gives an empty list.
    if (WebPAnimDecoderGetInfo(decoder, &info) && info.canvas_width > 0 && info.canvas_height > 0 &&
        static_cast<int>(info.canvas_width) <= maxSide &&
        static_cast<int>(info.canvas_height) <= maxSide &&
        static_cast<int>(info.frame_count) <= maxFrames) {
        const int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* rgba = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
                // One bad frame discards those already decoded, so a caller never gets a partial
                // animation.
                frames.clear();
                break;
            }
            Frame frame{Image(w, h), timestamp};
            // The decoder owns the rgba canvas and reuses it for the next frame, so the pixels
            // must be copied now.
            std::memcpy(frame.image.pixels.data(), rgba, frame.image.pixels.size());
            frames.push_back(std::move(frame));
        }
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}

}  // namespace ds
