/*
 * Checks the string tables on disk against each other and against a list of keys that must exist.
 * English is the reference: it has to contain the listed keys, and the tables found in the folder
 * must match its keys and placeholders. ReadTableFile does the reading for the direct checks and
 * also serves as the loader when the last test looks texts up through Localization.
 */
#include "game/Localization/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kTableFolder = fs::path(DRIPSWING_ASSET_DIR) / "Localization";

std::optional<json> ReadTableFile(const std::string& assetName) {
    std::ifstream file(fs::path(DRIPSWING_ASSET_DIR) / (assetName + ".json"));
    if (!file)
        return std::nullopt;
    // Exceptions are off, so malformed text gives a discarded value instead of a throw. Having a
    // value therefore only means that the file opened, and callers also check is_object.
    return json::parse(file, nullptr, false);
}

// The keys the game's screens look up, one a line.
std::vector<std::string> QuotedKeys() {
    // If the file cannot be opened the list stays empty, which the test that uses it treats as a
    // failure.
    std::ifstream file(fs::path(DRIPSWING_TEST_DATA) / "localization_keys.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty())
            keys.push_back(line);
    }
    return keys;
}

// The "{n}" placeholders of a text, sorted, so order changes between languages are allowed.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset keeps repeats, so a text that uses "{0}" twice needs a translation that does so
    // too.
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
        std::size_t close = open + 1;
        // The cast matters for text beyond ASCII, because isdigit is undefined for negative char
        // values.
        while (close < text.size() && std::isdigit(static_cast<unsigned char>(text[close]))) {
            ++close;
        }
        // At least one digit and a closing brace are required, so "{}" and "{a}" are skipped. In
        // "{{0}" the first brace fails and the search goes on from the next character, which finds
        // "{0}".
        if (close > open + 1 && close < text.size() && text[close] == '}') {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

std::vector<std::string> TableIds() {
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(kTableFolder)) {
        if (entry.path().extension() == ".json")
            ids.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so the ids are sorted to be comparable with another list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(LocalizationTablesTest, EnglishHasEveryQuotedKey) {
    const std::vector<std::string> keys = QuotedKeys();
    ASSERT_FALSE(keys.empty());
    std::optional<json> english = ReadTableFile(Localization::TableAssetName("en"));
    ASSERT_TRUE(english && english->is_object());
    for (const std::string& key : keys)
        EXPECT_TRUE(english->contains(key)) << key;
}

TEST(LocalizationTablesTest, EverySupportedLanguageAndThePortugueseBaseHaveATable) {
    std::vector<std::string> expected = Localization::SupportedLanguages();
    // "pt" cannot be chosen as a language but has a table of its own, so it is added to the
    // expected files.
    expected.push_back("pt");
    std::sort(expected.begin(), expected.end());
    // Comparing whole lists catches a stray table as well as a missing one.
    EXPECT_EQ(TableIds(), expected);
}

TEST(LocalizationTablesTest, EveryTableHasEnglishKeysWithTheSamePlaceholders) {
    const json english = *ReadTableFile(Localization::TableAssetName("en"));
    // The English table is among these ids, so its own texts are checked for being non-empty
    // strings too.
    for (const std::string& id : TableIds()) {
        SCOPED_TRACE(id);
        std::optional<json> table = ReadTableFile(Localization::TableAssetName(id));
        ASSERT_TRUE(table && table->is_object()) << "not a JSON object";
        for (const auto& [key, text] : english.items()) {
            ASSERT_TRUE(table->contains(key)) << "missing " << key;
            const json& translated = table->at(key);
            ASSERT_TRUE(translated.is_string()) << key;
            EXPECT_FALSE(translated.get<std::string>().empty()) << key;
            EXPECT_EQ(Placeholders(translated.get<std::string>()),
                      Placeholders(text.get<std::string>()))
                << key;
        }
        // The loop above finds missing keys and this one finds extra keys. Together they make the
        // two key sets equal.
        for (const auto& [key, text] : table->items()) {
            EXPECT_TRUE(english.contains(key)) << "key not in English: " << key;
        }
    }
}

TEST(LocalizationTablesTest, EachLanguageReadsItsOwnTable) {
    // One object goes through the languages in turn, so texts left over from the previous language
    // would show up as a mismatch.
    Localization localization({"en", ""}, ReadTableFile);
    const json english = *ReadTableFile(Localization::TableAssetName("en"));
    for (const std::string& id : Localization::SupportedLanguages()) {
        localization.SetCurrentLanguageId(id);
        const json own = *ReadTableFile(Localization::TableAssetName(id));
        EXPECT_EQ(localization.GetString("levelComplete.button.noThanksJustX"),
                  own.at("levelComplete.button.noThanksJustX").get<std::string>())
            << id;
    }
}

}  // namespace
}  // namespace game
