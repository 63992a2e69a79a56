#include "game/Game/CanvasPng.h"

#include <spng.h>

#include <cstdio>
#include <memory>

#include "engine/Core/Log.h"
#include "engine/Paint/PaintCanvas.h"

namespace game {

bool WriteCanvasPng(const ds::PaintCanvas& canvas, const std::string& path) {
    const ds::Image image = canvas.ToImage();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        ds::Log::Error("Canvas: cannot open {} for writing", path);
        return false;
    }
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                       &spng_ctx_free);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_png_file(ctx.get(), file.get());
    if (err == 0)
        err = spng_set_ihdr(ctx.get(), &ihdr);
    if (err == 0)
        err = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                SPNG_ENCODE_FINALIZE);
    if (err != 0) {
        ds::Log::Error("Canvas: PNG encoding of {} failed: {}", path, spng_strerror(err));
        return false;
    }
    return true;
}

}  // namespace game
