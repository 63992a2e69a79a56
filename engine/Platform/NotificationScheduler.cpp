/*
 * Holds notification channels and pending notifications in memory and mirrors them to a JSON file.
 * The constructor loads the file; the methods that change a list then call Save, which writes the
 * whole state again. The pending list stays sorted by fire time, so Poll can take the due entries
 * as one run from the front. A channel has to be registered before Schedule accepts a notification
 * for it. No lock is taken, so calls must not overlap between threads.
 */
#include "engine/Platform/NotificationScheduler.h"

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace ds {

namespace {

using Clock = std::chrono::system_clock;

// The cast drops the part below a millisecond: 1500.7 ms becomes 1500.
std::int64_t ToMillis(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

Clock::time_point FromMillis(std::int64_t millis) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(millis)));
}

// A stable sort keeps notifications with the same fire time in the order they were scheduled.
void SortByFireTime(std::vector<ScheduledNotification>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
}

}  // namespace

NotificationScheduler::NotificationScheduler(std::filesystem::path path) : file(std::move(path)) {
    Load();
}

NotificationScheduler& NotificationScheduler::Instance() {
    static NotificationScheduler scheduler(DataFolder::Path() / "notifications.json");
    return scheduler;
}

void NotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const auto& c) { return c.id == channel.id; });
    // Replacing in place keeps the channel's position, and pending notifications refer to it by
    // id, so they stay attached.
    if (it != channels.end()) {
        *it = channel;
    } else {
        channels.push_back(channel);
    }
    Save();
}

bool NotificationScheduler::Schedule(const ScheduledNotification& notification) {
    bool known = std::any_of(channels.begin(), channels.end(),
                             [&](const auto& c) { return c.id == notification.channelId; });
    if (!known) {
        Log::Warning("Notification {} not scheduled: channel '{}' is not registered",
                     notification.id, notification.channelId);
        return false;
    }
    // Dropping the earlier entry first makes a second Schedule with the same id a replacement, so
    // it is not delivered twice.
    std::erase_if(pending, [&](const auto& n) { return n.id == notification.id; });
    pending.push_back(notification);
    // The file keeps milliseconds; keep the same precision in memory so a reload matches.
    pending.back().fireTime = FromMillis(ToMillis(notification.fireTime));
    SortByFireTime(pending);
    // False here means that the file was not written; the notification is still pending in memory.
    return Save();
}

bool NotificationScheduler::Cancel(int id) {
    bool removed = std::erase_if(pending, [id](const auto& n) { return n.id == id; }) > 0;
    if (removed)
        Save();
    return removed;
}

void NotificationScheduler::CancelAll() {
    pending.clear();
    Save();
}

int NotificationScheduler::Poll(Clock::time_point now) {
    // Finds the first entry later than now, which ends the due run because the list is sorted. An
    // entry exactly at now is due: with fire times 10, 20 and 30 and now at 20, this points at 30
    // and two are delivered.
    auto due = std::find_if(pending.begin(), pending.end(),
                            [now](const auto& n) { return n.fireTime > now; });
    // Leaving before Save keeps the call in each frame free of file writes while nothing is due.
    if (due == pending.begin())
        return 0;
    // The due entries are copied out because a handler may call Schedule or Cancel, which would
    // change the pending list during the loop.
    std::vector<ScheduledNotification> delivered(pending.begin(), due);
    pending.erase(pending.begin(), due);
    Save();
    for (const ScheduledNotification& notification : delivered) {
        Log::Info("Notification {} [{}]: {} - {}", notification.id, notification.channelId,
                  notification.title, notification.text);
        OnNotificationDelivered.Invoke(notification);
    }
    return static_cast<int>(delivered.size());
}

std::optional<ScheduledNotification> NotificationScheduler::Find(int id) const {
    auto it =
        std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.id == id; });
    if (it == pending.end())
        return std::nullopt;
    return *it;
}

void NotificationScheduler::Load() {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    // at() throws on a missing key and get() on a wrong type, both as json::exception, so one bad
    // entry discards the whole file.
    try {
        nlohmann::json root = nlohmann::json::parse(in);
        for (const auto& c : root.at("channels")) {
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(),
                                c.at("importance").get<int>()});
        }
        for (const auto& n : root.at("notifications")) {
            pending.push_back({n.at("id").get<int>(), n.at("channel").get<std::string>(),
                               n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                               FromMillis(n.at("fireTime").get<std::int64_t>())});
        }
        // The order in the file is not relied on, since Poll needs the list sorted.
        SortByFireTime(pending);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Notifications: {} is unreadable ({}); starting with none", file.string(),
                   error.what());
        // Entries before the bad one are already in the lists, so both are emptied.
        channels.clear();
        pending.clear();
    }
}

bool NotificationScheduler::Save() const {
    nlohmann::ordered_json root;
    root["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels) {
        root["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"description", c.description},
                                    {"importance", c.importance}});
    }
    root["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : pending) {
        root["notifications"].push_back({{"id", n.id},
                                         {"channel", n.channelId},
                                         {"title", n.title},
                                         {"text", n.text},
                                         {"fireTime", ToMillis(n.fireTime)}});
    }
    std::error_code error;
    // A failure here is not tested by itself; it shows when the temporary file cannot be opened.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The replace handler turns invalid UTF-8 into the replacement character, where the
        // default would throw.
        out << root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        // Buffered bytes may reach the disk only at close, so the stream is tested after it; a
        // full disk can first show here.
        out.close();
        if (!out) {
            Log::Error("Notifications: could not write {}", temporary.string());
            // A full disk leaves a cut temporary file behind; it must not take space for good.
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The old file stays whole until this point, so a failed write above costs none of its
    // content.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("Notifications: could not replace {}: {}", file.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace ds
