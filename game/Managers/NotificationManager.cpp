/*
 * Keeps one notification manager alive across scenes and passes its requests to a notification
 * scheduler. The first call of Instance creates the object, Awake claims the shared pointer and
 * listens for focus, and Start registers the channel that scheduled notifications name. A second
 * copy destroys itself, and the later callbacks check the pointer so that such a copy changes
 * nothing.
 */
#include "game/Managers/NotificationManager.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/NotificationScheduler.h"
#include "game/Support/ApplicationFocus.h"

#include <exception>

namespace game {

NotificationManager& NotificationManager::Instance() {
    if (!instance) {
        auto& object = ds::GameObject::Create("NotificationManager");
        ds::Engine::Instance().DontDestroyOnLoad(object);
        // The return below relies on Awake having set `instance` by the time AddComponent returns.
        object.AddComponent<NotificationManager>();
    }
    return *instance;
}

void NotificationManager::Awake() {
    if (instance && instance != this) {
        ds::GameObject::Destroy(gameObject());
        // Leaving here keeps a duplicate from subscribing to focus changes as well.
        return;
    }
    instance = this;
    focusSubscription = ApplicationFocus::OnFocusChanged.Subscribe([this](bool hasFocus) {
        if (hasFocus)
            ScheduleDailyNotification();
    });
}

void NotificationManager::Start() {
    // Done in Start rather than Awake, so a scheduler assigned in between is the one that gets the
    // channel.
    if (instance == this)
        RegisterChannel();
}

void NotificationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live manager.
    if (instance == this)
        instance = nullptr;
}

ds::NotificationScheduler& NotificationManager::Scheduler() {
    return scheduler ? *scheduler : ds::NotificationScheduler::Instance();
}

void NotificationManager::RegisterChannel() {
    ds::NotificationChannel channel;
    channel.id = DefaultChannelId;
    channel.name = "Default Channel";
    channel.description = "General notifications";
    channel.importance = 3;
    Scheduler().RegisterChannel(channel);
}

void NotificationManager::Setup() {
    ScheduleDailyNotification();
}

bool NotificationManager::ScheduleDailyNotification(std::chrono::system_clock::time_point date,
                                                    const std::string& title,
                                                    const std::string& message) {
    try {
        // The old notification goes first, so if scheduling then fails, none is left pending under
        // this id.
        Scheduler().Cancel(DailyNotificationId);
        ds::ScheduledNotification notification;
        notification.id = DailyNotificationId;
        notification.channelId = DefaultChannelId;
        notification.title = title;
        notification.text = message;
        notification.fireTime = date;
        return Scheduler().Schedule(notification);
    } catch (const std::exception& e) {
        ds::Log::Error("Notifications: scheduling failed: {}", e.what());
        return false;
    }
}

ds::AsyncResult<bool> NotificationManager::RequestAuthorization() {
    ds::AsyncResult<bool> result;
    if (!IsActiveAndEnabled()) {
        result.Resolve(true);
        return result;
    }
    // The result is a parameter, not a capture: the routine's frame keeps its parameters, while
    // captures would die with this local lambda at return.
    auto wait = [](ds::AsyncResult<bool> r) -> ds::Routine {
        co_await ds::WaitRealSeconds(0.001);
        r.Resolve(true);
    };
    StartRoutine(wait(result));
    return result;
}

void NotificationManager::CancelAllNotifications() {
    Scheduler().CancelAll();
}

}  // namespace game
