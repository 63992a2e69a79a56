/*
 * Checks when remote configuration counts as ready and how single values are read from it.
 * Readiness can come from a fetch already complete at creation, from the fetch event, from a check
 * that runs later, or from a time-out after four seconds. ScriptedServices stands behind the
 * helper, so a test decides the moment of the fetch and the values. The fixture plays the start-up
 * scene, which may be signalled more than once but must load only once. Readiness outlives a
 * single helper, so it is reset before and after each test.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Services/NVPAnalytics.h"
#include "game/Services/NullServices.h"
#include "game/Support/RemoteConfigHelper.h"
#include "tests/game/Services/ServicesFixture.h"

#include <map>

using namespace game;
using game::testing::ServicesTest;

namespace {

// Services whose fetch the test completes by hand, with fixed remote values.
class ScriptedServices : public NullServices {
public:
    bool fetchComplete = false;
    std::map<std::string, std::string> values;

    bool IsRemoteFetchComplete() override { return fetchComplete; }
    std::string GetStringValue(const std::string& key) override {
        auto it = values.find(key);
        // An unknown key gives an empty string, which the helper treats as no value and answers
        // with the caller's default.
        return it == values.end() ? std::string{} : it->second;
    }
    void CompleteFetch() {
        // The flag is set before the event, so a listener that asks whether the fetch is complete
        // already gets true.
        fetchComplete = true;
        NVPAnalytics::OnRemoteFetchCompletedEvent.Invoke(true);
    }
};

class RemoteConfigHelperTest : public ServicesTest {
protected:
    RemoteConfigHelperTest() {
        RemoteConfigHelper::ResetReadiness();
        auto backend = std::make_unique<ScriptedServices>();
        // The services belong to ServicesSdk after Install, so this pointer is for access only and
        // is taken before the move.
        sdk = backend.get();
        ServicesSdk::Install(std::move(backend));
    }
    ~RemoteConfigHelperTest() override { RemoteConfigHelper::ResetReadiness(); }

    void StartHelper() {
        ds::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigHelper>();
    }
    // What the start-up scene does: join, check, and load the first scene once.
    void JoinAsStartupScene() {
        // If readiness has already been reached, the callback runs inside this call, before
        // subscription is assigned.
        subscription = RemoteConfigHelper::JoinRemoteReady([this](bool ready) {
            EXPECT_TRUE(ready);
            ++signals;
            // Only the first signal records a load, so loadedAt keeps the time of the earliest one
            // while signals counts them all.
            if (!loaded) {
                loaded = true;
                loadedAt = ds::Time::UnscaledTime();
            }
        });
    }

    ScriptedServices* sdk = nullptr;
    ds::Subscription subscription;
    int signals = 0;
    bool loaded = false;
    double loadedAt = -1.0;
};

TEST_F(RemoteConfigHelperTest, WithoutAFetchReadinessComesAtTheFourSecondTimeOut) {
    StartHelper();
    JoinAsStartupScene();
    // 3.75 s is just short of the limit, and the next 0.25 s brings the clock to exactly 4.0.
    StepSeconds(3.75);
    EXPECT_FALSE(RemoteConfigHelper::IsRemoteReady());
    EXPECT_FALSE(loaded);
    StepSeconds(0.25);
    EXPECT_TRUE(RemoteConfigHelper::IsRemoteReady());
    EXPECT_EQ(loadedAt, 4.0);
    // Five more seconds without a signal show that the time-out fires once and the routine then
    // ends.
    StepSeconds(5.0);
    EXPECT_EQ(signals, 1);
}

TEST_F(RemoteConfigHelperTest, FetchBeforeTheStartupSceneJoinsStillLoadsIt) {
    StartHelper();
    StepSeconds(0.5);
    // The event fires at 0.5 s with nobody listening. The scene joins at 1.0 s and must be told at
    // once, or it would wait for ever.
    sdk->CompleteFetch();
    EXPECT_TRUE(RemoteConfigHelper::IsRemoteReady());
    StepSeconds(0.5);
    JoinAsStartupScene();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loadedAt, 1.0);
}

TEST_F(RemoteConfigHelperTest, FetchEventAndRoutineBothSignalTheSceneLoadsOnce) {
    StartHelper();
    JoinAsStartupScene();
    StepSeconds(1.5);
    sdk->CompleteFetch();  // the event signals now
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(loadedAt, 1.5);
    StepSeconds(0.5);  // the routine's check at 2 s signals again
    EXPECT_EQ(signals, 2);
    // This runs to 6 s, past the four-second limit, to show that the time-out adds no third
    // signal.
    StepSeconds(4.0);
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(loadedAt, 1.5);
}

TEST_F(RemoteConfigHelperTest, FetchCompleteAtWakeIsReadyAtOnce) {
    // Only the flag is set and no event is sent. As no frame is stepped either, the helper must
    // look at the flag while it is being created.
    sdk->fetchComplete = true;
    StartHelper();
    EXPECT_TRUE(RemoteConfigHelper::IsRemoteReady());
}

TEST_F(RemoteConfigHelperTest, TypedReadsFallBackToTheCallersDefault) {
    sdk->values = {{"t", "TRUE"}, {"f", " false "},       {"one", "1"},  {"zero", "0"},
                   {"two", "2"},  {"yes", "yes"},         {"n", " 42 "}, {"neg", "-3"},
                   {"x", "4x"},   {"big", "99999999999"}, {"r", "0.25"}, {"s", "blue"}};
    struct BoolCase {
        const char* key;
        bool defaultVal;
        bool expected;
    };
    // Case and surrounding spaces do not matter, and 1 and 0 count as true and false. The key two
    // is tried with both defaults, which shows that its value is refused and not read as true.
    const BoolCase bools[] = {{"t", false, true},    {"f", true, false},     {"one", false, true},
                              {"zero", true, false}, {"two", true, true},    {"two", false, false},
                              {"yes", true, true},   {"missing", true, true}};
    for (const BoolCase& c : bools)
        EXPECT_EQ(RemoteConfigHelper::GetBool(c.key, c.defaultVal), c.expected) << c.key;

    EXPECT_EQ(RemoteConfigHelper::GetInt("n", 0), 42);
    EXPECT_EQ(RemoteConfigHelper::GetInt("neg", 0), -3);
    // Text after the number spoils the whole value: 4x gives the default 5, not 4.
    EXPECT_EQ(RemoteConfigHelper::GetInt("x", 5), 5);
    // 99999999999 is above 2147483647, the largest 32-bit int, and gives the default instead of a
    // clamped or wrapped number.
    EXPECT_EQ(RemoteConfigHelper::GetInt("big", 5), 5);
    EXPECT_EQ(RemoteConfigHelper::GetInt("missing", 6), 6);
    EXPECT_EQ(RemoteConfigHelper::GetFloat("r", 1.0f), 0.25f);
    EXPECT_EQ(RemoteConfigHelper::GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(RemoteConfigHelper::GetString("s", "red"), "blue");
    EXPECT_EQ(RemoteConfigHelper::GetString("missing", "red"), "red");

    // Nothing is cached: a changed value is read at once.
    sdk->values["t"] = "false";
    EXPECT_FALSE(RemoteConfigHelper::GetBool("t", true));
}

}  // namespace
