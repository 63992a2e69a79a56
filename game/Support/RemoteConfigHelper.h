#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"

#include <functional>
#include <string>

namespace game {

// Tells the start-up scene when the remote values are ready (the SDK's fetch event, or the
// time-out, whichever comes first), and reads single remote values with caller defaults.
class RemoteConfigHelper : public ds::Component {
public:
    // Seconds to wait for the SDK before declaring readiness anyway (a setting).
    float RemoteTimeOut = 4.0f;

    static bool IsRemoteReady() { return isRemoteReady; }
    // Raised with true on readiness; it can be raised twice (fetch event and routine). The
    // signal is not replayed: a late listener also checks IsRemoteReady() or uses JoinRemoteReady.
    static inline ds::Event<bool> OnRemoteReady;
    // Joins OnRemoteReady and, when readiness has already passed, also calls the listener now.
    [[nodiscard]] static ds::Subscription JoinRemoteReady(std::function<void(bool)> listener);

    // Typed reads; each asks the SDK afresh and falls back to the default with a warning.
    static bool GetBool(const std::string& key, bool defaultVal);
    static int GetInt(const std::string& key, int defaultVal);
    static float GetFloat(const std::string& key, float defaultVal);
    static std::string GetString(const std::string& key, const std::string& defaultVal);

    // Forgets readiness, as at a fresh process start (tests).
    static void ResetReadiness() { isRemoteReady = false; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnRemoteConfigReady(bool isReady);
    ds::Routine WaitForRemote(float remaining);
    static void DeclareReady();

    static inline bool isRemoteReady = false;
    ds::Subscription fetchSubscription;
    bool routineStarted = false;
};

}  // namespace game
