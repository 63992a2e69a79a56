#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/ScreenEdges.h"

namespace game {

// Keeps a widget that fills its parent inside the part of the screen nothing covers: the
// device's safe area (a notch, rounded corners), the storage notice along the top edge and
// the banner ad along the bottom one. Widgets anchored to its edges follow it.
class SafeArea : public ds::Component {
public:
    using Insets = ds::CanvasInsets;
    // Whether the storage notice and the banner ad count as covered parts.
    bool clearNotice = true;
    bool clearBanner = true;

    // What is covered now, in the units of a canvas drawn at this scale (pixels per unit).
    static Insets Covered(float canvasScale, bool notice, bool banner);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace game
