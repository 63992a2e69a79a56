#pragma once

#include <glm/vec2.hpp>

#include <string>

union SDL_Event;

namespace ds {

// The pointer (mouse button 0 or the first touch), the back key and typed text, latched once
// a frame. Positions are in window pixels with the origin at the bottom left.
class Input {
public:
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 MousePosition();
    // 1 while a finger or the mouse button is down, else 0 (the game uses one pointer).
    static int TouchCount();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // The system back key (Escape on the desktop) went down this frame.
    static bool BackKeyDown();
    // Text typed this frame (UTF-8), for the focused text field.
    static const std::string& TextTyped();
    static bool KeyDown(int sdlKeycode);
    // Window height in pixels, to flip SDL's top-left coordinates.
    static void SetScreenHeight(int pixels);

    // Feeds an SDL event (window pump); coordinates are flipped to bottom-left.
    static void HandleEvent(const SDL_Event& event);
    // Test and scripted input: pointer state as of the next frame.
    static void InjectPointer(glm::vec2 position, bool down);
    static void InjectPointerPosition(glm::vec2 position);
    static void InjectBackKey();
    static void InjectText(const std::string& utf8);
    // Latches the edges of this frame; the frame loop calls it first thing.
    static void BeginFrame();
    static void Reset();
};

}  // namespace ds
