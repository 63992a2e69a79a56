/*
 * Checks asset lookup and loading against a throwaway folder on disk, including names that are
 * missing or lead out of the asset root. For each test the fixture writes sample files, points the
 * global asset root at them and swaps the default logger for one that keeps its lines in memory.
 * The tests can then verify both the empty result and the logged reason. Root and logger are
 * process-wide, so both are saved first and restored at the end.
 */
#include "engine/Platform/Assets.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>

using ds::Assets;
namespace fs = std::filesystem;

namespace {

class AssetsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "assets-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        root = folder / "assets";
        Write("Localization/en.json", R"({"hello":"Hello"})");
        Write("notes.txt", "plain text");
        Write("Levels/v1.2.json", "[1,2]");
        // The explicit length of 7 keeps the bytes after the embedded zero; without it the string
        // would end at "RIFF".
        Write("sound.wav", std::string("RIFF\0\x01\xff", 7));
        Write("bad.json", "{\"unclosed\": [1, 2");
        // Lands beside the root, not in it, so the escape tests aim at a file that really exists.
        // The earlier writes must come first, because the root has to exist for ".." to resolve.
        Write("../secret.txt", "outside");
        previousRoot = Assets::Root();
        Assets::SetRoot(root);

        // Capture log lines, to check that failures say what went wrong.
        sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
        previousLogger = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("assets-test", sink));
    }
    void TearDown() override {
        spdlog::set_default_logger(previousLogger);
        Assets::SetRoot(previousRoot);
        fs::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& content) {
        const fs::path path = root / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Gives the newest captured line, or an empty string when nothing has been logged.
    std::string LastLogLine() const {
        const auto lines = sink->last_formatted(1);
        return lines.empty() ? "" : lines.back();
    }

    fs::path folder, root, previousRoot;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(AssetsTest, FindsNamesWithAndWithoutExtension) {
    // "Levels/v1.2" is the tricky case: its ".2" looks like an extension, yet the lookup still has
    // to find "v1.2.json".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Localization/en", "Localization/en.json"},
        {"Localization/en.json", "Localization/en.json"},
        {"notes", "notes.txt"},
        {"Levels/v1.2", "Levels/v1.2.json"},
        {"sound", "sound.wav"},
        {"./notes.txt", "notes.txt"},
    };
    for (const auto& [name, expected] : cases) {
        const auto found = Assets::Find(name);
        ASSERT_TRUE(found.has_value()) << name;
        // Compares the files themselves, not the spelling of their paths, so "./notes.txt" may
        // come back in either form.
        EXPECT_TRUE(fs::equivalent(*found, root / expected)) << name;
    }
}

TEST_F(AssetsTest, MissingAndEscapingNamesGiveNothingAndSaySo) {
    // The reason matters as much as the empty result: a "not found" for "../secret.txt" would mean
    // the lookup had gone outside the root. "Localization/../../secret" starts inside and climbs
    // out, and the absolute path skips the root altogether.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", "not found"},
        {"Localization", "not found"},  // a folder is not an asset
        {"Localization/de", "not found"},
        {"../secret", "refused"},
        {"../secret.txt", "refused"},
        {"Localization/../../secret", "refused"},
        {(folder / "secret.txt").string(), "refused"},
        {"", "refused"},
    };
    for (const auto& [name, reason] : cases) {
        EXPECT_FALSE(Assets::Find(name).has_value()) << name;
        EXPECT_FALSE(Assets::LoadText(name).has_value()) << name;
        const std::string line = LastLogLine();
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        // The name is searched for with its quotes, so even the empty name has something to match:
        // a pair of quotes.
        EXPECT_NE(line.find("\"" + name + "\""), std::string::npos) << line;
    }
}

TEST_F(AssetsTest, LoadsTextJsonAndBytes) {
    EXPECT_EQ(Assets::LoadText("notes"), "plain text");
    // The nested braces build an object with one key, whereas the flat {1, 2} in the next check
    // builds an array.
    EXPECT_EQ(Assets::LoadJson("Localization/en"), nlohmann::json({{"hello", "Hello"}}));
    EXPECT_EQ(Assets::LoadJson("Levels/v1.2"), nlohmann::json({1, 2}));
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 1, 0xff};
    EXPECT_EQ(Assets::LoadBytes("sound"), wav);
}

TEST_F(AssetsTest, BadJsonGivesNothingAndSaysSo) {
    EXPECT_FALSE(Assets::LoadJson("bad").has_value());
    const std::string line = LastLogLine();
    // The log must carry the name as the caller gave it, without the ".json" that the lookup
    // added.
    EXPECT_NE(line.find("\"bad\""), std::string::npos) << line;
    EXPECT_NE(line.find("not valid JSON"), std::string::npos) << line;
    // The same file still loads as text.
    EXPECT_TRUE(Assets::LoadText("bad.json").has_value());
}

}  // namespace
