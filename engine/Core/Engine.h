#pragma once

#include "engine/Core/Clock.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/EngineSystem.h"
#include "engine/Core/Event.h"
#include "engine/Core/RoutineScheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ds {

class Component;
class GameObject;
class Scene;

// The frame loop and the owner of the scenes, the component registry and the routines.
// Frame order: input, fixed steps (FixedUpdate then physics), Update, routines, AfterUpdate
// (tweens), LateUpdate, render, end-of-frame routines, deferred destruction and scene loads.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Instance();
    static bool Exists();

    // Runs one frame with the real time that passed on the clock since the previous frame.
    void RunFrame();
    // Runs one frame of exactly `unscaledDelta` seconds (the test loop's entry).
    void RunFrame(double unscaledDelta);

    // The clocks and the fixed-step remainder between frames. A replay restores the state its
    // recording began with, so every frame runs the same fixed steps with the same times.
    struct ClockState {
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double fixedAccumulator = 0.0;
        long long frameCount = 0;
    };
    ClockState SaveClock() const;
    void RestoreClock(const ClockState& clock);

    // Systems are owned by the engine and run in the order added.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }

    Scene& ActiveScene() { return *activeScene; }
    // Objects moved here with DontDestroyOnLoad survive scene loads.
    Scene& PersistentScene() { return *persistentScene; }
    RoutineScheduler& Routines() { return routines; }
    // The enabled cameras, renderers, projectors and canvases of this engine's scenes.
    ComponentRegistry& Components() { return components; }
    // Starts a routine that belongs to no component (it ends only by finishing or Stop).
    RoutineHandle StartRoutine(Routine routine) {
        return routines.Start(std::move(routine), nullptr);
    }
    Clock& clock() { return *frameClock; }

    // Scenes registered by name with a builder that creates their objects.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return sceneBuilders.contains(name); }
    // Replaces the active scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Loads a scene right away; for start-up, outside a frame.
    void LoadSceneNow(const std::string& name);
    void DontDestroyOnLoad(GameObject& object);
    Event<const std::string&> OnSceneLoaded;

    // While a scope lives, new objects wait to wake until the outermost scope ends, so that
    // templates and scene builders wire references before Awake.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine;
    };

    // Bookkeeping called by GameObject and Component.
    void NoteCreated(GameObject& object);
    bool IsAwaitingWake(const GameObject& object) const;
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    std::size_t LiveComponentCount() const { return liveComponents.size(); }

private:
    void RunStarts();
    void ForEachLive(void (*call)(Component&));
    void ProcessDestroyed();
    void ApplySceneLoad();
    void WakePending();

    std::unique_ptr<Clock> frameClock;
    std::optional<double> lastClockTime;
    double fixedAccumulator = 0.0;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    // Outlives the scenes, whose components leave it as they are disabled.
    ComponentRegistry components;
    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> activeScene;
    RoutineScheduler routines;
    std::vector<Component*> liveComponents;
    std::vector<Component*> unstarted;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::map<std::string, std::function<void()>> sceneBuilders;
    std::optional<std::string> pendingScene;
    int constructionDepth = 0;
    std::vector<GameObject*> awaitingWake;
};

}  // namespace ds
