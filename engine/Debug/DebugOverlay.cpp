#include "engine/Debug/DebugOverlay.h"

#include "engine/Core/Log.h"
#include "engine/Render/Window.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>

namespace ds {

std::unique_ptr<DebugOverlay> DebugOverlay::Create(Window& window) {
    if (ImGui::GetCurrentContext() != nullptr) {
        Log::Error("A debug overlay is already running");
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panel positions are not saved next to the game
    ImGui::StyleColorsDark();
    const char* glsl = window.IsGlEs() ? "#version 300 es" : "#version 330 core";
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context())) {
        Log::Error("ImGui SDL2 backend does not start");
        ImGui::DestroyContext();
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init(glsl)) {
        Log::Error("ImGui OpenGL3 backend does not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return nullptr;
    }
    return std::unique_ptr<DebugOverlay>(new DebugOverlay());
}

DebugOverlay::~DebugOverlay() {
    if (inFrame_)
        ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!visible_)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

int DebugOverlay::AddPanel(std::string title, std::function<void()> draw) {
    const int id = nextId_++;
    panels_.push_back({id, std::move(title), std::move(draw)});
    return id;
}

void DebugOverlay::RemovePanel(int id) {
    std::erase_if(panels_, [id](const Panel& p) { return p.id == id; });
}

void DebugOverlay::BeginFrame() {
    if (inFrame_)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
}

void DebugOverlay::EndFrame() {
    if (!inFrame_)
        return;
    inFrame_ = false;
    if (visible_) {
        // A panel may remove panels while drawing; walk a copy.
        std::vector<Panel> panels = panels_;
        for (const Panel& p : panels) {
            // Panels fit what they show (sections open and close), at least a phone's
            // comfortable width and never beyond the screen.
            const ImVec2 screen = ImGui::GetIO().DisplaySize;
            const float least = std::max(1.0f, std::min(380.0f, screen.x - 16.0f));
            ImGui::SetNextWindowSizeConstraints(ImVec2(least, 0.0f), screen);
            if (ImGui::Begin(p.title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize))
                p.draw();
            ImGui::End();
        }
    }
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    lastCommands_ = 0;
    if (visible_ && data != nullptr) {
        for (int i = 0; i < data->CmdListsCount; ++i)
            lastCommands_ += data->CmdLists[i]->CmdBuffer.Size;
        ImGui_ImplOpenGL3_RenderDrawData(data);
    }
}

}  // namespace ds
