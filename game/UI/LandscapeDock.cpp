/*
 * Switches a list of widgets between two recorded layouts when the screen's orientation flips. Add
 * stores both versions of a widget, the enable, start and late-update hooks lead to Apply, and
 * Apply does its work only when the orientation differs from the one last applied.
 */
#include "game/UI/LandscapeDock.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/KeepAboveBanner.h"
#include "game/UI/PulseAnimator.h"
#include "game/Utils/AspectRatio.h"

namespace game {

// Call this while the widget is still in its portrait arrangement: its current anchor, position
// and x scale are recorded as the way back.
void LandscapeDock::Add(ds::RectTransform& rect, glm::vec2 anchor, glm::vec2 position,
                        float scale) {
    Entry e;
    e.landscape = {&rect, anchor, position, scale};
    e.anchor = rect.anchorMin;
    e.position = rect.anchoredPosition();
    e.scale = rect.transform().localScale().x;
    entries.push_back(e);
}

void LandscapeDock::OnEnable() {
    // Applying an empty list would mark the orientation as done, and widgets added afterwards
    // would wait for the next flip.
    if (!entries.empty())
        Apply();
}

void LandscapeDock::Start() {
    Apply();
}

void LandscapeDock::LateUpdate() {
    Apply();
}

void LandscapeDock::Apply() {
    // An exactly square screen counts as portrait.
    const int landscape = AspectRatio::GetAspectRatio() > 1.0f ? 1 : 0;
    if (landscape == applied)
        return;
    applied = landscape;
    for (const Entry& e : entries) {
        ds::RectTransform* rect = e.landscape.rect.get();
        if (rect == nullptr)
            continue;
        const glm::vec2 anchor = landscape ? e.landscape.anchor : e.anchor;
        rect->anchorMin = rect->anchorMax = anchor;
        const glm::vec2 position = landscape ? e.landscape.position : e.position;
        // An element kept above the banner takes the position as its new base.
        if (auto* keep = rect->gameObject().GetComponent<KeepAboveBanner>())
            keep->SetBase(position);
        else
            rect->SetAnchoredPosition(position);
        const float s = landscape ? e.landscape.scale : e.scale;
        // A pulsing element swings from the new size instead of its first one.
        if (auto* pulse = rect->gameObject().GetComponent<PulseAnimator>())
            pulse->SetRestScale({s, s, 1.0f});
        else
            rect->transform().SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace game
