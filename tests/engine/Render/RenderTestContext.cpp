/*
 * Gives the render tests one shared window, renderer and text renderer, plus helpers to read,
 * compare and save pixels. The context is built on first use, and each test's setup checks it and
 * makes it current before drawing.
 */
#include "tests/engine/Render/RenderTestContext.h"

#include "engine/Render/FontLibrary.h"

#include <spng.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ds::test {

RenderContext& SharedRenderContext() {
    static RenderContext context = [] {
        RenderContext c;
        WindowOptions options;
        options.vsync = false;
        c.window = Window::Create(options);
        // If no window comes up, the renderer and text stay null, and SetUp fails the test before
        // its body can use them.
        if (c.window) {
            c.renderer = std::make_unique<Renderer>();
            c.text = std::make_unique<TextRenderer>(FontLibrary::Create());
        }
        return c;
    }();
    return context;
}

void RenderTest::SetUp() {
    ASSERT_NE(SharedRenderContext().window, nullptr) << "no GL context under the offscreen driver";
    // Repeated for each test, since a window created in between can leave another context current.
    SharedRenderContext().window->MakeCurrent();
}

glm::u8vec4 PixelAt(const Image& image, int x, int yFromTop) {
    const std::uint8_t* p = image.Row(yFromTop) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

glm::u8vec4 ScreenPixel(const Image& image, float x, float yUp) {
    int px = static_cast<int>(std::floor(x));
    // Image rows count from the top: in a 64-pixel-high image, yUp 0.5 is row 63. A yUp equal to
    // the height would give row -1, which PixelAt does not check.
    int py = image.height - 1 - static_cast<int>(std::floor(yUp));
    return PixelAt(image, px, py);
}

bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance)
            return false;
    }
    return true;
}

bool WritePng(const Image& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_png_file(ctx, file);
    spng_ihdr ihdr = {};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    int rc = spng_encode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                               SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    std::fclose(file);
    return rc == 0;
}

}  // namespace ds::test
