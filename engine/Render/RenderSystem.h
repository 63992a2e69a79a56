#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/EngineSystem.h"
#include "engine/Core/Event.h"
#include "engine/Platform/Image.h"
#include "engine/Render/Window.h"

#include <memory>
#include <optional>
#include <vector>

namespace ds {

class Canvas;
class DebugOverlay;
class RenderTarget;
class ParticleBuffer;
class Renderer;
class TextRenderer;
class UIRenderer;

// The visible half of the frame loop: pumps window events into input, then each frame draws
// the scene's cameras, the interface's canvases and the debug overlay, and presents.
class RenderSystem : public EngineSystem {
public:
    // Opens the window (offscreen without a display); null when no GL context comes up.
    static std::unique_ptr<RenderSystem> Create(const WindowOptions& options);
    ~RenderSystem() override;

    void PollEvents() override;
    void Render() override;

    bool QuitRequested() const { return quit; }
    void RequestQuit() { quit = true; }
    // Keeps a copy of the next presented frame, readable with LastCapture().
    void CaptureNextFrame() { captureNext = true; }
    const std::optional<Image>& LastCapture() const { return capture; }
    // Lays a canvas out for the target's size (its renderSize) and draws it over what the
    // target holds, now; for pictures composed from widgets (share cards).
    void DrawCanvas(Canvas& canvas, RenderTarget& target);
    // Unattended runs that nobody watches: frames lay out the interface but draw nothing
    // unless a capture asks for the frame.
    void SetDrawOnlyCaptures(bool on) { drawOnlyCaptures = on; }
    // Whether this frame's render draws (always, unless only captures are drawn).
    bool DrawsThisFrame() const { return !drawOnlyCaptures || captureNext; }
    // Frames drawn so far (skipped ones not counted).
    long long DrawnFrames() const { return drawnFrames; }

    // The window gained (true) or lost (false) the focus: the game pauses and resumes on it.
    Event<bool> OnApplicationFocus;

    // Shown where no camera draws.
    Color clearColor{0.93f, 0.91f, 0.88f, 1.0f};

    Window& window() { return *win; }
    Renderer& renderer() { return *scene; }
    TextRenderer& text() { return *textRenderer; }
    DebugOverlay* overlay() { return debug.get(); }
    static RenderSystem* Current();
    // Hands every enabled mesh and model renderer and every projector to the renderer; the
    // frame's cameras and photographs taken between frames draw the same things.
    static void SubmitScene(Renderer& renderer);

private:
    RenderSystem() = default;
    void DrawScene(int width, int height);
    // The renderer takes the scene's directional light.
    void SyncLight();

    std::unique_ptr<Window> win;
    std::unique_ptr<Renderer> scene;
    std::unique_ptr<TextRenderer> textRenderer;
    std::unique_ptr<UIRenderer> ui;
    std::unique_ptr<DebugOverlay> debug;
    // One GPU buffer per particle renderer drawn this frame, reused across frames.
    std::vector<std::unique_ptr<ParticleBuffer>> particleBuffers;
    std::optional<Image> capture;
    bool captureNext = false;
    bool drawOnlyCaptures = false;
    long long drawnFrames = 0;
    bool quit = false;
};

}  // namespace ds
