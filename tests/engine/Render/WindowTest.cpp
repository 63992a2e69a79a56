#include "tests/engine/Render/RenderTestContext.h"

#include "engine/Render/Texture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace ds::test {
namespace {

using WindowTest = RenderTest;

TEST_F(WindowTest, OpensPortraitWithAnEsContext) {
    Window& window = *SharedRenderContext().window;
    EXPECT_EQ(window.Size(), glm::ivec2(540, 960));
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
    EXPECT_FLOAT_EQ(window.PixelRatio(), 1.0f);
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_TRUE(window.IsGlEs()) << window.GlVersion();
}

// Focus changes reach the callback once per change; events of other windows are not ours.
TEST_F(WindowTest, ReportsFocusChanges) {
    Window& window = *SharedRenderContext().window;
    std::vector<bool> seen;
    window.onFocusChanged = [&](bool focused) { seen.push_back(focused); };
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.Handle());
    for (Uint8 e :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        event.window.event = e;
        EXPECT_TRUE(window.HandleEvent(event));
    }
    event.window.windowID += 100;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(window.HandleEvent(event));
    window.onFocusChanged = nullptr;
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(window.HasFocus());
}

// A resize is reported with the new drawable size, once.
TEST_F(WindowTest, ReportsResizes) {
    Window& window = *SharedRenderContext().window;
    glm::ivec2 reported{0, 0};
    window.onResize = [&](glm::ivec2 size) { reported = size; };
    window.ConsumeResized();
    SDL_SetWindowSize(window.Handle(), 600, 800);
    SDL_Event event;
    bool handled = false;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) handled |= window.HandleEvent(event);
    EXPECT_TRUE(handled);
    EXPECT_EQ(reported, glm::ivec2(600, 800));
    EXPECT_TRUE(window.ConsumeResized());
    EXPECT_FALSE(window.ConsumeResized());
    SDL_SetWindowSize(window.Handle(), 540, 960);
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) window.HandleEvent(event);
    window.onResize = nullptr;
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
}

// Leaving full screen gives the window its size from before, so the screen size (and every
// layout made for it) is the windowed one again at once.
TEST_F(WindowTest, LeavingFullScreenRestoresTheWindowedSize) {
    Window& window = *SharedRenderContext().window;
    glm::ivec2 reported{0, 0};
    window.onResize = [&](glm::ivec2 size) { reported = size; };
    window.SetFullscreen(true);
    ASSERT_TRUE(window.IsFullscreen());
    const glm::ivec2 full = window.DrawableSize();
    EXPECT_NE(full, glm::ivec2(540, 960)) << "the offscreen display is 1024x768";
    window.SetFullscreen(false);
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) window.HandleEvent(event);
    window.onResize = nullptr;
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
    EXPECT_EQ(reported, glm::ivec2(540, 960));
}

// A texture made under a window that has closed since, freed while another context is current,
// leaves that context's texture of the same name alone (names are per context, and a fresh
// context numbers them from 1 again).
TEST_F(WindowTest, AClosedContextsTextureLeavesTheCurrentOnesAlone) {
    std::unique_ptr<Texture> stray;
    {
        WindowOptions options;
        options.vsync = false;
        std::unique_ptr<Window> other = Window::Create(options);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(Window::CurrentContext(), 0u);
        stray = std::make_unique<Texture>(1, 1);
    }
    EXPECT_EQ(Window::CurrentContext(), 0u) << "closing the current context leaves none current";
    SharedRenderContext().window->MakeCurrent();
    EXPECT_FALSE(stray->InCurrentContext());
    const GLuint name = stray->Id();
    ASSERT_TRUE(glIsTexture(name)) << "the shared context has a texture named " << name;
    stray.reset();
    EXPECT_TRUE(glIsTexture(name));
}

}  // namespace
}  // namespace ds::test
