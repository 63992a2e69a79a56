/*
 * Checks how localized strings reach labels, using a small fixed string table that each test
 * builds afresh. Resolve chooses between the looked-up text and a replacement by comparing length
 * with a bound, ApplyTo writes that choice and its styling into a text component, and Apply passes
 * the text for a list of keys to setter functions one after another.
 */
#include "engine/UI/Text.h"
#include "game/Localization/LocalizeGroup.h"
#include "game/Localization/LocalizeOrReplace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

Localization English() {
    return Localization({"en", ""}, [](const std::string&) -> std::optional<nlohmann::json> {
        // "split" stores a backslash followed by the letter n, six characters in total. Lookup
        // turns that pair into a real line break, which leaves five.
        return nlohmann::json{{"five", "Hello"}, {"cyrillic", "Привет"}, {"split", "ab\\ncd"}};
    });
}

TEST(LocalizeOrReplaceTest, ShowsTextUpToTheBoundAndTheReplacementBeyond) {
    const Localization localization = English();
    struct Case {
        const char* key;
        std::size_t max;
        const char* shown;
        bool replaced;
    };
    for (const Case& c : {
             Case{"five", 5, "Hello", false},
             Case{"five", 4, "Hi", true},
             Case{"cyrillic", 6, "Привет", false},  // characters, not bytes
             Case{"cyrillic", 5, "Hi", true},
             Case{"split", 5, "ab\ncd", false},  // the line break counts as one character
             Case{"missing", 9, "<missing>", false},
             Case{"missing", 8, "Hi", true},
         }) {
        LocalizeOrReplace label;
        label.localizationKey = c.key;
        label.maxTextLength = c.max;
        label.replacementText = "Hi";
        LocalizedLabel result = label.Resolve(localization);
        EXPECT_EQ(result.text, c.shown) << c.key << " " << c.max;
        EXPECT_EQ(result.replaced, c.replaced) << c.key << " " << c.max;
    }
}

TEST(LocalizeGroupTest, FillsEveryLabelInOrder) {
    const Localization localization = English();
    std::vector<std::string> shown;
    auto label = [&shown](const std::string& text) { shown.push_back(text); };
    LocalizeGroup group;
    // The null setter must be skipped without stopping the entries after it, so four entries give
    // three texts.
    group.localizeTexts = {
        {label, "split"}, {label, "missing"}, {nullptr, "five"}, {label, "five"}};
    group.Apply(localization);
    EXPECT_EQ(shown, (std::vector<std::string>{"ab\ncd", "<missing>", "Hello"}));
}

TEST(LocalizeOrReplaceTest, ReplacementLabelIsSetLargerAndBold) {
    const Localization localization = English();
    ds::Text label;
    label.fontSize = 40;
    LocalizeOrReplace fill;
    fill.localizationKey = "five";
    fill.maxTextLength = 3;
    fill.replacementText = std::string("Hi");
    fill.ApplyTo(label, localization);
    EXPECT_EQ(label.text, "Hi");
    // The size is scaled from the label's own value: 40 times 1.5 gives 60.
    EXPECT_FLOAT_EQ(label.fontSize, 60);
    EXPECT_TRUE(label.bold);
}

}  // namespace
}  // namespace game
