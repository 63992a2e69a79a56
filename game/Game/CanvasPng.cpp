/*
 * Encodes the canvas in memory and opens the file only once that has succeeded, so a failed
 * encoding leaves an existing file as it was.
 */
#include "game/Game/CanvasPng.h"

#include <fstream>

#include "engine/Core/Log.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Platform/ImageCodec.h"

namespace game {

bool WriteCanvasPng(const ds::PaintCanvas& canvas, const std::string& path) {
    const std::vector<std::uint8_t> png = ds::ImageCodec::EncodePng(canvas.ToImage());
    if (png.empty()) {
        ds::Log::Error("Canvas: PNG encoding for {} failed", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so the one check below covers a failed open, write or
    // flush.
    file.close();
    if (!file) {
        ds::Log::Error("Canvas: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace game
