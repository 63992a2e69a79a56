/*
 * Keeps a dialog's texts and its single answer, and counts the open dialogs across all instances.
 * Begin opens it, and Press, also reached from OnDestroy, closes it.
 */
#include "game/Services/LocalDialog.h"

#include "engine/Core/GameObject.h"

namespace game {

void LocalDialog::Begin(std::string title, std::string message, std::vector<std::string> labels,
                        std::function<void(int)> onClosed) {
    dialogTitle = std::move(title);
    dialogMessage = std::move(message);
    buttonLabels = std::move(labels);
    onClose = std::move(onClosed);
    closed = false;
    // Beginning again while still open must not count the dialog twice.
    if (!counted) {
        counted = true;
        ++openCount;
    }
}

void LocalDialog::Press(int index) {
    if (closed)
        return;
    // The closed state and the count are settled before the callback, which may open another
    // dialog.
    closed = true;
    if (counted) {
        counted = false;
        --openCount;
    }
    if (index < 0 || index >= static_cast<int>(buttonLabels.size()))
        index = kDismissed;
    auto callback = std::move(onClose);
    onClose = nullptr;
    if (!destroying)
        ds::GameObject::Destroy(gameObject());
    if (callback)
        callback(index);
}

void LocalDialog::OnDestroy() {
    destroying = true;
    Press(kDismissed);
}

}  // namespace game
