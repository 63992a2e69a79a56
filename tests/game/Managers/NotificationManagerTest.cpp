/*
 * Checks how the notification manager sets up its channel, schedules and cancels the daily
 * notification, and asks for permission. Each test takes the manager singleton through Manager(),
 * which points it at a scheduler writing to a temporary folder. A frame must then pass before the
 * channel exists and before scheduling works.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/NotificationScheduler.h"
#include "engine/Testing/TestLoop.h"
#include "game/Managers/NotificationManager.h"
#include "game/Support/ApplicationFocus.h"
#include "tests/game/Services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;
using namespace std::chrono_literals;

namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() { ds::Log::SetEnabled(false); }

    // The first call creates the singleton in the loop's engine. The scheduler is set before any
    // frame runs, so the channel goes to the test's own one.
    NotificationManager& Manager() {
        NotificationManager& manager = NotificationManager::Instance();
        manager.scheduler = &scheduler;
        return manager;
    }

    // The order of these members matters. The scheduler needs the folder's path, and the loop,
    // destroyed first, takes the manager away while the scheduler it points to still exists.
    game::testing::TempFolder folder;
    ds::NotificationScheduler scheduler{folder.path / "notifications.json"};
    ds::TestLoop loop;
};

TEST_F(NotificationManagerTest, SurvivesLoadsRegistersTheChannelAndSchedulesNothingDaily) {
    EXPECT_FALSE(NotificationManager::Exists());
    NotificationManager& manager = Manager();
    EXPECT_EQ(&NotificationManager::Instance(), &manager);
    EXPECT_EQ(manager.gameObject().name(), "NotificationManager");
    EXPECT_EQ(&manager.gameObject().scene(), &loop.engine().PersistentScene());
    manager.Setup();
    loop.Step(1);

    ASSERT_EQ(scheduler.Channels().size(), 1u);
    const ds::NotificationChannel& channel = scheduler.Channels()[0];
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "General notifications");
    EXPECT_EQ(channel.importance, 3);

    // Losing and regaining focus must not schedule anything either.
    ApplicationFocus::OnApplicationFocus(false);
    ApplicationFocus::OnApplicationFocus(true);
    EXPECT_TRUE(scheduler.Pending().empty());
    EXPECT_TRUE(manager.DidRequestAuthorization());
}

TEST_F(NotificationManagerTest, TheDailyNotificationReplacesTheLastOne) {
    NotificationManager& manager = Manager();
    // Whole seconds, the precision the schedule keeps.
    const std::chrono::system_clock::time_point now =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Before the channel exists the scheduler refuses and the call ends there.
    EXPECT_FALSE(manager.ScheduleDailyNotification(now + 1h, "Paint!", "Your can is waiting"));
    loop.Step(1);

    ASSERT_TRUE(manager.ScheduleDailyNotification(now + 1h, "Paint!", "Your can is waiting"));
    // Both calls use the same id, so the second replaces the first and one entry is left, due in
    // 25 hours.
    ASSERT_TRUE(manager.ScheduleDailyNotification(now + 25h, "Again", "A new day"));
    ASSERT_EQ(scheduler.Pending().size(), 1u);
    const ds::ScheduledNotification& daily = scheduler.Pending()[0];
    EXPECT_EQ(daily.id, NotificationManager::DailyNotificationId);
    EXPECT_EQ(daily.channelId, "default_channel");
    EXPECT_EQ(daily.title, "Again");
    EXPECT_EQ(daily.text, "A new day");
    EXPECT_EQ(daily.fireTime, now + 25h);

    manager.CancelAllNotifications();
    EXPECT_TRUE(scheduler.Pending().empty());
}

TEST_F(NotificationManagerTest, AuthorizationArrivesAfterAMoment) {
    NotificationManager& manager = Manager();
    ds::AsyncResult<bool> granted = manager.RequestAuthorization();
    // The result is still open right after the call, so callers must wait for it; here one frame
    // completes it.
    EXPECT_FALSE(granted.Ready());
    loop.Step(1);
    ASSERT_TRUE(granted.Ready());
    EXPECT_TRUE(granted.Value());
}

}  // namespace
