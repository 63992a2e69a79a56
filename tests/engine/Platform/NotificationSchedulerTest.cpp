/*
 * Checks that NotificationScheduler keeps channels and pending notifications in a JSON file and
 * delivers them when they fall due. A second scheduler built on the same file stands for a restart
 * of the program. Time is handed to Poll as an argument, so no test waits for the clock. A channel
 * has to be registered before a notification naming it can be scheduled; Poll then delivers
 * through OnNotificationDelivered and removes what it delivered.
 */
#include "engine/Platform/NotificationScheduler.h"

#include "tests/engine/Platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ds {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// This is 20445.5 days after the epoch, hence noon in UTC.
const Clock::time_point kNoon = Clock::time_point(1'766'491'200'000ms);  // a fixed day, 12:00

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and no
// file.
class NotificationSchedulerTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.path / "notifications.json"; }

    static NotificationChannel Channel() {
        return {"default_channel", "Default Channel", "General notifications", 3};
    }
    static ScheduledNotification Note(int id, Clock::time_point when, std::string title = "Paint") {
        return {id, "default_channel", std::move(title), "Your canvas is waiting", when};
    }

    test::TempFolder folder;
};

TEST_F(NotificationSchedulerTest, ScheduleSurvivesAReload) {
    {
        NotificationScheduler scheduler(File());
        scheduler.RegisterChannel(Channel());
        // A negative id is as valid as any other, and the odd 123 ms shows that fire times are
        // stored to the millisecond.
        ASSERT_TRUE(scheduler.Schedule(Note(-1, kNoon + 24h + 123ms, "Daily")));
        ASSERT_TRUE(scheduler.Schedule(Note(5, kNoon + 1h)));
    }
    NotificationScheduler reloaded(File());
    ASSERT_EQ(reloaded.Channels().size(), 1u);
    EXPECT_EQ(reloaded.Channels()[0].name, "Default Channel");
    EXPECT_EQ(reloaded.Channels()[0].importance, 3);
    ASSERT_EQ(reloaded.Pending().size(), 2u);
    EXPECT_EQ(reloaded.Pending()[0].id, 5);  // earliest first
    auto daily = reloaded.Find(-1);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->title, "Daily");
    EXPECT_EQ(daily->text, "Your canvas is waiting");
    EXPECT_EQ(daily->channelId, "default_channel");
    EXPECT_EQ(daily->fireTime, kNoon + 24h + 123ms);
    // No temporary file may be left beside the real one after saving.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "notifications.json.tmp"));
}

TEST_F(NotificationSchedulerTest, DueNotificationsFireOnceInOrder) {
    NotificationScheduler scheduler(File());
    scheduler.RegisterChannel(Channel());
    scheduler.Schedule(Note(1, kNoon + 2h, "second"));
    scheduler.Schedule(Note(2, kNoon + 1h, "first"));
    scheduler.Schedule(Note(3, kNoon + 5h, "later"));
    std::vector<std::string> shown;
    auto subscription = scheduler.OnNotificationDelivered.Subscribe(
        [&](const ScheduledNotification& n) { shown.push_back(n.title); });

    // One minute before the earliest fire time nothing is due.
    EXPECT_EQ(scheduler.Poll(kNoon + 59min), 0);
    // The note at exactly 2h counts as due, and the one at 1h is delivered late instead of being
    // dropped. They come out by fire time, although "second" was scheduled first.
    EXPECT_EQ(scheduler.Poll(kNoon + 2h), 2);
    EXPECT_EQ(scheduler.Poll(kNoon + 3h), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));

    // Delivered ones are gone from the file too: a restart does not show them again.
    NotificationScheduler restarted(File());
    std::vector<std::string> shownAfterRestart;
    auto again = restarted.OnNotificationDelivered.Subscribe(
        [&](const ScheduledNotification& n) { shownAfterRestart.push_back(n.title); });
    // Of the three notes only the one at 5h is still in the file.
    EXPECT_EQ(restarted.Poll(kNoon + 10h), 1);
    EXPECT_EQ(shownAfterRestart, (std::vector<std::string>{"later"}));
}

TEST_F(NotificationSchedulerTest, CancelsByIdAndAllAndReplacesBySameId) {
    NotificationScheduler scheduler(File());
    scheduler.RegisterChannel(Channel());
    scheduler.Schedule(Note(-1, kNoon + 1h, "old"));
    scheduler.Schedule(Note(-1, kNoon + 2h, "new"));  // same id replaces
    scheduler.Schedule(Note(7, kNoon + 3h));
    scheduler.Schedule(Note(8, kNoon + 4h));
    ASSERT_EQ(scheduler.Pending().size(), 3u);
    EXPECT_EQ(scheduler.Find(-1)->title, "new");

    EXPECT_TRUE(scheduler.Cancel(7));
    // Cancel reports whether there was something to remove, so repeating it gives false.
    EXPECT_FALSE(scheduler.Cancel(7));
    EXPECT_FALSE(scheduler.Find(7));
    // Three were pending and one was cancelled. The first scheduler is still alive here, so the
    // change must reach the file at once and not in its destructor.
    EXPECT_EQ(NotificationScheduler(File()).Pending().size(), 2u);

    scheduler.CancelAll();
    EXPECT_TRUE(scheduler.Pending().empty());
    EXPECT_EQ(scheduler.Poll(kNoon + 100h), 0);
    EXPECT_TRUE(NotificationScheduler(File()).Pending().empty());
}

TEST_F(NotificationSchedulerTest, RefusesUnknownChannelsAndSurvivesABrokenFile) {
    {
        NotificationScheduler scheduler(File());
        // The channel is refused because this scheduler has never had it registered, not because
        // of the time.
        EXPECT_FALSE(scheduler.Schedule(Note(1, kNoon)));
        EXPECT_TRUE(scheduler.Pending().empty());
    }
    // The three contents fail at different depths: text that does not parse, a number where a list
    // belongs, and a list holding an entry with a wrong id.
    for (const char* content : {"{not json", R"({"channels": 3})",
                                R"({"channels": [], "notifications": [{"id": "x"}]})"}) {
        SCOPED_TRACE(content);
        // The temporary stream is closed by the end of this statement, before the scheduler opens
        // the file.
        std::ofstream(File(), std::ios::trunc) << content;
        NotificationScheduler scheduler(File());
        EXPECT_TRUE(scheduler.Pending().empty());
        EXPECT_TRUE(scheduler.Channels().empty());
        scheduler.RegisterChannel(Channel());
        EXPECT_TRUE(scheduler.Schedule(Note(1, kNoon)));
        // A broken file counts as an empty schedule, and the next save replaces it with one that
        // loads again.
        EXPECT_EQ(NotificationScheduler(File()).Pending().size(), 1u);
    }
}

}  // namespace
}  // namespace ds
