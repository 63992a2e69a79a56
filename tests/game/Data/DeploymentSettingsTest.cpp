/*
 * Checks how deployment settings are read from JSON text or a file, and that the current settings
 * reach the code that uses them. Parse and Load return a value that tests as false on failure,
 * with the reason in error, while unknown keys only add to warnings. The current settings are
 * global, so the fixture resets them after each test.
 */
#include "game/Data/DeploymentSettings.h"

#include "game/Data/Constants.h"
#include "game/Data/SheetEndpoint.h"
#include "tests/engine/Platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using game::DeploymentSettings;

namespace {

class DeploymentSettingsTest : public testing::Test {
protected:
    void TearDown() override { DeploymentSettings::SetCurrent({}); }

    // GoogleTest builds a new fixture for each test, so both start empty, but warnings is not
    // cleared between calls within a test.
    std::vector<std::string> warnings;
    std::string error;
};

TEST_F(DeploymentSettingsTest, FileValuesOverrideTheDefaultsAndReachTheGame) {
    const auto s = DeploymentSettings::Parse(R"({
        "shareLink": "https://store.test/app", "termsLink": "https://t.test",
        "sheet": {"baseAddress": "https://sheets.test", "spreadsheetId": "id", "apiKey": "k"},
        "nft": {"baseUrl": "https://nft.test", "apiKey": "secret", "timeoutSeconds": 7.5},
        "build": {"iosTesting": true}
    })",
                                             warnings, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s->shareLink, "https://store.test/app");
    EXPECT_EQ(s->termsLink, "https://t.test");
    EXPECT_EQ(s->nft.apiKey, "secret");
    EXPECT_DOUBLE_EQ(s->nft.timeoutSeconds, 7.5);
    // Where the file is silent, the built-in defaults hold.
    const DeploymentSettings defaults;
    EXPECT_EQ(s->privacyPolicyLink, defaults.privacyPolicyLink);
    EXPECT_EQ(s->deepLinkDomain, defaults.deepLinkDomain);
    EXPECT_TRUE(s->nft.gameTokenId.empty());
    // The file has a build object without this key, so a default also holds inside a section that
    // is only partly filled.
    EXPECT_TRUE(s->build.androidTesting);
    // No key is built in.
    EXPECT_TRUE(defaults.sheet.apiKey.empty() && defaults.nft.apiKey.empty());

    // Nothing is passed to the calls below; they see the file's values only through the current
    // settings.
    DeploymentSettings::SetCurrent(*s);
    EXPECT_TRUE(game::Constants::IsIOSTesting());
    EXPECT_EQ(game::SheetEndpoint::ValuesUrl("Sheet"),
              "https://sheets.test/v4/spreadsheets/id/values/Sheet?key=k&majorDimension=ROWS");
}

TEST_F(DeploymentSettingsTest, UnknownKeysWarnAtEveryDepth) {
    const auto s = DeploymentSettings::Parse(
        R"({"sharelink": "x", "nft": {"baseURL": "y"}, "build": {}, "extra": {"a": 1}})", warnings,
        error);
    ASSERT_TRUE(s) << error;
    // One each for the miscased top-level key, the miscased nested key and the unknown object. The
    // key inside 'extra' gets no warning of its own, and the empty build object is accepted.
    ASSERT_EQ(warnings.size(), 3u);
    // Joined into one text so that the order of the warnings does not matter.
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    for (const char* key : {"'sharelink'", "'nft.baseURL'", "'extra'"})
        EXPECT_NE(all.find(key), std::string::npos) << key << " in " << all;
    EXPECT_TRUE(s->shareLink.empty());
}

TEST_F(DeploymentSettingsTest, WrongTypesAndBrokenJsonAreErrorsThatNameTheKey) {
    struct Case {
        const char* json;
        const char* errorPart;
    };
    // A timeout of 0 or -1 is refused with the same message as text. An empty array is valid JSON
    // but not an object, so it fails differently from broken text. The sheet case puts a key next
    // to a wrong id, which gives the leak check below something to find.
    const Case cases[] = {
        {R"({"shareLink": 3})", "'shareLink' must be a string"},
        {R"({"nft": {"apiKey": null}})", "'nft.apiKey' must be a string"},
        {R"({"nft": {"timeoutSeconds": "20"}})", "'nft.timeoutSeconds' must be a number"},
        {R"({"nft": {"timeoutSeconds": 0}})", "'nft.timeoutSeconds' must be a number"},
        {R"({"nft": {"timeoutSeconds": -1}})", "'nft.timeoutSeconds' must be a number"},
        {R"({"build": {"androidTesting": 1}})", "'build.androidTesting' must be true or false"},
        {R"({"build": true})", "'build' must be an object"},
        {R"({"sheet": {"apiKey": "AIza-secret", "spreadsheetId": 5}})", "'sheet.spreadsheetId'"},
        {R"({"shareLink": "x",})", "malformed JSON"},
        {"", "malformed JSON"},
        {"[]", "one JSON object"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(DeploymentSettings::Parse(c.json, warnings, error)) << c.json;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << ": " << error;
        // The key's value never appears in a message.
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
}

TEST_F(DeploymentSettingsTest, LoadReadsOnlySmallRegularFiles) {
    ds::test::TempFolder folder;
    const auto file = folder.path / "settings.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << R"({"deepLinkDomain": "play.test"})";
    const auto s = DeploymentSettings::Load(file, warnings, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->deepLinkDomain, "play.test");

    // Opening the file again truncates it. One byte over the limit is enough to be refused for
    // size, before the blank content could matter.
    std::ofstream(file) << std::string(DeploymentSettings::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(DeploymentSettings::Load(file, warnings, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(DeploymentSettings::Load(folder.path, warnings, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
