#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"

#include <chrono>
#include <string>

namespace ds {
class NotificationScheduler;
}

namespace game {

// The game's local notifications on the system scheduler: one channel, and a daily hook that
// the start-up scene calls and that runs again whenever the app regains focus. The game
// defines no daily notification, so the hook schedules nothing.
class NotificationManager : public ds::Component {
public:
    static inline const std::string DefaultChannelId = "default_channel";
    static constexpr int DailyNotificationId = -1;

    // The live manager; on first use creates the surviving object "NotificationManager".
    static NotificationManager& Instance();
    static bool Exists() { return instance != nullptr; }

    // The scheduler used (the system's unless a test sets one before the object starts).
    ds::NotificationScheduler* scheduler = nullptr;

    void Setup();
    // The daily hook: completes at once without effect.
    void ScheduleDailyNotification() {}
    // Replaces the daily notification with one at `date`; false when scheduling failed.
    bool ScheduleDailyNotification(std::chrono::system_clock::time_point date,
                                   const std::string& title, const std::string& message);
    // Yields true after about a millisecond.
    ds::AsyncResult<bool> RequestAuthorization();
    bool DidRequestAuthorization() const { return true; }
    void CancelAllNotifications();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ds::NotificationScheduler& Scheduler();
    void RegisterChannel();

    static inline NotificationManager* instance = nullptr;
    ds::Subscription focusSubscription;
};

}  // namespace game
