#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// A small dialog of the local services (consent, age gate, rate-us): a title, a message and a
// row of buttons. It closes once, reporting the pressed button's index, or -1 when dismissed
// (back key, destroyed). Drawing is left to a view on the same object.
class LocalDialog : public ds::Component {
public:
    static constexpr int kDismissed = -1;

    void Begin(std::string dialogTitle, std::string dialogMessage,
               std::vector<std::string> buttonLabels, std::function<void(int)> onClosed);
    // A button press; an index out of range counts as a dismissal.
    void Press(int index);
    void Dismiss() { Press(kDismissed); }

    const std::string& title() const { return dialogTitle; }
    const std::string& message() const { return dialogMessage; }
    const std::vector<std::string>& buttons() const { return buttonLabels; }
    bool Closed() const { return closed; }
    // Dialogs begun and not yet closed, in every scene.
    static int OpenCount() { return openCount; }

protected:
    void OnDestroy() override;

private:
    std::string dialogTitle;
    std::string dialogMessage;
    std::vector<std::string> buttonLabels;
    std::function<void(int)> onClose;
    bool closed = false;
    bool counted = false;
    bool destroying = false;
    static inline int openCount = 0;
};

}  // namespace game
