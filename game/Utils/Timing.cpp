/*
 * Keeps a list of delayed calls and ages them by the frame's game time. CallAction wraps the
 * handler and queues it; Update fires those that are due and drops them after the pass.
 */
#include "game/Utils/Timing.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {
ds::Ref<Timing> instance;
}  // namespace

Timing& Timing::Instance() {
    // An instance already marked destroyed counts as gone, so a new holder is made in its place.
    if (Timing* live = instance.get(); live && !live->IsDestroyed())
        return *live;
    ds::GameObject& holder = ds::GameObject::Create("Timing Object");
    ds::Engine::Instance().DontDestroyOnLoad(holder);
    Timing& timing = holder.AddComponent<Timing>();
    instance = &timing;
    return timing;
}

void Timing::CallAction(float delay, std::function<void()> handler) {
    auto action = std::make_shared<DelayedAction>();
    action->Delay = delay;
    action->Completion = [handler = std::move(handler)](Timing&) {
        // Catching here keeps one failing handler from cutting the Update pass short for the other
        // calls.
        try {
            if (handler)
                handler();
        } catch (const std::exception& e) {
            ds::Log::Warning("Error Calling action with delay: {}", e.what());
        } catch (...) {
            ds::Log::Warning("Error Calling action with delay: {}", "unknown error");
        }
    };
    actions.push_back(std::move(action));
}

void Timing::Update() {
    const float dt = ds::Time::DeltaTime();
    // By index, re-reading the size: calls scheduled by a firing handler run in this pass.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // A copy of the pointer, not a reference into the vector: the handler may schedule another
        // call, and the growing vector could move its elements.
        std::shared_ptr<DelayedAction> action = actions[i];
        action->ElapsedTime += dt;
        if (action->Delay <= action->ElapsedTime) {
            action->Completion(*this);
            actionsToRemove.push_back(action);
        }
    }
    // Erasing waits until the loop is over, so the indexes above stay valid.
    for (const auto& done : actionsToRemove) {
        if (auto it = std::find(actions.begin(), actions.end(), done); it != actions.end())
            actions.erase(it);
    }
    actionsToRemove.clear();
}

}  // namespace game
