#pragma once

#include "engine/Core/EngineSystem.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ds {

class Component;
class GameObject;
class Tween;

// Advances every live tween once a frame, after Update and the routines, each on its own clock
// (game or real time). A tween created during a frame first moves on the next frame, so it
// reaches its end exactly `duration` seconds after it was made.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    // The running engine's tween system, added to the engine on first use.
    static TweenSystem& Get();
    // The current tween system, or null.
    static TweenSystem* Find();

    void BeginFrame() override;
    void AfterUpdate() override;

    // Starts driving a tween from the next frame on.
    void Add(std::shared_ptr<Tween> tween);
    // Tweens that are playing, paused or waiting to start; members of sequences not counted.
    std::size_t ActiveCount() const;
    // Kills every tween (completing it first when asked); returns how many.
    std::size_t KillAll(bool complete = false);
    // Kills the tweens linked to `target` (transform tweens link to their object).
    std::size_t KillTweensOf(const GameObject& target, bool complete = false);
    std::size_t KillTweensOf(const Component& target, bool complete = false);

private:
    std::size_t KillMatching(const void* target, bool complete);

    std::vector<std::shared_ptr<Tween>> running;
    std::vector<std::shared_ptr<Tween>> pending;  // made since the last frame began
};

}  // namespace ds
