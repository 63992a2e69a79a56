#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <string>

namespace ds {
class GameObject;
}

namespace game {

// The quit confirmation: pauses a running level while open, resumes it when dismissed.
class ExitAppPopup : public ds::Component {
public:
    // The running level's pause and resume (the session controller's, when one is live);
    // unset, the popup pauses nothing.
    static inline std::function<void()> PauseSession;
    static inline std::function<void()> ResumeSession;
    // Ends the application; by default asks the render system to quit.
    static std::function<void()>& QuitApplication();

    // A hidden popup (dimmed backdrop, card, question, two buttons) under a canvas object;
    // `hintKey` is the line under the question (what leaving costs here).
    static ExitAppPopup& Create(ds::GameObject& parent,
                                const std::string& hintKey = "exit.message");

    void HidePopup();
    void ExitApp();

protected:
    void OnEnable() override;
};

}  // namespace game
