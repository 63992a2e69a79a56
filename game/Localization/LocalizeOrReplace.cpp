/*
 * Measures the localized text in code points and puts the fixed replacement in its place when it
 * is over the limit.
 */
#include "game/Localization/LocalizeOrReplace.h"

#include <utility>

namespace game {

std::size_t LocalizeOrReplace::CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

LocalizedLabel LocalizeOrReplace::Resolve(const Localization& localization) const {
    std::string text = localization.GetString(localizationKey);
    // A text exactly at the limit still fits: with 10, ten characters stay and eleven are
    // replaced. The "<key>" of an unknown key is measured the same way.
    if (CharacterCount(text) <= maxTextLength)
        return {std::move(text), false};
    return {replacementText, true};
}

}  // namespace game

#include "engine/Core/GameObject.h"
#include "engine/UI/Text.h"

namespace game {

void LocalizeOrReplace::ApplyTo(ds::Text& label, const Localization& localization) const {
    LocalizedLabel shown = Resolve(localization);
    label.text = std::move(shown.text);
    if (shown.replaced) {
        // Added to the label's present size, so a second call on the same label enlarges it again.
        label.fontSize += kReplacementFontSizeIncrease;
        label.bold = true;
    }
}

void LocalizeOrReplace::Start() {
    ds::Text* label = textComponent ? textComponent : gameObject().GetComponent<ds::Text>();
    if (label)
        ApplyTo(*label, Localization::Instance());
}

}  // namespace game
