/*
 * Turns pointer input into the swing of the paint can. Each frame Update passes one input sample
 * through Press, Release and Drag, which share the grabbed target, the recent pointer movements
 * and the grab offset. Drag steers the body by velocity and keeps the painters quiet; Release
 * starts them and judges the throw by the mean movement. SetNumberOfHoles rebuilds the painters
 * and must run before the brush setters, which write only to painters that exist. Apart from
 * input, the AdjustDrag routine can raise the body's drag from the rope force.
 */
#include "game/Game/PaintContainer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/EventSystem.h"
#include "game/Data/Constants.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainerRotator.h"
#include "game/Game/PaintSession.h"
#include "game/Game/PaintTuning.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/ThrowRecorder.h"

namespace game {

namespace {

constexpr std::size_t kMouseDeltaCount = 5;
// Distance of each painter from the ring's centre when there are two or more.
constexpr float kHoleRadius = 0.6f;

glm::vec3 PointerPosition() {
    const glm::vec2 p = ds::Input::MousePosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace

PaintContainer::PaintContainer() = default;

PaintContainer::~PaintContainer() = default;

// Looks the counter up anew on each call and may return null, so callers check the result.
LoopCounter* PaintContainer::Counter() const {
    if (LoopCounter* c = loopCounter.get())
        return c;
    for (ds::GameObject* root : gameObject().scene().RootObjects()) {
        if (LoopCounter* c = root->GetComponentInChildren<LoopCounter>())
            return c;
    }
    return nullptr;
}

void PaintContainer::Start() {
    if (ds::GameObject* ring = RotationRootObject.get())
        containerRotator = ring->GetComponent<PaintContainerRotator>();
    ActivateParticleSystems(false);
    PaintSession* session = PaintSession::Current();
    ds::GameObject* container = session ? session->PaintCanContainer() : nullptr;
    // Drag uses this height as its floor, so it is read once here, before the can is moved by the
    // player.
    lowestY = (container ? container->transform() : transform()).position().y;
    rigidbody = gameObject().GetComponent<ds::Rigidbody>();

    ds::RopeJointComponent* rope = session ? session->PaintCanJoint() : nullptr;
    // The session's rope comes first here and the joint field is the fallback; AdjustDrag looks in
    // the opposite order.
    if (rope == nullptr)
        rope = joint.get();
    if (rope != nullptr) {
        glm::vec3 anchor = rope->anchor();
        anchor.y = PaintTuning::GetBool(PaintTuning::kRopeShort, false) ? -2.0f : -1.2f;
        rope->SetAnchor(anchor);
    }

    const bool speed1 = PaintTuning::GetBool(PaintTuning::kBucketSpeed1, false);
    const bool speed2 = PaintTuning::GetBool(PaintTuning::kBucketSpeed2, false);
    const bool speed3 = PaintTuning::GetBool(PaintTuning::kBucketSpeed3, false);
    // Without a speed setting, or outside Android testing, the drag routine is not started and the
    // threshold and strength stay 0.
    if (!(speed1 || speed2 || speed3) || !Constants::IsAndroidTesting())
        return;
    if (speed1) {
        extraDragTreshold = extraDragTreshold1;
        extraDragStrength = extraDragStrength1;
    } else if (speed2) {
        extraDragTreshold = extraDragTreshold2;
        extraDragStrength = extraDragStrength2;
    } else {
        extraDragTreshold = extraDragTreshold3;
        extraDragStrength = extraDragStrength3;
    }
    // Tested apart from the chain above: with speed1 and speed3 both on, the threshold and
    // strength come from set 1 but the angular drag still from set 3.
    if (speed3 && rigidbody != nullptr)
        rigidbody->SetAngularDrag(extraAngularDrag3);
    // AdjustDrag counts its samples from 0 and appends the first ones, so the list has to be empty
    // when it starts.
    offsetSum.clear();
    adjustDragRoutine = StartRoutine(AdjustDrag());
}

// The order matters: a press also drags in the same frame, while a release ends the hold before
// Drag, so the release frame's own movement does not enter the mean.
void PaintContainer::Update() {
    // The input this frame: a press and a release count only away from the interface. The
    // throw log records it (or, in a replay, gives it back).
    const glm::vec3 live = PointerPosition();
    ThrowLog::Sample sample{0, live.x, live.y, 0};
    if (ds::Input::GetMouseButtonDown(0) && !IsTouchingUI())
        sample.flags |= ThrowLog::Sample::kPress;
    if (ds::Input::GetMouseButtonUp(0) && !IsTouchingUI())
        sample.flags |= ThrowLog::Sample::kRelease;
    sample = ThrowRecorder::Instance().CanInput(sample);
    // From here on only the sample is used, not the live mouse, so a replayed throw takes the same
    // path as a played one.
    const glm::vec3 pointer{sample.x, sample.y, 0.0f};
    if (sample.flags & ThrowLog::Sample::kPress)
        Press(pointer);
    if ((sample.flags & ThrowLog::Sample::kRelease) && isMouseDragging)
        Release();
    if (isMouseDragging)
        Drag(pointer);
    // Set last, because Drag needs the previous frame's pointer to measure the movement.
    previousMousePos = pointer;
}

void PaintContainer::Press(const glm::vec3& pointer) {
    ds::GameObject* hit = ReturnClickedObject({pointer.x, pointer.y});
    if (hit == nullptr || !hit->CompareTag("Paint Can"))
        return;
    target = hit;
    // Movements of the last throw must not count in the mean of this one.
    mouseDelta.clear();
    isMouseDragging = true;
    if (auto* body = hit->GetComponentInParent<ds::Rigidbody>())
        body->SetAngularVelocity(glm::vec3(0.0f));
    if (containerRotator != nullptr)
        containerRotator->StopRotation();
    if (LoopCounter* counter = Counter())
        counter->enabled = false;
    ds::CameraComponent* camera = ds::CameraComponent::Main();
    if (camera == nullptr)
        return;
    const ds::Camera& cam = camera->Synced();
    const glm::vec3 position = hit->transform().position();
    screenPosition = cam.WorldToScreenPoint(position);
    // Keeps the gap between the can and the pointer's world point at the can's own screen z. Drag
    // adds it back, so the can does not jump to the pointer when it is grabbed off centre.
    offset = position - cam.ScreenToWorldPoint({pointer.x, pointer.y, screenPosition.z});
}

void PaintContainer::Drag(const glm::vec3& pointer) {
    // The movement is recorded before the checks below, and the oldest entry drops out once there
    // are more than five.
    mouseDelta.push_back(pointer - previousMousePos);
    while (mouseDelta.size() > kMouseDeltaCount) mouseDelta.erase(mouseDelta.begin());
    ActivateParticleSystems(false);
    ds::GameObject* grabbed = target.get();
    ds::CameraComponent* camera = ds::CameraComponent::Main();
    if (grabbed == nullptr || camera == nullptr)
        return;
    glm::vec3 goal =
        camera->Synced().ScreenToWorldPoint({pointer.x, pointer.y, screenPosition.z}) + offset;
    // The floor must not exceed 999, as std::clamp needs its bounds in order.
    goal.y = std::clamp(goal.y, lowestY, 999.0f);
    goal.z = std::clamp(goal.z, -3.5f, 999.0f);
    // The speed grows with the distance left: a gap of 0.5 gives 5 units a second, while a gap of
    // 1 gives 10, which ApplySpeedLimit then cuts to 6 by default.
    if (auto* body = grabbed->GetComponentInParent<ds::Rigidbody>())
        body->SetVelocity((goal - grabbed->transform().position()) * 10.0f);
    ApplySpeedLimit();
}

void PaintContainer::Release() {
    isMouseDragging = false;
    ActivateParticleSystems(true);
    if (LoopCounter* counter = Counter()) {
        // The counter was paused during the hold; its angle and stored positions are cleared so
        // that the next loop starts from the point of release.
        counter->totalAngleDistance = 0.0f;
        counter->enabled = true;
        counter->loopStartPosition.reset();
        counter->previousPosition.reset();
    }
    // A press and release in the same frame leave no movements, so the mean is zero and the throw
    // counts as weak.
    const glm::vec3 mean = AverageInputDeltaPosition();
    const float distance = glm::length(mean);
    ds::Log::Info("Distance:{}", distance);
    const bool enhanced = PaintTuning::GetBool(PaintTuning::kEnhancedFtue, false);
    if (distance < (enhanced ? 20.0f : 10.0f)) {
        const glm::vec3 force = FakeForce(enhanced);
        if (ds::GameObject* grabbed = target.get()) {
            if (auto* body = grabbed->GetComponentInParent<ds::Rigidbody>())
                body->AddForce(force, ds::ForceMode::Force);
        }
        ds::Log::Info("Applying fake force x:{} y:{}", force.x, force.z);
    }
    ApplySpeedLimit();
    if (Painters.size() > 1) {
        ds::Log::Info("Input delta:({}, {}, {})", mean.x, mean.y, mean.z);
        if (containerRotator != nullptr) {
            const int r = ds::Random::Range(10, 15);
            // Integer division makes rings with fewer holes turn faster: the added part is 402 /
            // 80 = 5 for two holes and 404 / 160 = 2 for four. SetNumberOfHoles makes several
            // painters only for two holes or more, so the divisor is not zero then.
            containerRotator->TargetSpeed = static_cast<float>(r + (holes + 400) / (holes * 40));
        }
    }
}

// x and z get opposite signs, so the push is diagonal and never zero. The factor k counts twice,
// in the upper bound and in the result: each part is 10 to 15 normally, and 27 to about 109 when
// enhanced (2.7 × 10 to 2.7 × 40.5).
glm::vec3 PaintContainer::FakeForce(bool enhancedFtue) {
    const float s = ds::Random::Value() < 0.5f ? 1.0f : -1.0f;
    const float k = enhancedFtue ? 2.7f : 1.0f;
    const float a = ds::Random::Range(10.0f, 15.0f * k);
    const float b = ds::Random::Range(10.0f, 15.0f * k);
    return {s * k * a, 0.0f, -s * k * b};
}

// Shortens the velocity but keeps its direction: (6, 0, 8) has speed 10, so a limit of 6 gives
// (3.6, 0, 4.8).
glm::vec3 PaintContainer::LimitSpeed(const glm::vec3& velocity, float limit) {
    const float speed = glm::length(velocity);
    if (speed <= limit)
        return velocity;
    // The zero case matters only for a limit that is negative or tiny, where the division could be
    // by zero.
    return speed < 0.00001f ? glm::vec3(0.0f) : velocity / speed * limit;
}

// Acts on the body of the last grabbed object, not on the rigidbody field, and does nothing if
// that object or its body is missing.
void PaintContainer::ApplySpeedLimit() {
    ds::GameObject* grabbed = target.get();
    auto* body = grabbed ? grabbed->GetComponentInParent<ds::Rigidbody>() : nullptr;
    if (body != nullptr)
        body->SetVelocity(LimitSpeed(body->velocity(), speedLimit));
}

// Directions count, so movements back and forth cancel out: +30 and −30 pixels give a mean of 0,
// which Release treats as weak.
glm::vec3 PaintContainer::AverageInputDeltaPosition() const {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& d : mouseDelta) sum += d;
    return mouseDelta.empty() ? sum : sum / static_cast<float>(mouseDelta.size());
}

// Reads the live mouse; Press uses the overload below so that it follows the sample.
ds::GameObject* PaintContainer::ReturnClickedObject() const {
    return ReturnClickedObject(ds::Input::MousePosition());
}

// Returns null without a main camera or physics system, as well as when the ray hits nothing.
ds::GameObject* PaintContainer::ReturnClickedObject(glm::vec2 pointer) const {
    ds::CameraComponent* camera = ds::CameraComponent::Main();
    ds::PhysicsSystem* physics = ds::PhysicsSystem::Current();
    if (camera == nullptr || physics == nullptr)
        return nullptr;
    const ds::Ray ray = camera->Synced().ScreenPointToRay(pointer);
    const auto hit = physics->Raycast(ray.origin, ray.direction);
    return hit ? ds::PhysicsSystem::ObjectOf(*hit) : nullptr;
}

bool PaintContainer::IsTouchingUI() const {
    // One pointer stands for the mouse and the first touch alike.
    return ds::EventSystem::IsPointerOverUI();
}

void PaintContainer::ActivateParticleSystems(bool activate) {
    for (ParticlePainter* painter : Painters) {
        if (activate)
            painter->StartEmitting();
        else
            painter->StopEmitting();
    }
}

// The count is stored as given, even if no painter can be made. New painters start from the
// template, so brush settings made earlier are lost and have to be set again.
void PaintContainer::SetNumberOfHoles(int setHoles) {
    holes = setHoles;
    for (ParticlePainter* old : gameObject().GetComponentsInChildren<ParticlePainter>(true))
        ds::GameObject::Destroy(old->gameObject());
    // The list holds plain pointers to the painters just destroyed, so it must be emptied before
    // anything else uses it.
    Painters.clear();
    ds::GameObject* ring = RotationRootObject.get();
    if (!PainterTemplate || ring == nullptr)
        return;
    // Zero or a negative number still gives one painter, though Holes() returns the number as
    // given.
    const int count = std::max(setHoles, 1);
    // Whole degrees: seven holes get steps of 51, which leaves 54 between the last and the first.
    const int step = count >= 2 ? 360 / count : 0;
    for (int i = 0; i < count; ++i) {
        ds::GameObject& made = ds::GameObject::Instantiate(PainterTemplate, ring, "Painter");
        if (count >= 2) {
            const glm::quat q =
                ds::Transform::EulerToQuat({0.0f, static_cast<float>(step * i), 0.0f});
            made.transform().SetLocalPosition(q * glm::vec3(-kHoleRadius, 0.0f, 0.0f));
        }
        if (auto* painter = made.GetComponent<ParticlePainter>())
            Painters.push_back(painter);
    }
}

void PaintContainer::SetBrushFollowForce(float followForce) {
    for (ParticlePainter* p : Painters) p->followForce = followForce;
}

// Multiplies the current sizes, so repeated calls add up: a factor of 2 given twice makes 4. A
// short list is reused in turn; with two factors the third painter gets the first one.
void PaintContainer::SetBrushSizes(const std::vector<float>& brushSizeList) {
    if (brushSizeList.empty())
        return;
    for (std::size_t i = 0; i < Painters.size(); ++i) {
        const float factor = brushSizeList[i % brushSizeList.size()];
        Painters[i]->brushStartScale *= factor;
        Painters[i]->brushEndScale *= factor;
    }
}

void PaintContainer::SetSplatterFrequency(float splatterFrequency) {
    for (ParticlePainter* p : Painters) p->splatterFrequency = splatterFrequency;
}

void PaintContainer::SetSplatterOffset(float splatterOffset) {
    for (ParticlePainter* p : Painters) p->splatterOffset = splatterOffset;
}

void PaintContainer::SetBaselineOffset(float baselineOffset) {
    for (ParticlePainter* p : Painters) p->baselineOffset = baselineOffset;
}

ds::Routine PaintContainer::AdjustDrag() {
    defaultDrag = rigidbody ? rigidbody->drag() : 0.0f;
    int i = 0;
    while (true) {
        co_await ds::WaitSeconds(0.1);
        ds::RopeJointComponent* rope = joint.get();
        if (rope == nullptr) {
            PaintSession* session = PaintSession::Current();
            rope = session ? session->PaintCanJoint() : nullptr;
        }
        const glm::vec3 force = rope ? rope->currentForce() : glm::vec3(0.0f);
        // Only the horizontal pull counts; the vertical part of the rope force is left out.
        const float f = std::abs(force.x) + std::abs(force.z);
        const int size = std::max(offsetSumSize, 1);
        // Appends until the window is full, then overwrites the oldest sample. offsetSumSize must
        // not change while this runs, or the index may not fit the list.
        if (i < size)
            offsetSum.push_back(f);
        else
            offsetSum[static_cast<std::size_t>(i % size)] = f;
        i += 1;
        float sum = 0.0f;
        for (float v : offsetSum) sum += v;
        // The threshold is held against the sum, not the mean. With a base drag of 0.1, threshold
        // 40 and strength 10, a sum of 140 adds 100 × 0.0001 × 10 = 0.1, giving 0.2. At or below
        // the threshold the drag returns to its base.
        float drag = defaultDrag;
        if (sum > extraDragTreshold)
            drag = std::clamp(defaultDrag + (sum - extraDragTreshold) * 0.0001f * extraDragStrength,
                              0.0f, 0.5f);
        if (rigidbody != nullptr)
            rigidbody->SetDrag(drag);
    }
}

}  // namespace game
