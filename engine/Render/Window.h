#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ds {

// How the game window is opened: portrait phone aspect, resizable, high-DPI aware.
struct WindowOptions {
    std::string title = "Drip Swing";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

// The SDL window with its OpenGL ES 3 context. Without a display it renders through SDL's
// offscreen driver (EGL), so the same code draws in tests and headless runs.
class Window {
public:
    // Opens the window and its context; logs the reason and returns null when that fails.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    // Selects SDL's offscreen driver when none is chosen and there is no display; true if so.
    static bool ChooseVideoDriver();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen points and in pixels (they differ on high-DPI screens).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    float PixelRatio() const;

    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    bool HasFocus() const { return focused_; }
    bool IsOffscreen() const { return offscreen_; }
    // True once after each change of the drawable size.
    bool ConsumeResized();

    // Follows resizes and focus changes of this window; true if the event was one of them.
    bool HandleEvent(const SDL_Event& event);

    void MakeCurrent();
    // Shows the frame (or finishes it offscreen).
    void Swap();

    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }
    // Names the graphics context current now (0: none). Every context gets a number of its
    // own, never reused, so a GPU object can tell whether its names belong to the current one.
    static unsigned CurrentContext();
    // True when context (a CurrentContext number) is a real context and the current one:
    // only then may names made in it be used or deleted.
    static bool IsCurrentContext(unsigned context) {
        return context != 0 && context == CurrentContext();
    }
    const std::string& GlVersion() const { return glVersion_; }
    bool IsGlEs() const { return glEs_; }

    // Called with the new drawable size after a resize.
    std::function<void(glm::ivec2)> onResize;
    // Called with true when the window gains focus, false when it loses it.
    std::function<void(bool)> onFocusChanged;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // This window's context number (see CurrentContext).
    unsigned contextId_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool offscreen_ = false;
    bool resized_ = false;
    bool glEs_ = true;
    glm::ivec2 lastDrawable_{0, 0};
    // The window's size before it went full screen, given back when it leaves.
    glm::ivec2 windowedSize_{0, 0};
    std::string glVersion_;
};

}  // namespace ds
