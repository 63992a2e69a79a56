/*
 * Looks up each entry's key and hands the text to its setter, skipping entries without one.
 */
#include "game/Localization/LocalizeGroup.h"

namespace game {

void LocalizeGroup::Apply(const Localization& localization) const {
    for (const LocalizeText& entry : localizeTexts) {
        if (entry.textComponent)
            entry.textComponent(localization.GetString(entry.localizationKey));
    }
}

}  // namespace game

#include "engine/UI/Text.h"

namespace game {

LocalizeText LocalizeText::For(ds::Text& label, std::string key) {
    // The setter keeps this raw pointer, so the label must outlive the entry.
    ds::Text* target = &label;
    return {[target](const std::string& text) { target->text = text; }, std::move(key)};
}

}  // namespace game
