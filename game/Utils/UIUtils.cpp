/*
 * Helpers for finding the scene's root canvas, formatting prices and filling up item grids with
 * placeholders.
 */
#include "game/Utils/UIUtils.h"

#include "engine/Core/Log.h"
#include "engine/Platform/NumberFormat.h"
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cctype>

namespace game {

ds::Canvas* UIUtils::GetRootCanvas() {
    for (ds::Canvas* canvas : ds::Canvas::All()) {
        if (canvas->gameObject().parent() != nullptr)
            continue;
        std::string name = canvas->gameObject().name();
        // Lowercases a copy, leaving the object's name alone. The unsigned char parameter matters
        // because tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "ui" || name == "canvas")
            return canvas;
    }
    ds::Log::Error("UIUtils: no root canvas named UI or Canvas in the scene");
    return nullptr;
}

std::string UIUtils::FormatPrice(std::int64_t price) {
    return ds::NumberFormat::Grouped(price);
}

int UIUtils::ComingSoonCount(int childCount, int comingSoonLines) {
    const int n = std::max(childCount, 0);
    // Rounds up to whole rows of three: 4 items give (4 + 2) / 3 = 2 rows, so 2 placeholders
    // finish the row, and one extra line makes it 5.
    const int fullRows = (n + 2) / 3;
    return (fullRows * 3 - n) + 3 * std::max(comingSoonLines, 0);
}

void UIUtils::AddComingSoonItems(ds::GameObject& ItemsPanel, const ds::Template& ComingSoonTemplate,
                                 int comingSoonLines) {
    // Counted before the loop, since each placeholder added changes ChildCount.
    const int count = ComingSoonCount(static_cast<int>(ItemsPanel.ChildCount()), comingSoonLines);
    for (int i = 0; i < count; ++i)
        ds::GameObject::Instantiate(ComingSoonTemplate, &ItemsPanel, "ComingSoon");
}

}  // namespace game
