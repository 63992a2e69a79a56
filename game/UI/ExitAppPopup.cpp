/*
 * Builds a quit confirmation under a canvas object and handles its two answers. Create assembles
 * the object tree, wires both buttons and leaves the popup inactive; activating it later runs
 * OnEnable, which calls PauseSession. The stay button goes through HidePopup, which deactivates
 * the popup and calls ResumeSession, while the quit button goes through ExitApp to the replaceable
 * QuitApplication function. Deactivating the popup directly hides it without resuming the session.
 */
#include "game/UI/ExitAppPopup.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MenuTransition.h"
#include "game/UI/ScaleButton.h"

namespace game {

namespace {
std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}
}  // namespace

// The function-local static is created on the first call and returned by reference, so assigning
// to the result changes what quitting does for later calls.
std::function<void()>& ExitAppPopup::QuitApplication() {
    static std::function<void()> quit = [] {
        if (ds::RenderSystem* render = ds::RenderSystem::Current())
            render->RequestQuit();
    };
    return quit;
}

ExitAppPopup& ExitAppPopup::Create(ds::GameObject& parent, const std::string& hintKey) {
    // Built hidden before anything wakes, so building it pauses nothing.
    ds::Engine::ConstructionScope scope(ds::Engine::Instance());
    ds::RectTransform& root = ds::UIFactory::CreateStretched(parent, "ExitPopup");
    ds::GameObject& popup = root.gameObject();
    popup.AddComponent<ds::UIImage>().color = HudStyle::Backdrop();
    popup.AddComponent<MenuTransition>().duration = 0.2f;

    ds::GameObject& card =
        HudWidgets::Panel(popup, "Card", {0.5f, 0.5f}, {860, 560}, HudStyle::Card(), {0, 0}, 48.0f);
    HudWidgets::Label(card, "Question", Loc("exit.title"), 76, {0.5f, 1.0f}, {780, 150},
                      HudStyle::Ink(), {0, -150}, false);
    HudWidgets::Label(card, "Hint", Loc(hintKey), 44, {0.5f, 1.0f}, {760, 110}, HudStyle::InkSoft(),
                      {0, -265}, false);

    ExitAppPopup& component = popup.AddComponent<ExitAppPopup>();
    // Both click handlers capture this Ref and test it, so a click that arrives once the popup is
    // gone does nothing.
    ds::Ref<ExitAppPopup> self(&component);
    ds::Button& stay = HudWidgets::PillButton(card, "NoButton", Loc("exit.stay"), {0.5f, 0.0f},
                                              {340, 140}, HudStyle::Mint(), {-190, 120});
    ds::Button& leave = HudWidgets::PillButton(card, "YesButton", Loc("exit.quit"), {0.5f, 0.0f},
                                               {340, 140}, HudStyle::Coral(), {190, 120});
    HudWidgets::KeepSubscription(stay, stay.onClick.Subscribe([self] {
        if (self)
            self->HidePopup();
    }));
    HudWidgets::KeepSubscription(leave, leave.onClick.Subscribe([self] {
        if (self)
            self->ExitApp();
    }));
    popup.SetActive(false);
    return component;
}

void ExitAppPopup::OnEnable() {
    if (PauseSession)
        PauseSession();
}

void ExitAppPopup::HidePopup() {
    gameObject().SetActive(false);
    if (ResumeSession)
        ResumeSession();
}

// Leaves the popup open and the session paused; if the quit function has been set empty, nothing
// happens.
void ExitAppPopup::ExitApp() {
    if (auto& quit = QuitApplication())
        quit();
}

}  // namespace game
