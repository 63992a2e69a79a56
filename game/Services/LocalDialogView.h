#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

#include <vector>

namespace ds {
class Button;
}

namespace game {

class LocalDialog;

// Draws a local services dialog: a dimmed screen, a panel with the title and message, and a
// row of buttons that answer it. Sits on the dialog's object, added after the dialog began.
class LocalDialogView : public ds::Component {
public:
    static constexpr int kSortingOrder = 1001;

    const std::vector<ds::Button*>& buttons() const { return buttonViews; }

protected:
    void Awake() override;

private:
    std::vector<ds::Button*> buttonViews;
    std::vector<ds::Subscription> clicks;
};

}  // namespace game
