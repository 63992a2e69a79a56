#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"

#include <memory>
#include <string>

namespace ds {
class LogRing;
}

namespace game {

class DebugPaintSettings;

// The tester panel: status text, level jumps, coins, scene shortcuts, language cycling, remote
// table reload, the on-screen log, the paint tuner and the remote-config overrides. One object
// that survives scene loads; its actions are the registered debug commands (DebugActions), and
// the F1 overlay or the corner debug button shows it.
class DebugUI : public ds::Component {
public:
    // Builds the surviving panel object with its tuner (once; later calls return the first).
    static DebugUI& Create();
    static DebugUI* Instance() { return instance; }

    void Show();
    void Hide();
    bool IsShown() const { return shown; }
    void ShowPaintSettings();
    void ShowRemoteConfigSettings() { remoteConfigShown = true; }
    void HideRemoteConfigSettings() { remoteConfigShown = false; }
    bool IsRemoteConfigShown() const { return remoteConfigShown; }
    void ShowDebugLog() { logShown = true; }
    void HideDebugLog() { logShown = false; }
    bool IsLogShown() const { return logShown; }
    void ClearLog();

    // Starts the reload of the remote tables (levels, store items, palettes in turn).
    void ReloadRemoteLevels();
    bool IsReloading() const { return reloading.Running(); }

    // "Current Level:N\nLevel Number: ..." as the panel shows it.
    static std::string UpdateDebugText();
    const std::string& DebugText() const { return debugText; }
    void RefreshText() { debugText = UpdateDebugText(); }

    // The collected log (each line after a line break) and the ring that collects it.
    const ds::LogRing* Log() const { return log.get(); }
    DebugPaintSettings& PaintSettings() { return *paintSettings; }
    // The tester tools are on: the debug button exists and overrides were re-applied.
    bool ButtonExists() const { return buttonExists; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ds::Routine ReloadRemote();
    void DrawPanel();
    void DrawOverrides();
    void DrawTuner();
    void DrawLog();
    void BuildButton();

    static inline DebugUI* instance = nullptr;
    DebugPaintSettings* paintSettings = nullptr;
    std::unique_ptr<ds::LogRing> log;
    std::string debugText;
    bool shown = false;
    bool remoteConfigShown = false;
    bool logShown = false;
    bool buttonExists = false;
    int panelId = 0;
    std::size_t logRevisionShown = 0;
    ds::RoutineHandle reloading;
    ds::Subscription buttonClick;
};

}  // namespace game
