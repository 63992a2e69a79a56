// The debug panel's Dear ImGui drawing, called by the F1 overlay every frame it is shown.
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Debug/DebugCommands.h"
#include "engine/Debug/LogRing.h"
#include "game/UI/DebugPaintSettings.h"
#include "game/UI/DebugRemoteConfigSettings.h"
#include "game/UI/DebugUI.h"

#include <imgui.h>

#include <string>

namespace game {

namespace {

// Places the next button beside the last one when it fits in the panel, else on a new line.
void Flow(const char* label) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // The last argument leaves out text after "##", which ImGui does not draw either. The frame
    // padding counts twice, for the left and right edges.
    const float width = ImGui::CalcTextSize(label, nullptr, true).x + style.FramePadding.x * 2.0f;
    // Right edge the button would have beside the last item. If that item ends at 200, with
    // spacing 8 and a button 68 wide, this is 276: it fits when the content ends at 300 and wraps
    // when it ends at 270. Wrapping needs no call, because ImGui starts a new line by default.
    const float right = ImGui::GetItemRectMax().x + style.ItemSpacing.x + width;
    if (right <= ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x)
        ImGui::SameLine();
}

// A button that runs a registered command; the panel's status follows any change.
void CommandButton(const char* label, const char* command, bool sameLine = true) {
    // Leaving before Flow matters: a SameLine without a button after it would pull the next widget
    // up onto this row.
    if (!ds::DebugCommands::Instance().Has(command))
        return;
    if (sameLine)
        Flow(label);
    if (ImGui::Button(label))
        ds::DebugCommands::Instance().Run(command);
}

// A button beside the last one when it fits.
bool FlowButton(const char* label) {
    Flow(label);
    return ImGui::Button(label);
}

// One radio row of an override with values 0..labels-1.
void Choice(const char* title, const char* key, const char* command,
            std::initializer_list<const char*> labels) {
    ImGui::TextUnformatted(title);
    // Read once per frame, so a click shows as selected on the next frame, after the command has
    // stored it. A stored value outside the listed range leaves the row with no selection.
    const int stored = DebugRemoteConfigSettings::Stored(key);
    int index = 0;
    for (const char* label : labels) {
        ImGui::SameLine();
        // Several rows have a label "Default" or "1"-style short names; the key keeps equal labels
        // in different rows from sharing one ImGui ID.
        ImGui::PushID(key);
        // The position of a label is its stored value, so reordering the labels changes what a
        // click stores.
        if (ImGui::RadioButton(label, stored == index))
            ds::DebugCommands::Instance().Run(command, std::to_string(index));
        ImGui::PopID();
        ++index;
    }
}

void Switch(const char* label, const char* key, const char* command) {
    // A local copy for the checkbox to flip. The command does the real change, and the next frame
    // reads the preference again.
    bool on = DebugRemoteConfigSettings::Stored(key) == 1;
    if (ImGui::Checkbox(label, &on))
        ds::DebugCommands::Instance().Run(command);
}

}  // namespace

void DebugUI::DrawPanel() {
    // Rebuilt on each draw, so coins or level changed by a command appear without a separate
    // refresh.
    RefreshText();
    ImGui::TextUnformatted(debugText.c_str());
    ImGui::Separator();
    CommandButton("Level -1", "level-down", false);
    CommandButton("Level +1", "level-up");
    CommandButton("Level +30", "level-up-30");
    CommandButton("To level 1", "reset-level-0");
    CommandButton("+100000 coins", "add-coins", false);
    CommandButton("Next language", "next-language");
    CommandButton("Reset progress", "reset-progress");
    CommandButton("Menu", "menu-scene", false);
    CommandButton("Daily reward", "daily-reward");
    CommandButton("Reload level", "reload-level");
    // Blocks a second reload while one runs. BeginDisabled is called even when its argument is
    // false, so EndDisabled must stay unconditional too.
    ImGui::BeginDisabled(IsReloading());
    CommandButton(IsReloading() ? "Reloading..." : "Reload remote tables", "reload-remote-tables",
                  false);
    ImGui::EndDisabled();

    ImGui::Separator();
    // The tuner works on the game scene's session controller only.
    ImGui::BeginDisabled(ds::SceneManager::ActiveScene().name() != "MainScene");
    if (ImGui::Button("Paint settings"))
        paintSettings->IsOpen() ? paintSettings->ClosePaintSettings() : ShowPaintSettings();
    ImGui::EndDisabled();
    if (FlowButton("Remote config"))
        remoteConfigShown = !remoteConfigShown;
    if (FlowButton(logShown ? "Hide log" : "Show log"))
        logShown = !logShown;

    // The sections come after the buttons that toggle them, so a click takes effect in the same
    // frame. An open tuner is still drawn in other scenes, as only its button depends on the
    // scene.
    if (paintSettings->IsOpen())
        DrawTuner();
    if (remoteConfigShown)
        DrawOverrides();
    if (logShown)
        DrawLog();
}

void DebugUI::DrawOverrides() {
    using S = DebugRemoteConfigSettings;
    if (!ImGui::CollapsingHeader("Remote config overrides", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    // Label positions match the setter values: "RV" is 1 and "Coins" is 2, as SetLoopsSetting
    // expects.
    Choice("Loops", S::LoopsKey, "set-loops", {"Default", "RV", "Coins"});
    Choice("Speed", S::SpeedKey, "set-speed", {"Default", "1", "2", "3"});
    Choice("Rope ", S::RopeKey, "set-rope", {"Default", "Short"});
    Switch("Level preparation", S::LevelPrepKey, "toggle-level-prep");
    Switch("Improved preparation", S::LevelPrepImprovedKey, "toggle-level-prep-improved");
    Switch("Loops pause", S::LoopsPauseKey, "toggle-loops-pause");
    Switch("Fast-forward toggle", S::FFWToggleKey, "toggle-ffw");
    if (ImGui::Button("Close"))
        remoteConfigShown = false;
}

void DebugUI::DrawTuner() {
    using P = DebugPaintSettings;
    if (!ImGui::CollapsingHeader("Paint settings", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    const auto& ranges = P::Ranges();
    for (int i = 0; i < P::SliderCount; ++i) {
        const auto slider = static_cast<P::Slider>(i);
        // The palette row only matters with more than one hole.
        if (slider == P::PaletteId && !paintSettings->IsPaletteRowShown())
            continue;
        // The sliders share the label "##v", so the row index is what gives each its own ID.
        ImGui::PushID(i);
        // A fixed width: the panel sizes itself to its rows.
        ImGui::SetNextItemWidth(150.0f);
        // The slider writes into the values directly and bypasses SetValue, so the labels and
        // palette flag must be refreshed here. Holes come before the palette in the loop, so
        // raising holes from 1 to 2 shows the palette row in the same frame.
        if (ImGui::SliderFloat("##v", paintSettings->ValuePointer(slider), ranges[i].min,
                               ranges[i].max, "%.2f"))
            paintSettings->UpdateSliderText();
        ImGui::SameLine();
        ImGui::Text("%s: %s", ranges[i].label, paintSettings->Label(slider).c_str());
        ImGui::PopID();
    }
    if (ImGui::Button("Load"))
        paintSettings->LoadPaintSettings();
    ImGui::SameLine();
    // Another click during the wait would start a second Apply routine and load the scene again.
    ImGui::BeginDisabled(paintSettings->IsApplying());
    if (ImGui::Button("Apply"))
        paintSettings->ApplyPaintSettings();
    ImGui::EndDisabled();
    ImGui::SameLine();
    // The "##tuner" suffix is not drawn; it keeps this ID apart from the overrides' Close button
    // in the same panel.
    if (ImGui::Button("Close##tuner"))
        paintSettings->ClosePaintSettings();
}

void DebugUI::DrawLog() {
    if (!ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    if (ImGui::Button("Clear"))
        ClearLog();
    ImGui::BeginChild("DebugLogScollview", ImVec2(0.0f, 180.0f), true,
                      ImGuiWindowFlags_HorizontalScrollbar);
    const std::string text = log->Text();
    ImGui::TextUnformatted(text.c_str());
    // New lines scroll the view to the bottom.
    if (log->Revision() != logRevisionShown) {
        logRevisionShown = log->Revision();
        // Must follow the text and precede EndChild: it scrolls the current child window so that
        // the cursor, now below the last line, sits at the bottom.
        ImGui::SetScrollHereY(1.0f);
    }
    ImGui::EndChild();
}

}  // namespace game
