#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace ds {

class Window;

// Dear ImGui debug panels over the game. Each registered panel draws its contents inside its
// own ImGui window every frame while the overlay is visible.
class DebugOverlay {
public:
    // Starts ImGui on the window's GL context; null (logged) on failure. One at a time.
    static std::unique_ptr<DebugOverlay> Create(Window& window);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Feeds an event to ImGui; true if a visible panel takes it (the game should ignore it).
    bool ProcessEvent(const SDL_Event& event);

    // Adds a panel; returns its id for RemovePanel.
    int AddPanel(std::string title, std::function<void()> draw);
    void RemovePanel(int id);
    std::size_t PanelCount() const { return panels_.size(); }

    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    void ToggleVisible() { visible_ = !visible_; }

    // Starts the ImGui frame; ImGui calls are allowed until EndFrame.
    void BeginFrame();
    // Draws the panels and renders ImGui into the bound framebuffer (the window's).
    void EndFrame();
    // Draw commands produced by the last EndFrame (0 when hidden).
    int LastCommandCount() const { return lastCommands_; }

private:
    DebugOverlay() = default;

    struct Panel {
        int id;
        std::string title;
        std::function<void()> draw;
    };
    std::vector<Panel> panels_;
    int nextId_ = 1;
    bool visible_ = true;
    bool inFrame_ = false;
    int lastCommands_ = 0;
};

}  // namespace ds
