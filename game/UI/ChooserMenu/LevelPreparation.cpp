/*
 * Drives the 3D set piece behind the preparation screen: its props, the swaying hinge, the object
 * hung from it, and the camera's move and shake. Start hides the tools and records the hinge's
 * resting angles, so it must run before Update swings the hinge around them. The swing's size is
 * rotationOffset, which Update lets fade, StartSwaying builds up and StopSwaying brings down.
 * SetPaintingObject replaces the hung object and starts the build-up again.
 */
#include "game/UI/ChooserMenu/LevelPreparation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/Material.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/UI/Animator.h"
#include "game/Data/ProgressHelper.h"
#include "game/Utils/ScreenShake.h"

namespace game {

namespace {

// An unset or destroyed object is skipped, so callers need not check their references.
void Show(const ds::Ref<ds::GameObject>& object, bool shown) {
    if (ds::GameObject* o = object.get())
        o->SetActive(shown);
}

void Trigger(const ds::Ref<ds::GameObject>& object, const char* name) {
    if (ds::GameObject* o = object.get())
        if (auto* animator = o->GetComponent<ds::Animator>())
            animator->SetTrigger(name);
}

}  // namespace

void LevelPreparation::Start() {
    Show(genericPaintCan, true);
    for (const ObjectRef* o : {&paint, &paintTop, &paintBottom, &paintCanLid, &drill,
                               &drillBitSmall, &drillBitMedium, &drillBitLarge})
        Show(*o, false);
    if (ds::ParticleSystem* stream = paintParticleSystem.get())
        stream->Stop();
    if (ds::ParticleSystem* puff = smokePoofParticleSystem.get())
        puff->gameObject().SetActive(false);
    // Update writes absolute angles from this baseline, so no drift builds up from frame to frame
    // and y and z keep their resting values.
    if (ds::GameObject* h = hinge.get())
        startAngle = h->transform().eulerAngles();
}

void LevelPreparation::Update() {
    if (!isSwaying)
        return;
    // The swing fades by 0.4 a second, so a full 5 takes 12.5 seconds to die out. A step that
    // lands just below zero is reset on the next frame.
    if (rotationOffset > 0.0f)
        rotationOffset -= 0.4f * ds::Time::DeltaTime();
    else
        rotationOffset = 0.0f;
    // The sine stays between -1 and 1, so the x angle never strays from its start by more than the
    // size of rotationOffset.
    finalAngle =
        startAngle.x +
        rotationOffset * static_cast<float>(std::sin(ds::Time::GameTime() * rotationSpeed));
    if (ds::GameObject* h = hinge.get())
        h->transform().SetEulerAngles({finalAngle, startAngle.y, startAngle.z});
}

void LevelPreparation::CloseLidAnimation() {
    Show(paintCanLid, true);
    Trigger(paintCanLid, "close");
}

void LevelPreparation::MoveCameraAnimation() {
    Trigger(levelPreparationCamera, "move");
}

// Under the placeholder the can becomes what HungObject finds, and the next SetPaintingObject that
// gets past its checks destroys it like any other hung object.
void LevelPreparation::SetPaintCanParentToHinge() {
    if (genericPaintCan && paintItemPlaceholder)
        genericPaintCan->SetParent(paintItemPlaceholder.get());
}

// Moves in local space at a steady speed. With seconds at zero or below the loop is skipped and
// the object jumps straight to the end.
ds::Routine LevelPreparation::MoveOverSeconds(ds::GameObject& objectToMove, glm::vec3 end,
                                              float seconds) {
    const ds::Ref<ds::GameObject> target(&objectToMove);
    const glm::vec3 start = objectToMove.transform().localPosition();
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += ds::Time::DeltaTime()) {
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        target->transform().SetLocalPosition(glm::mix(start, end, t));
        co_await ds::EndOfFrame();
        // The object may be destroyed during the wait, so the reference is tested before it is
        // used again.
        if (!target)
            co_return;
    }
    // The last pass of the loop has t below 1, so the exact end is set here.
    target->transform().SetLocalPosition(end);
}

ds::GameObject* LevelPreparation::HungObject() const {
    ds::GameObject* placeholder = paintItemPlaceholder.get();
    if (!placeholder)
        return nullptr;
    for (std::size_t i = 0; i < placeholder->ChildCount(); ++i) {
        ds::GameObject* child = placeholder->GetChild(i);
        // A replaced object is hidden until its destruction at the end of the frame.
        if (child->activeSelf() && !child->GetComponent<ds::ParticleSystem>())
            return child;
    }
    return nullptr;
}

// Does nothing unless the set piece is swaying. Particle systems under the placeholder survive the
// swap.
void LevelPreparation::SetPaintingObject() {
    ds::GameObject* placeholder = paintItemPlaceholder.get();
    if (!isSwaying || !placeholder)
        return;
    // The children are gathered first, so the placeholder's list is not being walked while they
    // are destroyed.
    std::vector<ds::GameObject*> old;
    for (std::size_t i = 0; i < placeholder->ChildCount(); ++i) {
        ds::GameObject* child = placeholder->GetChild(i);
        if (!child->GetComponent<ds::ParticleSystem>())
            old.push_back(child);
    }
    for (ds::GameObject* child : old) {
        // Out of the way at once: the new skin is the one HungObject finds in this frame.
        child->SetActive(false);
        ds::GameObject::Destroy(*child);
    }
    // The currentPaintingItem callback takes precedence over the saved progress when it is set. If
    // neither gives a model, nothing new is hung, but the puff and the sway still start.
    const std::optional<std::string> model =
        currentPaintingItem ? currentPaintingItem()
                            : ProgressHelper::Instance().CurrentPaintingItemTemplate();
    if (model && paintingItemTemplate) {
        ds::GameObject& copy =
            ds::GameObject::Instantiate(paintingItemTemplate(*model), placeholder);
        copy.transform().Rotate({0.0f, -90.0f, 0.0f});
        copy.SetLayer(kSkinLayer);
        for (std::size_t i = 0; i < copy.ChildCount(); ++i) copy.GetChild(i)->SetLayer(kSkinLayer);
        if (auto* renderer = copy.GetComponent<ds::ModelRenderer>()) {
            // The hung skin only moves and scales as a whole: its plain parts draw as one.
            renderer->mergePlainParts = true;
            // Only parts whose material is named "paint" take the chosen colour; the rest of the
            // skin keeps its own look.
            if (paintColor)
                for (ds::ModelPart& part : renderer->parts)
                    if (part.materialName == "paint" && part.material)
                        part.material->SetColor(
                            {paintColor->r, paintColor->g, paintColor->b, paintColor->a});
        }
        StartRoutine(AnimateCanSize(copy));
    }
    if (ds::ParticleSystem* puff = smokePoofParticleSystem.get()) {
        // Hidden and shown again, so the puff plays from the start.
        puff->gameObject().SetActive(false);
        puff->gameObject().SetActive(true);
    }
    isDefaultItem = false;
    // Without this stop, a quick second swap would leave two routines adding to rotationOffset,
    // and the swing would grow twice as fast.
    swayRoutine.Stop();
    swayRoutine = StartRoutine(StartSwaying());
}

void LevelPreparation::ShakeCamera() {
    ds::GameObject* camera = levelPreparationCamera.get();
    if (!camera)
        return;
    // The Animator is switched off first so that it cannot drive the camera against the shake. It
    // is not switched back on here.
    if (auto* animator = camera->GetComponent<ds::Animator>())
        animator->SetEnabled(false);
    if (auto* shake = camera->GetComponent<ScreenShake>())
        shake->ShakeScreen();
}

// Adds 10 a second while Update takes away 0.4, a net 9.6, so the swing grows from 0 to its cap of
// 5 in about half a second.
ds::Routine LevelPreparation::StartSwaying() {
    for (;;) {
        co_await ds::EndOfFrame();
        rotationOffset += 10.0f * ds::Time::DeltaTime();
        if (rotationOffset >= 5.0f) {
            rotationOffset = 5.0f;
            co_return;
        }
    }
}

// The build-up is stopped first, or it would push rotationOffset up while this loop pulls it down.
// From 5 the swing is gone within about a second.
ds::Routine LevelPreparation::StopSwaying() {
    swayRoutine.Stop();
    for (;;) {
        rotationOffset -= 5.0f * ds::Time::DeltaTime();
        if (rotationOffset <= 0.0f) {
            rotationOffset = 0.0f;
            co_return;
        }
        co_await ds::EndOfFrame();
    }
}

// Pops the object in from 1/2.4 of its scale, about 42 percent, to full size in 0.2 seconds;
// halfway through it stands at about 71 percent. The scale read at the start is the one restored
// at the end.
ds::Routine LevelPreparation::AnimateCanSize(ds::GameObject& object) {
    const ds::Ref<ds::GameObject> target(&object);
    const glm::vec3 scale = object.transform().localScale();
    const float seconds = 0.2f;
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += ds::Time::DeltaTime()) {
        target->transform().SetLocalScale(glm::mix(scale / 2.4f, scale, elapsed / seconds));
        co_await ds::EndOfFrame();
        if (!target)
            co_return;
    }
    target->transform().SetLocalScale(scale);
}

}  // namespace game
