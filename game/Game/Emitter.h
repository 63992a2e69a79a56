#pragma once

#include <glm/vec3.hpp>

#include <memory>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/AnimationCurve.h"
#include "game/Game/EmittedObject.h"

namespace ds {
class RectTransform;
}

namespace game {

// Sends a stream of objects along arcs from one anchor to another, announcing each emission,
// spawn and landing, so displays can count and pop in step with the arrivals.
class Emitter : public ds::Component {
public:
    int valuePerEmittingSession = 0;
    // The flying object; the template gives it an EmittedObject.
    ds::Template emittedObjectTemplate;
    // Parent of the flying objects; the top of this object's hierarchy when unset.
    ds::Ref<ds::RectTransform> emittedObjectsContainer;
    ds::Ref<ds::GameObject> startPositionObject;
    ds::Ref<ds::GameObject> endPositionObject;
    glm::vec3 startPositionOffset{0.0f};
    glm::vec3 endPositionOffset{0.0f};
    float timeEmitting = 1.2f;
    float timeBetweenSpawns = 0.05f;
    // What each object is handed for its flight; its start and end are set per emission.
    EmittedFlight flight;

    // (emitter, value announced, objects to come), raised when an emission starts.
    ds::Event<Emitter&, int, int> OnStartEmitting;
    ds::Event<> OnObjectSpawned;
    ds::Event<> OnObjectReachedEndPosition;
    ds::Event<> OnLastObjectReachedEndPosition;

    // Emissions whose objects have not all landed.
    int ActiveEmittings = 0;

    void StartEmitting();
    void SetStartPosition(ds::GameObject& newPositionObject);
    // Destroys every flying object in the container and stops all emissions.
    void DisableEmitter();

protected:
    void Start() override;

private:
    // The counts of one emission.
    struct Emission {
        int spawned = 0;
        int landed = 0;
        bool spawning = true;
        bool over = false;
    };
    ds::Routine Emit();
    void Spawn(const std::shared_ptr<Emission>& emission);
    void Landed(const std::shared_ptr<Emission>& emission);
    void Finish(const std::shared_ptr<Emission>& emission);
    ds::RectTransform* Container();
    // The anchor's point in the container's frame (a widget's centre, or a world position seen
    // through the main camera).
    glm::vec3 ContainerPoint(ds::GameObject& anchor);

    std::vector<std::shared_ptr<Emission>> emissions;
};

}  // namespace game
