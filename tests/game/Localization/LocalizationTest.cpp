/*
 * Checks language choice and text lookup with tables held in memory, so the results do not depend
 * on files. Tables builds the loader that Localization calls, both when it is constructed and when
 * the language changes. GetString then tries the current language, then English, and finally shows
 * the key in angle brackets. ErrorLines must be created before the Localization it watches,
 * because missing tables are already reported during construction.
 */
#include "game/Localization/Localization.h"

#include <gtest/gtest.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

// In-memory string tables by language id; a language not in the map has no table.
LocalizationTableLoader Tables(std::map<std::string, json> tables) {
    // The map is moved into the lambda, so the loader owns its tables and can be asked again after
    // a language switch.
    return [tables = std::move(tables)](const std::string& assetName) -> std::optional<json> {
        // Cuts off the folder, so "Localization/fr" is looked up as "fr". A name shorter than the
        // prefix would make substr throw.
        auto found = tables.find(assetName.substr(std::string("Localization/").size()));
        if (found == tables.end())
            return std::nullopt;
        return found->second;
    };
}

// Captures the error lines written while it lives.
class ErrorLines {
public:
    // The old default logger is saved in the initialiser list, before the body replaces it, so
    // that the destructor can put it back. The ring buffer keeps the latest 64 lines.
    ErrorLines()
        : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
          previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        // The pattern is the bare message and the line ending is empty, so captured lines compare
        // equal to plain strings.
        logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(
            "%v", spdlog::pattern_time_type::local, ""));
        logger->set_level(spdlog::level::err);
        spdlog::set_default_logger(logger);
    }
    ~ErrorLines() { spdlog::set_default_logger(previous); }
    std::vector<std::string> Lines() const { return sink->last_formatted(); }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};

// The value of twoLines holds a backslash followed by the letter n, not a line break.
const json kEnglish = {
    {"greeting", "Hello"}, {"onlyEnglish", "English only"}, {"twoLines", "A\\nB"}};

TEST(LocalizationTest, LooksUpLanguageThenEnglishThenShowsTheKey) {
    Localization fr({"fr", "FR"}, Tables({{"en", kEnglish}, {"fr", {{"greeting", "Bonjour"}}}}));
    ASSERT_EQ(fr.CurrentLanguageId(), "fr");

    struct Case {
        const char* key;
        const char* text;
    };
    // An empty key gets no special treatment: like an unknown one it comes back in brackets, as
    // "<>".
    for (const Case& c : {Case{"greeting", "Bonjour"}, Case{"onlyEnglish", "English only"},
                          Case{"nowhere", "<nowhere>"}, Case{"", "<>"}}) {
        EXPECT_EQ(fr.GetString(c.key), c.text) << c.key;
    }
}

TEST(LocalizationTest, BackslashNBecomesALineBreakOnlyInFoundTexts) {
    Localization en({"en", "US"}, Tables({{"en", kEnglish}}));
    EXPECT_EQ(en.GetString("twoLines"), "A\nB");
    // A key that is not found is shown as it was given, with its backslash kept.
    EXPECT_EQ(en.GetString("a\\nb"), "<a\\nb>");
    // Each backslash directly before an n is replaced together with that n. Where two backslashes
    // precede the n, the first stays and the second makes the line break.
    EXPECT_EQ(Localization::ExpandLineBreaks("\\n\\\\nx\\n"), "\n\\\nx\n");
}

TEST(LocalizationTest, PortugueseFallsBackToBaseTableThenToEnglish) {
    const json portuguese = {{"greeting", "Olá"}};
    {
        ErrorLines errors;
        Localization pt({"pt", "BR"}, Tables({{"en", kEnglish}, {"pt", portuguese}}));
        EXPECT_EQ(pt.CurrentLanguageId(), "pt-BR");
        EXPECT_EQ(pt.GetString("greeting"), "Olá");
        EXPECT_EQ(pt.GetString("onlyEnglish"), "English only");
        // A missing pt-BR table is no error as long as the base table is there.
        EXPECT_TRUE(errors.Lines().empty());
    }
    {
        ErrorLines errors;
        Localization pt({"pt", "BR"}, Tables({{"en", kEnglish}}));
        EXPECT_EQ(pt.GetString("greeting"), "Hello");
        // With both Portuguese tables absent there is one line and not two, and it names the
        // chosen id rather than the base.
        ASSERT_EQ(errors.Lines().size(), 1u);
        EXPECT_EQ(errors.Lines()[0], "No localization data at assets/Localization/pt-BR");
    }
}

TEST(LocalizationTest, MissingOrEmptyTablesAreLoggedAndKeysShowAsThemselves) {
    ErrorLines errors;
    // An empty object and an array both count as no data, although the loader returned something.
    // English is reported first, then the chosen language.
    Localization de({"de", ""}, Tables({{"en", json::object()}, {"de", json::array({"x"})}}));
    EXPECT_EQ(de.GetString("greeting"), "<greeting>");
    EXPECT_EQ(errors.Lines(),
              (std::vector<std::string>{"No localization data at assets/Localization/en",
                                        "No localization data at assets/Localization/de"}));
}

TEST(LocalizationTest, MemberValuesAreTakenAsText) {
    // Numbers and booleans become their JSON spelling and null becomes empty text. Of the two
    // members named "s", the later one wins.
    const json table = json::parse(R"({"n": 5, "b": true, "z": null, "s": "x", "s": "later"})");
    Localization::StringTable strings = Localization::ReadTable(table);
    EXPECT_EQ(strings.at("n"), "5");
    EXPECT_EQ(strings.at("b"), "true");
    EXPECT_EQ(strings.at("z"), "");
    EXPECT_EQ(strings.at("s"), "later");
}

TEST(LocalizationTest, SwitchingLanguageReloadsBothTables) {
    Localization l({"en", ""}, Tables({{"en", kEnglish}, {"de", {{"greeting", "Hallo"}}}}));
    EXPECT_EQ(l.GetString("greeting"), "Hello");
    l.SetCurrentLanguageId("de");
    EXPECT_EQ(l.CurrentLanguageId(), "de");
    EXPECT_EQ(l.GetString("greeting"), "Hallo");
    EXPECT_EQ(l.GetString("onlyEnglish"), "English only");
    // Going back must replace the German text again, so nothing may stick from the earlier switch.
    l.SetCurrentLanguageId("en");
    EXPECT_EQ(l.GetString("greeting"), "Hello");
}

TEST(LocalizationTest, SystemLanguageChoosesTheLanguageId) {
    struct Case {
        ds::SystemLocale locale;
        const char* id;
    };
    // Chinese is told apart by script or region: Hans, CN and SG give zh-CN, while Hant, TW and HK
    // give zh-TW. A bare "zh" says neither and falls to English, as unsupported languages do.
    // Korean arrives as "ko" but has the id "kr". Upper case and underscores are accepted in the
    // language tag.
    const std::vector<Case> cases = {
        {{"fr", "CA"}, "fr"},
        {{"de", "AT"}, "de"},
        {{"it", ""}, "it"},
        {{"ja", "JP"}, "ja"},
        {{"ko", "KR"}, "kr"},
        {{"pt", "PT"}, "pt-BR"},
        {{"pt", ""}, "pt-BR"},
        {{"ru", "RU"}, "ru"},
        {{"sl", "SI"}, "sl"},
        {{"es", "MX"}, "es"},
        {{"tr", "TR"}, "tr"},
        {{"zh", "CN"}, "zh-CN"},
        {{"zh", "SG"}, "zh-CN"},
        {{"zh", "TW"}, "zh-TW"},
        {{"zh", "HK"}, "zh-TW"},
        {{"zh-Hans", ""}, "zh-CN"},
        {{"zh_Hant", "HK"}, "zh-TW"},
        {{"zh", ""}, "en"},
        {{"en", "GB"}, "en"},
        {{"nl", "NL"}, "en"},
        {{"", ""}, "en"},
        {{"FR", "fr"}, "fr"},
        // A --lang override may arrive as one tag.
        {{"pt-BR", ""}, "pt-BR"},
        {{"zh-TW", ""}, "zh-TW"},
        {{"kr", ""}, "kr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::LanguageIdForLocale(c.locale), c.id)
            << c.locale.language << "-" << c.locale.region;
    }
}

TEST(LocalizationTest, NextLanguageCyclesThroughSupportedIds) {
    const std::vector<std::string>& ids = Localization::SupportedLanguages();
    ASSERT_EQ(ids.size(), 13u);
    EXPECT_EQ(ids.front(), "en");
    EXPECT_EQ(Localization::NextLanguageId("en"), "zh-TW");
    EXPECT_EQ(Localization::NextLanguageId("pt-BR"), "ru");
    // The last id wraps round to the first.
    EXPECT_EQ(Localization::NextLanguageId("sl"), "en");
    // "pt" is not in the list, and an id that is not found starts again at the first.
    EXPECT_EQ(Localization::NextLanguageId("pt"), "en");
}

}  // namespace
}  // namespace game
