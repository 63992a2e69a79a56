/*
 * Owns the running tweens and advances them once a frame. Add queues a tween in `pending`,
 * BeginFrame moves it to `running`, and AfterUpdate steps it and then releases what was killed or
 * taken into a sequence. Killing only marks a tween, so it can be done from callbacks during the
 * pass.
 */
#include "engine/Tween/TweenSystem.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tween.h"

#include <algorithm>

namespace ds {

namespace {
TweenSystem* gCurrent = nullptr;

bool Dropped(const std::shared_ptr<Tween>& t) {
    return !t->IsActive() || t->IsNested();
}
}  // namespace

TweenSystem::TweenSystem() {
    gCurrent = this;
}

TweenSystem::~TweenSystem() {
    // A system made later may have taken the place; that one must stay current.
    if (gCurrent == this)
        gCurrent = nullptr;
}

TweenSystem& TweenSystem::Get() {
    if (gCurrent)
        return *gCurrent;
    // The constructor sets gCurrent, so the next call finds this system.
    return Engine::Instance().AddSystem(std::make_unique<TweenSystem>());
}

TweenSystem* TweenSystem::Find() {
    return gCurrent;
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    if (tween)
        pending.push_back(std::move(tween));
}

void TweenSystem::BeginFrame() {
    for (auto& t : pending) {
        // A tween killed or added to a sequence before its first frame never gets into `running`.
        if (!Dropped(t))
            running.push_back(std::move(t));
    }
    pending.clear();
}

void TweenSystem::AfterUpdate() {
    const double gameDelta = Time::DeltaTime();
    const double realDelta = Time::UnscaledDeltaTime();
    // Callbacks may make tweens (they wait in `pending`) or kill any; nothing is freed mid-pass.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *running[i];
        // Checked again here, as a callback earlier in this pass may have put the tween into a
        // sequence, which then drives it.
        if (!t.IsNested())
            t.Step(t.clock == TweenClock::Real ? realDelta : gameDelta);
    }
    // Erasing only after the loop keeps the indexes and the reference `t` valid while callbacks
    // run.
    std::erase_if(running, Dropped);
}

std::size_t TweenSystem::ActiveCount() const {
    const auto live = [](const std::shared_ptr<Tween>& t) { return !Dropped(t); };
    return static_cast<std::size_t>(std::count_if(running.begin(), running.end(), live) +
                                    std::count_if(pending.begin(), pending.end(), live));
}

std::size_t TweenSystem::KillMatching(const void* target, bool complete) {
    // Copies: completion callbacks may add tweens while this runs.
    std::vector<std::shared_ptr<Tween>> all = running;
    all.insert(all.end(), pending.begin(), pending.end());
    std::size_t killed = 0;
    for (auto& t : all) {
        // Tested at each turn, because completing one tween may kill another in the copy; that one
        // is then not counted. A null target matches every tween.
        if (Dropped(t) || (target && !t->IsLinkedTo(target)))
            continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenSystem::KillAll(bool complete) {
    return KillMatching(nullptr, complete);
}

std::size_t TweenSystem::KillTweensOf(const GameObject& target, bool complete) {
    return KillMatching(&target, complete);
}

std::size_t TweenSystem::KillTweensOf(const Component& target, bool complete) {
    return KillMatching(&target, complete);
}

}  // namespace ds
