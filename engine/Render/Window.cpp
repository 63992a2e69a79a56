/*
 * Opens an SDL window with an OpenGL context, trying GL ES 3.0 before desktop 3.3 core, and turns
 * to SDL's offscreen driver when the environment names no display. Create runs the start-up in a
 * fixed order: driver choice, video subsystem, attributes, window, context, then the queries that
 * need a current context. Two file-wide numbers track how many contexts were made and which is
 * current; Create, MakeCurrent and the destructor keep the second up to date. HandleEvent and
 * SetFullscreen both compare the drawable size with lastDrawable_, so a change is reported once,
 * by whichever sees it first.
 */
#include "engine/Render/Window.h"

#include "engine/Core/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace ds {

namespace {

// A variable that is set but empty counts as not set, so an empty DISPLAY still leads to the
// offscreen driver.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// SDL reads these attributes when a window and its context are created, so this must run before
// both. The reset drops what an earlier attempt asked for.
void RequestContext(bool es) {
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

bool Window::ChooseVideoDriver() {
    // A driver named by the user wins over the display check. The hint below works only if it is
    // set before the video subsystem starts.
    if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) {
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return true;
}

namespace {
// Raised before use, so the first context gets 1 and 0 stays free to mean none.
unsigned gContextsMade = 0;
unsigned gCurrentContext = 0;
}  // namespace

unsigned Window::CurrentContext() {
    return gCurrentContext;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (ChooseVideoDriver()) {
        Log::Info("No display found: rendering offscreen");
    }
    // This start is paired with SDL_QuitSubSystem in the destructor. Returning before a Window
    // exists keeps a failed start from being undone.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Video start-up failed: {}", SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys self, which also shuts the video subsystem down. The
    // constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> self(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks SDL what it really runs on, since the offscreen driver can also be picked through
    // SDL_VIDEODRIVER, in which case ChooseVideoDriver returned false.
    self->offscreen_ = driver != nullptr && std::strcmp(driver, "offscreen") == 0;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // GL ES 3.0 first; desktop GL 3.3 core only where ES is not offered.
    for (bool es : {true, false}) {
        // The window's pixel format depends on the attributes, so each attempt sets them first and
        // creates a window of its own.
        RequestContext(es);
        SDL_Window* window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (window == nullptr) {
            Log::Warning("Window creation failed ({}): {}", es ? "GL ES 3.0" : "GL 3.3",
                         SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            Log::Warning("GL context creation failed ({}): {}", es ? "GL ES 3.0" : "GL 3.3",
                         SDL_GetError());
            // self does not own this window yet, so it has to be destroyed here before the next
            // attempt.
            SDL_DestroyWindow(window);
            continue;
        }
        // Handed over only when both exist; a null window_ after the loop therefore means that
        // both attempts failed.
        self->window_ = window;
        self->context_ = context;
        // A new context is current once made.
        self->contextId_ = ++gContextsMade;
        gCurrentContext = self->contextId_;
        self->glEs_ = !epoxy_is_desktop_gl();
        break;
    }
    if (self->window_ == nullptr) {
        Log::Error("No OpenGL ES 3.0 or OpenGL 3.3 context available");
        return nullptr;
    }
    // Acts on the current context, so it has to follow context creation. Offscreen there is no
    // screen refresh to wait for, so vsync is left off.
    SDL_GL_SetSwapInterval(options.vsync && !self->offscreen_ ? 1 : 0);
    self->fullscreen_ = options.fullscreen;
    // Stored even when the window opens full screen, so that leaving it later has a size to go
    // back to.
    self->windowedSize_ = {options.width, options.height};
    // The starting point for later comparisons: a first size event that brings no new size is not
    // reported.
    self->lastDrawable_ = self->DrawableSize();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    self->glVersion_ = version ? version : "";
    Log::Info("Window {}x{} on '{}': {} ({})", options.width, options.height, driver ? driver : "?",
              self->glVersion_, renderer ? renderer : "?");
    return self;
}

Window::~Window() {
    // Also runs for a Window that Create gave up on, hence the null checks. The order is context,
    // window, subsystem, each released before what it depends on.
    if (context_ != nullptr) {
        // What was made in it goes with it; when it was current, none is current after.
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        if (gCurrentContext == contextId_)
            gCurrentContext = 0;
    }
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

float Window::PixelRatio() const {
    glm::ivec2 size = Size();
    // A window 540 points wide with 1080 pixels gives 2.0; a width of zero gives 1.0 instead of a
    // division by zero.
    return size.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(size.x) : 1.0f;
}

void Window::ToggleFullscreen() {
    SetFullscreen(!fullscreen_);
}

void Window::SetFullscreen(bool fullscreen) {
    // Saved only on the way in. A second call with true would otherwise store the full-screen size
    // as the one to restore.
    if (fullscreen && !fullscreen_)
        windowedSize_ = Size();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Full-screen switch failed: {}", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    // Not every driver gives the window its old size back on leaving full screen; without this
    // the screen size (and every layout made for it) stays at the full-screen one.
    if (!fullscreen && windowedSize_.x > 0 && Size() != windowedSize_)
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    // Some drivers change the size without sending an event; look for it here too.
    glm::ivec2 drawable = DrawableSize();
    // The new size is stored before the callback runs, so a size event that arrives later for the
    // same change finds nothing new.
    if (drawable != lastDrawable_) {
        lastDrawable_ = drawable;
        resized_ = true;
        if (onResize)
            onResize(drawable);
    }
}

// Several changes between two calls count as one, because they share a single flag.
bool Window::ConsumeResized() {
    bool resized = resized_;
    resized_ = false;
    return resized;
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) {
        return false;
    }
    switch (event.window.event) {
        // SDL can send both events for one change; the size comparison lets just the first reach
        // onResize. The event counts as handled even when the size is the same.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            glm::ivec2 drawable = DrawableSize();
            if (drawable != lastDrawable_) {
                lastDrawable_ = drawable;
                resized_ = true;
                if (onResize)
                    onResize(drawable);
            }
            return true;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // focused_ starts out true, so a focus gain right after opening calls nothing.
            if (gained != focused_) {
                focused_ = gained;
                if (onFocusChanged)
                    onFocusChanged(gained);
            }
            return true;
        }
        default:
            return false;
    }
}

void Window::MakeCurrent() {
    // The number moves only on success; after a failure IsCurrentContext keeps answering for the
    // context recorded before.
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0)
        gCurrentContext = contextId_;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace ds
