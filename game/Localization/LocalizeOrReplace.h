#pragma once

#include "game/Localization/Localization.h"

#include <cstddef>
#include <string>

namespace game {

// What a label shows: the text, and whether it is the replacement (shown larger and bold).
struct LocalizedLabel {
    std::string text;
    bool replaced = false;
};

// Fills a label from a key, or with a fixed replacement when the localized text is too long for
// it. The label widget calls Resolve when it starts and applies the result.
class LocalizeOrReplace {
public:
    // How much larger, in points, the replacement text is set.
    static constexpr float kReplacementFontSizeIncrease = 20.0f;

    std::string localizationKey;
    // The longest localized text, in characters, that may be shown.
    std::size_t maxTextLength = 0;
    std::string replacementText;

    LocalizedLabel Resolve(const Localization& localization) const;

    // The number of characters (code points) of a UTF-8 text.
    static std::size_t CharacterCount(const std::string& utf8);
};

}  // namespace game
