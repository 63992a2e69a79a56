/*
 * Asks one replaceable lookup function for each text and falls back to the caller's English one.
 */
#include "game/Services/ServicesText.h"

#include <utility>

namespace game {

namespace {
// Built on first use, so a call during static initialisation also finds it ready.
ServicesText::Lookup& Current() {
    static ServicesText::Lookup lookup;
    return lookup;
}
}  // namespace

void ServicesText::SetLookup(Lookup lookup) {
    Current() = std::move(lookup);
}

std::string ServicesText::Get(const std::string& key, const std::string& english) {
    const Lookup& lookup = Current();
    if (!lookup)
        return english;
    std::string text = lookup(key);
    return text.empty() ? english : text;
}

}  // namespace game
