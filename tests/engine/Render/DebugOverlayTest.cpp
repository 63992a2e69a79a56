#include "engine/Debug/DebugOverlay.h"

#include "engine/Render/RenderTarget.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <epoxy/gl.h>
#include <imgui.h>

namespace ds::test {
namespace {

using DebugOverlayTest = RenderTest;

// Panels draw through ImGui's GL ES backend while visible, and not once hidden or removed.
TEST_F(DebugOverlayTest, RunsPanelsEachVisibleFrame) {
    auto overlay = DebugOverlay::Create(*SharedRenderContext().window);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(DebugOverlay::Create(*SharedRenderContext().window), nullptr);  // one at a time
    int calls = 0;
    int id = overlay->AddPanel("Progress", [&] {
        ++calls;
        ImGui::Text("Level %d", 3);
        ImGui::Button("Reset");
    });
    // The panel's window shows in the back buffer: the backend's shaders run on GL ES.
    const glm::ivec2 size = SharedRenderContext().window->DrawableSize();
    auto litPixels = [&] {
        Image frame = RenderTarget::ReadBackDefault(size.x, size.y);
        int lit = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); i += 4) lit += frame.pixels[i + 2] > 40;
        return lit;
    };
    for (int frame = 0; frame < 2; ++frame) {
        RenderTarget::BindDefault(size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay->BeginFrame();
        overlay->EndFrame();
    }
    EXPECT_EQ(calls, 2);
    EXPECT_GT(overlay->LastCommandCount(), 0);
    EXPECT_GT(litPixels(), 500);

    overlay->SetVisible(false);
    overlay->BeginFrame();
    overlay->EndFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(overlay->LastCommandCount(), 0);

    overlay->SetVisible(true);
    overlay->RemovePanel(id);
    overlay->BeginFrame();
    overlay->EndFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(overlay->PanelCount(), 0u);
}

}  // namespace
}  // namespace ds::test
