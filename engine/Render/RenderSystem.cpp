/*
 * Owns the window and the drawing objects and runs the frame for the engine's components.
 * PollEvents() offers events to the debug overlay, the window and the input, then updates the
 * screen size. Render() copies the light, submits meshes, models, projectors and particles, draws
 * the cameras, and puts the canvases and the overlay on top before swapping. DrawCanvas() draws a
 * single canvas into a target apart from that frame. Current() gives the system created last,
 * until it is destroyed.
 */
#include "engine/Render/RenderSystem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Screen.h"
#include "engine/Debug/DebugOverlay.h"
#include "engine/Input/Input.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/ParticleRenderer.h"
#include "engine/Render/ProjectorComponent.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Render/UIRenderer.h"
#include "engine/UI/Canvas.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <algorithm>

namespace ds {

namespace {
RenderSystem* gCurrent = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return gCurrent;
}

std::unique_ptr<RenderSystem> RenderSystem::Create(const WindowOptions& options) {
    // The window comes first because the objects after it need its GL context. Without a window or
    // fonts the result is null; the debug overlay may be missing, so debug is checked before it is
    // used.
    auto window = Window::Create(options);
    if (!window)
        return nullptr;
    std::unique_ptr<RenderSystem> system(new RenderSystem());
    system->win = std::move(window);
    system->scene = std::make_unique<Renderer>();
    auto fonts = FontLibrary::Create();
    if (!fonts)
        return nullptr;
    system->textRenderer = std::make_unique<TextRenderer>(std::move(fonts));
    system->ui = std::make_unique<UIRenderer>(system->scene->Quads(), *system->textRenderer);
    system->debug = DebugOverlay::Create(*system->win);
    if (system->debug)
        system->debug->SetVisible(false);
    const glm::ivec2 size = system->win->DrawableSize();
    Screen::SetSize(size.x, size.y);
    RenderSystem* self = system.get();
    // The bare pointer stays valid because the system owns the window and outlives it.
    system->win->onFocusChanged = [self](bool focused) {
        self->OnApplicationFocus.Invoke(focused);
    };
    gCurrent = self;
    return system;
}

RenderSystem::~RenderSystem() {
    // A system created later may have taken this place, and then it must stay.
    if (gCurrent == this)
        gCurrent = nullptr;
    // GL objects must go while the context still exists, so the window is last. The UI renderer
    // was built on the scene's quad batch and the text renderer, so it goes before both.
    debug.reset();
    particleBuffers.clear();
    ui.reset();
    textRenderer.reset();
    scene.reset();
    win.reset();
}

void RenderSystem::PollEvents() {
    SDL_Event e;
    const float ratio = win->PixelRatio();
    while (SDL_PollEvent(&e)) {
        // Quit is noted before the overlay sees the event, so the overlay can't swallow it.
        if (e.type == SDL_QUIT)
            quit = true;
        if (debug && debug->ProcessEvent(e))
            continue;
        win->HandleEvent(e);
        // Repeats are ignored, or holding F11 would keep switching fullscreen on and off.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11)
                win->ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_F1 && debug)
                debug->ToggleVisible();
        }
        // Input works in drawable pixels, like the screen size.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            // With a pixel ratio of 2, a click at x = 150 becomes 300. The overlay and the window
            // have already had the event in its own units, so the scaling must stay after them.
            e.button.x = static_cast<int>(e.button.x * ratio);
            e.button.y = static_cast<int>(e.button.y * ratio);
        } else if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(e.motion.x * ratio);
            e.motion.y = static_cast<int>(e.motion.y * ratio);
        }
        Input::HandleEvent(e);
    }
    // Read after the loop, so a resize among these events already counts.
    const glm::ivec2 size = win->DrawableSize();
    Screen::SetSize(size.x, size.y);
}

void RenderSystem::SyncLight() {
    if (LightComponent* light = LightComponent::Current()) {
        // The whole light is copied and then its direction replaced by the transform's, so a
        // direction set on the component itself has no effect. With no current light, scene->light
        // is left alone here.
        scene->light = light->light;
        scene->light.direction = light->transform().Forward();
    }
}

void RenderSystem::SubmitScene(Renderer& renderer) {
    for (MeshRenderer* r : MeshRenderer::All()) {
        // Both pointers are dereferenced below, so a renderer lacking either is skipped.
        if (r->mesh && r->material) {
            renderer.Submit(*r->mesh, *r->material, r->transform().LocalToWorldMatrix(),
                            r->gameObject().layer(), r->screenCache);
        }
    }
    for (ModelRenderer* model : ModelRenderer::All()) {
        const glm::mat4 world = model->transform().LocalToWorldMatrix();
        const int layer = model->gameObject().layer();
        model->ForEachDraw([&](const Mesh& mesh, const Material& material) {
            renderer.Submit(mesh, material, world, layer);
        });
    }
    for (ProjectorComponent* p : ProjectorComponent::All()) renderer.AddProjector(p->Synced());
}

void RenderSystem::DrawScene(int width, int height) {
    scene->BeginFrame();
    SyncLight();
    SubmitScene(*scene);
    const auto& emitters = ParticleRenderer::All();
    // Buffers are matched to emitters by index and refilled each frame. The pool grows to the
    // largest number of emitters seen and doesn't shrink, so no buffer is tied to one emitter for
    // good.
    while (particleBuffers.size() < emitters.size()) {
        particleBuffers.push_back(std::make_unique<ParticleBuffer>());
    }
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        ParticleBuffer& buffer = *particleBuffers[i];
        buffer.Clear();
        for (const Particle& p : emitters[i]->Particles()) buffer.Add(p.position, p.size, p.color);
        Material& material = emitters[i]->material;
        // Particles without a picture of their own draw as soft round dots.
        if (!material.mainTexture())
            material.SetMainTexture(&scene->ParticleTexture());
        if (buffer.Count() > 0) {
            scene->SubmitParticles(buffer, material, emitters[i]->gameObject().layer());
        }
    }

    // Cached pictures first, so the window's frame is drawn without switching targets.
    const std::vector<CameraComponent*> cameras = CameraComponent::All();
    for (CameraComponent* c : cameras) scene->UpdateScreenCaches(c->Synced());
    RenderTarget::BindDefault(width, height);
    // The first camera drawing into the window clears it itself when it covers all of it.
    const auto first = std::find_if(cameras.begin(), cameras.end(),
                                    [](CameraComponent* c) { return c->camera.target == nullptr; });
    const bool clearedByCamera = first != cameras.end() &&
                                 (*first)->camera.clear == CameraClear::SolidColor &&
                                 (*first)->camera.PixelRect() == glm::ivec4(0, 0, width, height);
    // Cleared here when no camera draws into the window, or when the first that does has another
    // clear mode or covers only part of it; otherwise old pixels could show through.
    if (!clearedByCamera) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (CameraComponent* c : cameras) {
        scene->Render(c->Synced());
        // The loop walks a copy of the camera list, so a camera can be disabled here without
        // disturbing it.
        if (c->renderOnce)
            c->SetEnabled(false);
    }
}

void RenderSystem::DrawCanvas(Canvas& canvas, RenderTarget& target) {
    win->MakeCurrent();
    // The layout is made for the target's size, not the window's, so the size must be set before
    // Rebuild().
    canvas.renderSize = {static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    canvas.Rebuild();
    UIDrawList list;
    canvas.BuildDrawList(list);
    target.Bind();
    ui->Draw(list, target.Width(), target.Height());
}

void RenderSystem::Render() {
    if (!DrawsThisFrame()) {
        // Photographs taken between frames still need the scene's light. The interface is
        // laid out again at the start of the next frame, before pointer hits are tested.
        SyncLight();
        return;
    }
    ++drawnFrames;
    win->MakeCurrent();
    const glm::ivec2 size = win->DrawableSize();
    DrawScene(size.x, size.y);

    // A camera may have bound a target of its own, so the window is bound again before the
    // interface is drawn.
    RenderTarget::BindDefault(size.x, size.y);
    UIDrawList list;
    for (Canvas* canvas : Canvas::All()) {
        canvas->Rebuild();
        canvas->BuildDrawList(list);
    }
    ui->Draw(list, size.x, size.y);

    if (debug && debug->IsVisible()) {
        debug->BeginFrame();
        debug->EndFrame();
    }
    if (captureNext) {
        // Must come before Swap(), after which the back buffer's contents are undefined. A request
        // made before a skipped frame stays pending until one is drawn.
        capture = RenderTarget::ReadBackDefault(size.x, size.y);
        captureNext = false;
    }
    win->Swap();
}

}  // namespace ds
