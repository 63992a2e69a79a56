#pragma once

#include "engine/Platform/Image.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Render/Window.h"

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include <string>

namespace ds::test {

// One offscreen window, renderer and text renderer shared by all render tests (contexts are
// slow to create). Null members mean no GL context could be made.
struct RenderContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextRenderer> text;
};
RenderContext& SharedRenderContext();

// Fixture for tests that draw: fails (does not skip) when no context comes up.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    Renderer& renderer() { return *SharedRenderContext().renderer; }
    TextRenderer& text() { return *SharedRenderContext().text; }
};

glm::u8vec4 PixelAt(const Image& image, int x, int yFromTop);
// The pixel at a screen point of a y-up target (lower-left origin).
glm::u8vec4 ScreenPixel(const Image& image, float x, float yUp);
bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3);
// Writes an image as PNG (for looking at test output); false on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace ds::test
