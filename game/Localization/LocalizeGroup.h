#pragma once

#include "engine/Core/Component.h"
#include "game/Localization/Localization.h"

#include <functional>
#include <string>
#include <vector>

namespace ds {
class Text;
}

namespace game {

// One label of a LocalizeGroup: how to set its text, and the key to show.
struct LocalizeText {
    std::function<void(const std::string&)> textComponent;
    std::string localizationKey;

    // An entry that fills a text widget.
    static LocalizeText For(ds::Text& label, std::string key);
};

// Fills a group of labels from their keys when the group starts.
class LocalizeGroup : public ds::Component {
public:
    std::vector<LocalizeText> localizeTexts;
    // Gives every entry's label the text of its key, in order.
    void Apply(const Localization& localization) const;

protected:
    void Start() override { Apply(Localization::Instance()); }
};

}  // namespace game
