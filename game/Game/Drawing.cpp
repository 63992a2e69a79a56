/*
 * Listens to a particle system's collision reports, using the one on its own object when none is
 * set, and stays idle without either. A report with events leaves one brush, at the first event's
 * point, however many events it holds.
 */
#include "game/Game/Drawing.h"

#include "engine/Particles/ParticleSystem.h"

namespace game {

void Drawing::Start() {
    ds::ParticleSystem* emitter = part.get();
    if (emitter == nullptr)
        emitter = gameObject().GetComponent<ds::ParticleSystem>();
    if (emitter == nullptr)
        return;
    subscription =
        emitter->OnParticleCollision.Subscribe([this](const ds::ParticleCollisionReport& r) {
            collisionEvents = r.events;
            if (!collisionEvents.empty() && brush) {
                ds::GameObject& made =
                    ds::GameObject::Instantiate(brush, brushesParent.get(), "Brush");
                glm::vec3 at = collisionEvents.front().intersection;
                at.y = 0.2f;
                made.transform().SetPosition(at);
                // Here w comes first, so this is the identity rotation.
                made.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            counter += 1;
        });
}

}  // namespace game
