#pragma once

#include "engine/Platform/Image.h"

namespace ds {

class Renderer;
class TextRenderer;

// Renders a sample frame offscreen (lit meshes, a textured quad, a projector, particles, UI
// quads and text in Latin, Cyrillic and CJK scripts) and returns it, rows top to bottom.
// A check of the whole drawing path and a screenshot for the curious.
Image RenderDemoFrame(Renderer& renderer, TextRenderer& text, int width = 540, int height = 960);

}  // namespace ds
