/*
 * Plays a short session of analytics calls against the local services and reads the event file
 * they leave behind. Three events go through NVPAnalyticsService and one through the facade, and
 * all four must stand in one file in the order of the calls. Each line is checked for its targets,
 * name, parameters and time stamp. At the end the facade forgets the player, which must delete the
 * file.
 */
#include "game/Data/AnalyticsConstants.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "tests/game/Services/ServicesFixture.h"

#include "engine/Core/GameObject.h"

#include <cctype>

using namespace game;
using game::testing::ServicesTest;

namespace {

using NVPAnalyticsServiceTest = ServicesTest;

// "2026-12-23T12:23:00.123Z": each 'd' of the pattern a digit, the rest as written.
bool IsUtcTime(const std::string& text) {
    const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
    // Comparing the lengths first lets the loop index both strings with one counter.
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        const bool ok = pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                          : text[i] == pattern[i];
        if (!ok)
            return false;
    }
    return true;
}

TEST_F(NVPAnalyticsServiceTest, ScriptedSessionLandsInTheEventFileInOrder) {
    LocalServices& services = StartLocal();
    NVPManager& facade = ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    using N = AnalyticsParameterNames;
    using V = AnalyticsParameterValues;

    NVPAnalyticsService::LogCustomEvent(
        AnalyticsEventNames::MissionStarted,
        {{N::MissionID, 7}, {N::MissionType, GetLevelTypeValue(LevelType::Bonus)}, {N::Online, 1}});
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVClicked,
                                        {{N::MissionID, 7},
                                         {N::AdReady, 0},
                                         {N::AwardType, V::Coins},
                                         {N::AwardName, V::Coins},
                                         {N::Location, AnalyticsScreenNames::ClaimBonusMoreCoins},
                                         {N::Amount, 150}});
    // Without a parameter list the event is written with null, not with an empty object.
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::OptionalMissionStarted);
    facade.LogAppsFlyerEvent("level_achieved", {{"level", "7"}});

    // No frame is stepped before this read, so an event must be on disk by the time its log call
    // returns.
    const auto lines = game::testing::ReadJsonLines(services.EventLogFile());
    // Has to stop the test on a wrong count, because the loop below uses the line index on the
    // array of four expected entries.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(services.EventLogFile().filename(), "analytics.jsonl");
    struct Expected {
        // Held as JSON because the value is a number for custom events and text for the
        // attribution event.
        nlohmann::ordered_json targets;
        const char* name;
        const char* parameters;
    };
    const Expected expected[] = {
        {4, "missionStarted", R"({"missionID":7,"missionType":"bonus","online":1})"},
        {4, "rvClicked",
         R"({"missionID":7,"adReady":0,"awardType":"coins","awardName":"coins",)"
         R"("location":"claim_bonus_moreCoins","amount":150})"},
        {4, "optionalMissionStarted", "null"},
        {"attribution", "level_achieved", R"({"level":"7"})"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["targets"], expected[i].targets);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        // Comparing the dumped text also checks the order of the members and tells the number 7
        // from the string "7".
        EXPECT_EQ(lines[i]["parameters"].dump(), expected[i].parameters);
        ASSERT_TRUE(lines[i]["time"].is_string());
        EXPECT_TRUE(IsUtcTime(lines[i]["time"].get<std::string>())) << lines[i]["time"];
    }

    // Forgetting the player removes what was logged about them.
    facade.ForgetUser();
    EXPECT_FALSE(std::filesystem::exists(services.EventLogFile()));
}

}  // namespace
