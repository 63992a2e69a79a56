#include "engine/Debug/DebugOverlay.h"

#include "tests/engine/Render/RenderTestContext.h"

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
    for (int frame = 0; frame < 2; ++frame) {
        overlay->BeginFrame();
        overlay->EndFrame();
    }
    EXPECT_EQ(calls, 2);
    EXPECT_GT(overlay->LastCommandCount(), 0);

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
