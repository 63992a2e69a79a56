/*
 * Runs the frame loop over the systems, live components and routines, and owns the scenes.
 * RunFrame advances the shared Time state, then walks the phases in a set order. Structural
 * changes are held back: new objects wait in awaitingWake while a construction scope is open, and
 * destroyed objects and scene loads wait for the end of the frame. Components enter and leave the
 * live lists through Register and Unregister, which their own Refresh and RunDestroy call.
 */
#include "engine/Core/Engine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"

#include <algorithm>
#include <cassert>

namespace ds {

namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : frameClock(std::move(clock)),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      activeScene(std::make_unique<Scene>("Untitled")) {
    assert(gEngine == nullptr && "one engine at a time");
    gEngine = this;
    // A new engine starts from a fresh clock and no pointer, whatever an earlier one left.
    Time::Current() = Time::State{};
    Input::Reset();
}

Engine::~Engine() {
    // Scenes go first so OnDestroy callbacks can still reach the engine.
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        for (GameObject* root : scene->RootObjects()) root->RunDestroyCallbacks();
    }
    activeScene.reset();
    persistentScene.reset();
    systems.clear();
    // Cleared last, because components reach the engine through Instance() while the scenes are
    // torn down.
    gEngine = nullptr;
}

Engine& Engine::Instance() {
    assert(gEngine && "no engine");
    return *gEngine;
}

bool Engine::Exists() {
    return gEngine != nullptr;
}

void Engine::RunFrame() {
    const double now = frameClock->Now();
    // The first frame has no earlier reading, so its delta is 0.
    const double delta = lastClockTime ? now - *lastClockTime : 0.0;
    lastClockTime = now;
    RunFrame(delta);
}

void Engine::RunFrame(double unscaledDelta) {
    Time::State& time = Time::Current();
    // A long stall counts as kMaxFrameDelta at most, which limits the catch-up steps below, and a
    // clock that went backwards counts as 0.
    const float delta = std::clamp(static_cast<float>(unscaledDelta), 0.0f, Time::kMaxFrameDelta);
    time.frameCount += 1;
    time.unscaledDeltaTime = delta;
    time.unscaledTime += delta;
    time.frameTimeScale = time.timeScale;
    time.deltaTime = delta * time.timeScale;
    time.gameTime += time.deltaTime;

    for (auto& s : systems) s->PollEvents();
    Input::BeginFrame();
    for (auto& s : systems) s->BeginFrame();
    MainThreadQueue::Instance().Drain();

    // Start has to come before the fixed steps, since ForEachLive passes over components that have
    // not started.
    RunStarts();
    fixedAccumulator += time.deltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame.
    // The small tolerance lets a sum that rounding left just under a full step still count as one.
    while (fixedAccumulator >= Time::kFixedStep - 1e-9) {
        fixedAccumulator -= Time::kFixedStep;
        time.fixedTime += Time::kFixedStep;
        time.inFixedStep = true;
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems) s->FixedStep(Time::kFixedStep);
        time.inFixedStep = false;
    }

    // Components enabled during the fixed steps get their Start here, in time for this frame's
    // Update.
    RunStarts();
    ForEachLive([](Component& c) { c.Update(); });
    routines.RunUpdatePhase();
    for (auto& s : systems) s->AfterUpdate();
    ForEachLive([](Component& c) { c.LateUpdate(); });
    for (auto& s : systems) s->Render();
    routines.RunEndOfFramePhase();
    for (auto& s : systems) s->EndFrame();

    ProcessDestroyed();
    ApplySceneLoad();
}

Engine::ClockState Engine::SaveClock() const {
    const Time::State& time = Time::Current();
    // The accumulator is saved with the times: without that remainder a restored run could take
    // its fixed steps in other frames.
    return {time.gameTime, time.unscaledTime, time.fixedTime, fixedAccumulator, time.frameCount};
}

void Engine::RestoreClock(const ClockState& clock) {
    Time::State& time = Time::Current();
    time.gameTime = clock.gameTime;
    time.unscaledTime = clock.unscaledTime;
    time.fixedTime = clock.fixedTime;
    time.frameCount = clock.frameCount;
    fixedAccumulator = clock.fixedAccumulator;
}

void Engine::RunStarts() {
    while (!unstarted.empty()) {
        std::vector<Component*> batch;
        // Start may enable more components; they land in the emptied list and the outer loop picks
        // them up. Unregister cannot reach into the batch, so isLive is checked again for each
        // entry.
        batch.swap(unstarted);
        for (Component* c : batch) {
            if (c->isLive && !c->hasStarted && !c->markedDestroyed) {
                c->hasStarted = true;
                c->Start();
            } else if (!c->hasStarted && !c->markedDestroyed && c->hasAwoken) {
                // Disabled before its first frame: it starts when next enabled.
            }
        }
    }
}

void Engine::ForEachLive(void (*call)(Component&)) {
    // Components enabled during this pass join from the next pass; none is freed mid-frame.
    const std::vector<Component*> snapshot = liveComponents;
    for (Component* c : snapshot) {
        // Checked at the moment of the call, because an earlier callback in the same pass may have
        // disabled or destroyed this component.
        if (c->isLive && c->hasStarted && !c->markedDestroyed)
            call(*c);
    }
}

void Engine::Register(Component& component) {
    liveComponents.push_back(&component);
    // A component that is enabled again after its Start is not queued, so Start runs once.
    if (!component.hasStarted)
        unstarted.push_back(&component);
}

void Engine::Unregister(Component& component) {
    std::erase(liveComponents, &component);
    std::erase(unstarted, &component);
}

void Engine::NoteCreated(GameObject& object) {
    if (constructionDepth > 0) {
        object.awaitingWake = true;
        awaitingWake.push_back(&object);
    }
}

bool Engine::IsAwaitingWake(const GameObject& object) const {
    return object.awaitingWake;
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine(e) {
    ++engine.constructionDepth;
}

Engine::ConstructionScope::~ConstructionScope() {
    // Scopes nest: an inner one takes the depth from 2 to 1 and wakes nothing, and only the
    // outermost reaches 0.
    if (--engine.constructionDepth == 0)
        engine.WakePending();
}

void Engine::WakePending() {
    std::vector<GameObject*> batch;
    batch.swap(awaitingWake);
    // All flags are cleared before the first Refresh, so an Awake that activates another object of
    // the batch can wake it at once instead of being ignored.
    for (GameObject* o : batch) o->awaitingWake = false;
    // Parents were created before their children, so they wake first.
    for (GameObject* o : batch) {
        if (o->IsDestroyed())
            continue;
        // An index with the size read each time, because Awake may add components and so
        // invalidate iterators.
        for (std::size_t i = 0; i < o->components.size(); ++i) o->components[i]->Refresh();
    }
}

void Engine::QueueDestroy(GameObject& object) {
    destroyQueue.push_back(&object);
}
void Engine::QueueDestroy(Component& component) {
    componentDestroyQueue.push_back(&component);
}

void Engine::ProcessDestroyed() {
    if (destroyQueue.empty() && componentDestroyQueue.empty())
        return;
    // Callbacks may destroy more; keep going until the queues stay empty.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<GameObject*> objects;
        // Swapped out first, so callbacks that queue more destruction do not change the vector
        // being walked.
        objects.swap(destroyQueue);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue);
        for (GameObject* o : objects) o->RunDestroyCallbacks();
        for (Component* c : comps) c->RunDestroy();
    }
    // Nothing was freed yet, so every pointer above stayed valid; now free in one sweep.
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) scene->RemoveDestroyedRoots();
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '{}' is not registered", name);
        return;
    }
    // A later request in the same frame replaces an earlier one.
    pendingScene = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    ApplySceneLoad();
}

void Engine::ApplySceneLoad() {
    if (!pendingScene)
        return;
    // Cleared before anything runs, so a LoadScene made by a callback or the builder is kept for
    // the next call.
    const std::string name = std::exchange(pendingScene, std::nullopt).value();
    for (GameObject* root : activeScene->RootObjects()) GameObject::Destroy(*root);
    // The old scene's destroy callbacks finish before the new scene takes its place.
    ProcessDestroyed();
    activeScene = std::make_unique<Scene>(name);
    {
        // The scope closes at the end of this block, so the new objects are awake before
        // OnSceneLoaded listeners run.
        ConstructionScope scope(*this);
        sceneBuilders.at(name)();
    }
    Log::Info("Scene '{}' loaded", name);
    OnSceneLoaded.Invoke(name);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Scenes own root objects, so a child can only move together with its whole tree.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (&root->scene() == persistentScene.get())
        return;
    auto owned = root->scene().DetachRoot(*root);
    if (!owned)
        return;
    GameObject& moved = persistentScene->AddRoot(std::move(owned));
    // The whole subtree now belongs to the persistent scene.
    std::vector<GameObject*> stack{&moved};
    // Each object stores its own scene pointer, so every descendant is visited, using a stack in
    // place of recursion.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->ownerScene = persistentScene.get();
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

}  // namespace ds
