#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <functional>

namespace ds {
class Animator;
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

// A full-screen fade to black that calls back at the fully black moment (scene changes
// behind the black), and fades out again on request.
class BlackOverlay : public ds::Component {
public:
    // Seconds of real time for each fade of the overlay made by Create.
    static constexpr float kFadeSeconds = 0.35f;

    ds::Ref<ds::Animator> animator;
    ds::Ref<ds::UIImage> blackImage;

    // A stretched black overlay under a canvas object, clear and click-through until shown;
    // its animator's "show" and "hide" fade it in real time.
    static BlackOverlay& Create(ds::GameObject& parent);

    // Fades to black and runs callback once black (again each time full black recurs).
    void ShowOverlay(std::function<void()> callback);
    void HideOverlay();
    // The fade's full-black moment.
    void OnFullBlack();

private:
    std::function<void()> onFullBlack;
};

}  // namespace game
