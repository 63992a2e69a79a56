#include "game/Localization/LocalizeGroup.h"

namespace game {

void LocalizeGroup::Apply(const Localization& localization) const {
    for (const LocalizeText& entry : localizeTexts) {
        if (entry.textComponent)
            entry.textComponent(localization.GetString(entry.localizationKey));
    }
}

}  // namespace game
