#pragma once

#include "engine/Core/Component.h"
#include "game/Localization/Localization.h"

#include <cstddef>
#include <string>

namespace ds {
class Text;
}

namespace game {

// What a label shows: the text, and whether it is the replacement (shown larger and bold).
struct LocalizedLabel {
    std::string text;
    bool replaced = false;
};

// Fills a label from a key when it starts, or with a fixed replacement (larger and bold) when
// the localized text is too long for it.
class LocalizeOrReplace : public ds::Component {
public:
    // How much larger, in points, the replacement text is set.
    static constexpr float kReplacementFontSizeIncrease = 20.0f;

    // The label to fill; the object's own text when null.
    ds::Text* textComponent = nullptr;
    std::string localizationKey;
    // The longest localized text, in characters, that may be shown.
    std::size_t maxTextLength = 0;
    std::string replacementText;

    LocalizedLabel Resolve(const Localization& localization) const;
    // Fills a label with what Resolve gives.
    void ApplyTo(ds::Text& label, const Localization& localization) const;

    // The number of characters (code points) of a UTF-8 text.
    static std::size_t CharacterCount(const std::string& utf8);

protected:
    void Start() override;
};

}  // namespace game
