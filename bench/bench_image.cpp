// PNG encoding of paintings: our encoder against plain libpng at zlib level 6, and what the
// main thread pays to hand an encode to the worker compared with copying the pixels.
#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/AsyncImageEncoder.h"
#include "engine/Platform/ImageCodec.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using ds::Image;

// Blends a soft-edged disc of colour into the image.
void Stamp(Image& image, float cx, float cy, float radius, const std::uint8_t* colour) {
    // The box reaches one pixel past the radius and is clipped to the image, so a drop may hang
    // over an edge. A disc wholly outside gives an empty loop: with cx = -50 and radius 5, x1 is
    // -44 while x0 is 0.
    int x0 = std::max(0, static_cast<int>(cx - radius - 1));
    int x1 = std::min(image.width - 1, static_cast<int>(cx + radius + 1));
    int y0 = std::max(0, static_cast<int>(cy - radius - 1));
    int y1 = std::min(image.height - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x - cx, y - cy);
            // Full strength is 0.85 and fades over the last pixel of the radius. For radius 5,
            // distance 4 gives 0.85, 4.5 gives 0.425 and 5 gives 0.
            float coverage = std::clamp(radius - d, 0.0f, 1.0f) * 0.85f;
            if (coverage <= 0)
                continue;
            std::uint8_t* p = row + x * 4;
            for (int c = 0; c < 3; ++c) {
                // Moves each channel towards the drop's colour by the coverage: 246 under a 230
                // drop at 0.85 becomes 232.4, stored as 232. Paint below still shows through, so
                // the order of stamps matters.
                p[c] = static_cast<std::uint8_t>(p[c] + (colour[c] - p[c]) * coverage);
            }
            p[3] = 255;
        }
    }
}

// A canvas painted by a swinging can: damped elliptical strokes of drops in a few colours,
// with splatter, over a flat background.
Image Painting(int width, int height, unsigned seed) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 246;
        image.pixels[i + 1] = 241;
        image.pixels[i + 2] = 232;
        image.pixels[i + 3] = 255;
    }
    const std::uint8_t palette[4][3] = {
        {230, 57, 70}, {29, 53, 87}, {69, 123, 157}, {244, 162, 97}};
    // Every random choice below draws from this one generator, so adding, removing or reordering a
    // draw changes the rest of the picture and with it the encoded sizes.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float cx = width * 0.5f, cy = height * 0.5f;
    for (int stroke = 0; stroke < 4; ++stroke) {
        const std::uint8_t* colour = palette[stroke];
        float ax = width * (0.30f + 0.1f * unit(random)),
              ay = height * (0.25f + 0.1f * unit(random));
        float phase = unit(random) * 6.28f;
        for (int i = 0; i < 6000; ++i) {
            float t = i * 0.01f;
            // t runs to almost 60, about nine and a half swings across, and the amplitude falls to
            // about 0.30 of its start by the end.
            float damp = std::exp(-t * 0.02f);
            float x = cx + ax * damp * std::sin(t + phase);
            // The 1.37 frequency ratio keeps the path from closing after one swing, so the loops
            // drift across the canvas instead of retracing one ellipse.
            float y = cy + ay * damp * std::sin(t * 1.37f);
            Stamp(image, x, y, 5.0f + 4.0f * unit(random), colour);
            // About one drop in twenty throws a smaller one, up to 30 pixels away on each axis.
            if (unit(random) < 0.05f) {
                Stamp(image, x + (unit(random) - 0.5f) * 60, y + (unit(random) - 0.5f) * 60,
                      1.5f + 2.0f * unit(random), colour);
            }
        }
    }
    return image;
}

// The framed artwork: a painting inside a wooden frame on a coloured card.
Image Artwork() {
    Image card(1086, 1572);
    for (int y = 0; y < card.height; ++y) {
        for (int x = 0; x < card.width; ++x) {
            std::uint8_t* p = card.Row(y) + x * 4;
            // Integer division steps the red from 120 in the top row to 179 in the bottom one.
            p[0] = static_cast<std::uint8_t>(120 + y * 60 / card.height);
            p[1] = 190;
            p[2] = 210;
            p[3] = 255;
        }
    }
    Image painting = ds::ImageCodec::Resize(Painting(2000, 2000, 7), 900, 900);
    // 93 centres the 900-pixel painting on the 1086-pixel card. With the 30-pixel frame the loops
    // touch columns 63 to 1022 and rows 270 to 1229; nothing clips here, so other offsets or sizes
    // must stay within the card.
    const int left = 93, top = 300;
    for (int y = -30; y < 930; ++y) {
        for (int x = -30; x < 930; ++x) {
            std::uint8_t* p = card.Row(top + y) + (left + x) * 4;
            bool inside = x >= 0 && y >= 0 && x < 900 && y < 900;
            const std::uint8_t* source = inside ? painting.Row(y) + x * 4 : nullptr;
            // The remainder takes the sign of x + y, so the grain dips below 140 near the top
            // left: the corner at (-30, -30) gives -60 % 7 = -4, a red of 136.
            std::uint8_t wood[4] = {static_cast<std::uint8_t>(140 + (x + y) % 7), 96, 60, 255};
            std::copy_n(inside ? source : wood, 4, p);
        }
    }
    return card;
}

const Image& Subject(int which) {
    // Both pictures are built once, on the first call, whichever is asked for. Benchmarks call
    // this before their timing loop so that the painting is not measured, and the references stay
    // valid between runs.
    static const Image painting = Painting(2000, 2000, 1);
    static const Image artwork = Artwork();
    return which == 0 ? painting : artwork;
}

void Label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "painting 2000x2000" : "artwork 1086x1572");
}

// libpng hands over the file in pieces; each is appended to the vector registered as the io
// pointer.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Plain libpng: zlib level 6, libpng's default adaptive filtering.
std::vector<std::uint8_t> EncodeLibpng(const Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure by jumping back here, where setjmp then returns non-zero. The
    // structs are freed and the empty result shows up as 0 bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    png_set_compression_level(png, 6);
    // The header has to be set before png_write_info, and the rows must follow from top to bottom
    // as 8-bit RGBA.
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void Report(benchmark::State& state, std::size_t bytes) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    state.counters["bytes"] = static_cast<double>(bytes);
    // Encoded size over raw RGBA size: the 2000x2000 painting is 16,000,000 bytes raw, so a 1.6 MB
    // file gives 0.1. Throughput below also counts raw bytes, which keeps encoders comparable
    // whatever they output.
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(image.pixels.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.pixels.size()));
    Label(state);
}

void BM_PngOurs(benchmark::State& state) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ds::ImageCodec::EncodePng(image).size();
    Report(state, bytes);
}
BENCHMARK(BM_PngOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngLibpngLevel6(benchmark::State& state) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = EncodeLibpng(image).size();
    Report(state, bytes);
}
BENCHMARK(BM_PngLibpngLevel6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// libspng at a given zlib level and filter set, to show where our setting sits.
void BM_PngSpngLevelFilter(benchmark::State& state) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A context encodes a single image, so creating and freeing one is part of each timed
        // iteration.
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
        spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, static_cast<int>(state.range(1)));
        spng_set_option(ctx, SPNG_FILTER_CHOICE, static_cast<int>(state.range(2)));
        spng_ihdr header{};
        header.width = static_cast<std::uint32_t>(image.width);
        header.height = static_cast<std::uint32_t>(image.height);
        header.bit_depth = 8;
        header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        spng_set_ihdr(ctx, &header);
        // SPNG_FMT_PNG says the pixels are already laid out as the header describes; the finalize
        // flag writes the closing chunk, which completes the buffer fetched below.
        spng_encode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE);
        std::size_t length = 0;
        int error = 0;
        void* buffer = spng_get_png_buffer(ctx, &length, &error);
        bytes = length;
        // Fetching the buffer passes its ownership to the caller, so freeing the context would not
        // release it.
        std::free(buffer);
        spng_ctx_free(ctx);
    }
    Report(state, bytes);
}
// Two images, three levels and three filter sets make 18 runs.
BENCHMARK(BM_PngSpngLevelFilter)
    ->ArgNames({"image", "level", "filters"})
    ->ArgsProduct({{0, 1},
                   {3, 4, 6},
                   {SPNG_FILTER_CHOICE_UP, SPNG_FILTER_CHOICE_SUB | SPNG_FILTER_CHOICE_UP,
                    SPNG_FILTER_CHOICE_ALL}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ratio still divides by four bytes a pixel, although JPEG stores no alpha.
void BM_JpegEncode(benchmark::State& state) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ds::ImageCodec::EncodeJpeg(image).size();
    Report(state, bytes);
}
BENCHMARK(BM_JpegEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's cost of starting an encode, side by side with a plain copy of the pixels
// made under the same conditions (the worker has just encoded the previous image, so the
// caches hold what they would in the game). Mode 0 times the copy alone, mode 1 the call to
// AsyncImageEncoder::Encode, which copies and queues.
void BM_MainThreadCost(benchmark::State& state) {
    const Image& image = Subject(static_cast<int>(state.range(0)));
    const bool viaEncoder = state.range(1) == 1;
    ds::AsyncImageEncoder encoder;
    for (auto _ : state) {
        // The callback holds this flag by reference, so the iteration must not end before the
        // callback has run; the wait at the bottom ensures that.
        bool done = false;
        auto onEncoded = [&](std::vector<std::uint8_t>) { done = true; };
        ds::TaskHandle handle;
        auto started = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration elapsed{};
        if (viaEncoder) {
            handle = encoder.Encode(image, ds::ImageFormat::Png, onEncoded);
            elapsed = std::chrono::steady_clock::now() - started;
        } else {
            Image copy = image;
            // Keeps the compiler from dropping the copy, which is otherwise not read before the
            // clock stops.
            benchmark::DoNotOptimize(copy.pixels.data());
            elapsed = std::chrono::steady_clock::now() - started;
            // Queued after the clock has stopped, so that mode 0 leaves the worker the same job as
            // mode 1 without timing the call.
            handle = encoder.Encode(std::move(copy), ds::ImageFormat::Png, onEncoded);
        }
        // Only the measured span is reported; waiting for the encode stays out of the result.
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        while (!done) {
            ds::MainThreadQueue::Instance().Drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    state.SetLabel(std::string(viaEncoder ? "Encode call, " : "plain copy, ") +
                   (state.range(0) == 0 ? "painting 2000x2000" : "artwork 1086x1572"));
}
// The iteration count is fixed because the library would otherwise choose it from the short manual
// times, while each iteration really lasts a whole encode.
BENCHMARK(BM_MainThreadCost)
    ->ArgNames({"image", "viaEncoder"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace
