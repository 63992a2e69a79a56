/*
 * Runs KEY=VALUE strings through PreferenceSeeds::Parse and checks both outcomes: accepted entries
 * reach a real store through Apply, and a bad entry makes Parse fail with a message about the
 * cause. Parse is not given the store, so a refused list cannot leave half of its entries written.
 */
#include "engine/Platform/PreferenceSeeds.h"

#include "engine/Platform/PreferenceStore.h"
#include "tests/engine/Platform/TempFolder.h"

#include <gtest/gtest.h>

using ds::PreferenceSeeds;

namespace {

TEST(PreferenceSeedsTest, ReadsJsonValuesIntoTheStore) {
    ds::test::TempFolder folder;
    ds::PreferenceStore store(folder.path / "prefs.sqlite");
    std::string error;
    const auto seeds = PreferenceSeeds::Parse(
        {"coins=1200", "name=\"Ann = Lee\"", "music=false", "vip=true", "low=-2147483648",
         "empty=\"\"", "currentLevel=7", "currentLevel=9"},
        error);
    ASSERT_TRUE(seeds) << error;
    PreferenceSeeds::Apply(store, *seeds);
    EXPECT_EQ(store.GetInt("coins"), 1200);
    EXPECT_EQ(store.GetString("name"), "Ann = Lee");
    // The fallback of 5 proves that false was stored as 0; a missing key would have returned 5.
    EXPECT_EQ(store.GetInt("music", 5), 0);
    EXPECT_EQ(store.GetInt("vip"), 1);
    EXPECT_EQ(store.GetInt("low"), -2147483647 - 1);
    EXPECT_TRUE(store.HasKey("empty"));
    // A key given twice ends with the last value, as two writes would.
    EXPECT_EQ(store.GetInt("currentLevel"), 9);
}

TEST(PreferenceSeedsTest, RefusesMalformedEntriesNamingThem) {
    struct Case {
        const char* entry;
        const char* errorPart;
    };
    // The range cases sit one step outside int on both sides. 18446744073709551615 is 2^64-1,
    // which would turn into -1 and pass an int check if it were first cast to a signed 64-bit
    // number.
    const Case cases[] = {
        {"coins", "KEY=VALUE"},
        {"=5", "KEY=VALUE"},
        {"name=Ann", "not JSON"},
        {"coins=", "not JSON"},
        {"coins=1.5", "whole number"},
        {"coins=2147483648", "range"},
        {"coins=-2147483649", "range"},
        {"coins=18446744073709551615", "range"},
        {"list=[1]", "a number, a string"},
        {"none=null", "a number, a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A good entry before the bad one is not returned either: nothing gets written.
        EXPECT_FALSE(PreferenceSeeds::Parse({"ok=1", c.entry}, error)) << c.entry;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.entry << ": " << error;
    }
}

}  // namespace
