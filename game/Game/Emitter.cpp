/*
 * Runs timed emissions that spawn flying objects between two anchors and reports their progress
 * through events. StartEmitting launches a routine that spawns at intervals, and each object calls
 * back into Landed, which passes on to Finish. Every emission has its own shared counts, so
 * several can overlap, and ActiveEmittings tracks how many are still open. Finish closes an
 * emission only when spawning has stopped and the landings have caught up with the spawns.
 */
#include "game/Game/Emitter.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Render/Camera.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/RectTransform.h"
#include "game/Game/EmittedObject.h"

namespace game {

void Emitter::Start() {
    if (emittedObjectsContainer.get() == nullptr) {
        ds::GameObject* top = &gameObject();
        while (top->parent() != nullptr) top = top->parent();
        emittedObjectsContainer = top->GetComponent<ds::RectTransform>();
    }
}

ds::RectTransform* Emitter::Container() {
    return emittedObjectsContainer.get();
}

void Emitter::StartEmitting() {
    StartRoutine(Emit());
}

void Emitter::SetStartPosition(ds::GameObject& newPositionObject) {
    startPositionObject = &newPositionObject;
}

void Emitter::DisableEmitter() {
    StopAllRoutines();
    // Clears flying objects by component, whichever emitter sent them, and leaves other children
    // of the container alone.
    if (ds::RectTransform* container = Container()) {
        for (ds::GameObject* child : container->gameObject().children()) {
            if (child->GetComponent<EmittedObject>() != nullptr)
                ds::GameObject::Destroy(*child);
        }
    }
    // Landing callbacks hold their own pointer to the counts, so this mark makes Landed ignore any
    // that still arrive.
    for (const auto& e : emissions) e->over = true;
    emissions.clear();
    ActiveEmittings = 0;
}

ds::Routine Emitter::Emit() {
    ActiveEmittings += 1;
    auto emission = std::make_shared<Emission>();
    emissions.push_back(emission);
    const double start = ds::Time::GameTime();
    int count = 0;
    if (OnStartEmitting.SubscriberCount() > 0) {
        // The extra one is the spawn at time zero: 1.2 seconds at 0.05 apart gives 24 + 1 = 25.
        count = static_cast<int>(std::trunc(timeEmitting / timeBetweenSpawns)) + 1;
        OnStartEmitting.Invoke(*this, valuePerEmittingSession, count);
    }
    co_await ds::EndOfFrame();
    while (true) {
        Spawn(emission);
        co_await ds::WaitSeconds(timeBetweenSpawns);
        const double t = ds::Time::GameTime() - start;
        // Slow frames can use up the time before the announced number is out, so spawning goes on
        // until it is reached. Without subscribers the count stays 0 and time alone decides.
        if (t <= timeEmitting || emission->spawned < count)
            continue;
        break;
    }
    emission->spawning = false;
    // Needed here as well as in Landed, because the last object may already have landed while the
    // routine was waiting.
    Finish(emission);
}

glm::vec3 Emitter::ContainerPoint(ds::GameObject& anchor) {
    ds::RectTransform* container = Container();
    if (container == nullptr)
        return glm::vec3(0.0f);
    glm::vec2 screen{0.0f};
    if (auto* rect = anchor.GetComponent<ds::RectTransform>()) {
        screen = rect->ScreenCenter();
    } else if (ds::CameraComponent* camera = ds::CameraComponent::Main()) {
        const glm::vec3 p = camera->Synced().WorldToScreenPoint(anchor.transform().position());
        screen = {p.x, p.y};
    }
    // Subtracting the rectangle's centre makes the point relative to the middle of the container.
    const glm::vec2 local = container->ScreenToLocal(screen) - container->rect().Center();
    return {local.x, local.y, 0.0f};
}

void Emitter::Spawn(const std::shared_ptr<Emission>& emission) {
    ds::RectTransform* container = Container();
    ds::GameObject* from = startPositionObject.get();
    ds::GameObject* to = endPositionObject.get();
    if (container == nullptr || from == nullptr || to == nullptr || !emittedObjectTemplate)
        return;
    EmittedFlight launch = flight;
    // The anchors are read again for each spawn, so a moving anchor shifts the objects that
    // follow.
    launch.start = ContainerPoint(*from);
    launch.end = ContainerPoint(*to);
    launch.start = {launch.start.x + startPositionOffset.x, launch.start.y + startPositionOffset.y,
                    startPositionOffset.z};
    launch.end = {launch.end.x + endPositionOffset.x, launch.end.y + endPositionOffset.y,
                  endPositionOffset.z};
    ds::GameObject& object =
        ds::GameObject::Instantiate(emittedObjectTemplate, &container->gameObject(), "Emitted");
    object.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EmittedObject* flyer = object.GetComponent<EmittedObject>();
    if (flyer == nullptr)
        flyer = &object.AddComponent<EmittedObject>();
    emission->spawned += 1;
    // The object lives under the container and may outlast this emitter, so the alive handle is
    // checked before the emitter is touched.
    flyer->Init(std::move(launch), [this, emission, alive = Alive()] {
        if (!alive.expired())
            Landed(emission);
    });
    OnObjectSpawned.Invoke();
}

void Emitter::Landed(const std::shared_ptr<Emission>& emission) {
    if (emission->over)
        return;
    emission->landed += 1;
    OnObjectReachedEndPosition.Invoke();
    Finish(emission);
}

void Emitter::Finish(const std::shared_ptr<Emission>& emission) {
    // The last landing counts once spawning is over, so a quick flight cannot end it early.
    if (!emission->over && !emission->spawning && emission->landed >= emission->spawned) {
        // The emission is closed and uncounted before the event, so listeners see ActiveEmittings
        // without it.
        emission->over = true;
        std::erase(emissions, emission);
        ActiveEmittings -= 1;
        OnLastObjectReachedEndPosition.Invoke();
    }
}

}  // namespace game
