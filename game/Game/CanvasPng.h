#pragma once

#include <string>

namespace ds {
class PaintCanvas;
}

namespace game {

// Writes the canvas as an 8-bit RGBA PNG (top row first); false with a logged error when the
// file cannot be written.
bool WriteCanvasPng(const ds::PaintCanvas& canvas, const std::string& path);

}  // namespace game
