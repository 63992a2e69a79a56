#pragma once

#include "engine/Core/Event.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ds {

// A category of notifications, as phone schedulers group them.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 1 (min) to 4 (high); 3 is the default importance.
    int importance = 3;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
};

// The desktop form of the system notification scheduler: channels and scheduled
// notifications are kept in a JSON file (written through a temporary name), and a due
// notification is delivered once by Poll, which the frame loop calls while the game runs.
class NotificationScheduler {
public:
    // Loads what `file` holds; a missing file is an empty schedule, an unreadable one is
    // logged and treated as empty.
    explicit NotificationScheduler(std::filesystem::path file);
    NotificationScheduler(const NotificationScheduler&) = delete;
    NotificationScheduler& operator=(const NotificationScheduler&) = delete;

    // The process-wide scheduler on DataFolder::Path() / "notifications.json".
    static NotificationScheduler& Instance();

    // Adds or replaces the channel with this id.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules or replaces the notification with this id; false (logged) when its channel is
    // not registered.
    bool Schedule(const ScheduledNotification& notification);
    // True when a notification with that id was pending.
    bool Cancel(int id);
    void CancelAll();

    // Delivers every notification due at `now`, earliest first: each is removed (and the
    // file saved) before it is logged and raised, so it is delivered once. Returns how many.
    int Poll(std::chrono::system_clock::time_point now);

    const std::vector<NotificationChannel>& Channels() const { return channels; }
    // Pending notifications, earliest first.
    const std::vector<ScheduledNotification>& Pending() const { return pending; }
    std::optional<ScheduledNotification> Find(int id) const;

    // Raised on the main thread for each delivered notification (the game shows a toast).
    Event<const ScheduledNotification&> OnNotificationDelivered;

private:
    void Load();
    bool Save() const;

    std::filesystem::path file;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
};

}  // namespace ds
