#pragma once

#include "game/Localization/Localization.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// One label of a LocalizeGroup: how to set its text, and the key to show.
struct LocalizeText {
    std::function<void(const std::string&)> textComponent;
    std::string localizationKey;
};

// Fills a group of labels from their keys when the group starts.
class LocalizeGroup {
public:
    std::vector<LocalizeText> localizeTexts;

    // Gives every entry's label the text of its key, in order.
    void Apply(const Localization& localization) const;
};

}  // namespace game
