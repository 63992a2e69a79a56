#include "engine/Render/RenderSystem.h"
#include "engine/Testing/TestLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace ds;

// Window focus reaches the game as events through the frame loop's event pump, and a quit
// request ends the run.
TEST(RenderSystem, ForwardsFocusChangesAndQuit) {
    TestLoop loop;
    WindowOptions options;
    options.vsync = false;
    auto created = RenderSystem::Create(options);
    ASSERT_TRUE(created);
    RenderSystem& render = loop.engine().AddSystem(std::move(created));
    std::vector<bool> seen;
    auto sub = render.OnApplicationFocus.Subscribe([&](bool f) { seen.push_back(f); });

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(render.window().Handle());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    loop.Step();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    EXPECT_FALSE(render.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop.Step();
    EXPECT_TRUE(render.QuitRequested());
}
