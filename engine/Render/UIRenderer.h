#pragma once

#include "engine/UI/UIDrawList.h"

namespace ds {

class QuadBatch;
class TextRenderer;

// Draws the interface's draw list (quads and text runs, back to front) in screen pixels.
class UIRenderer {
public:
    UIRenderer(QuadBatch& batch, TextRenderer& textRenderer) : quads(batch), text(textRenderer) {}

    // Draws into the bound target of the given pixel size.
    void Draw(const UIDrawList& list, int width, int height);

private:
    QuadBatch& quads;
    TextRenderer& text;
};

}  // namespace ds
