#pragma once

#include <functional>
#include <string>

namespace game {

// The visible texts of the local services (consent, age gate, rate-us, ad screens), by string
// table key. The game plugs its string tables in at start; until then each text is its English
// fallback, so the services also work on their own.
class ServicesText {
public:
    // Answers a key with its text, or with an empty text when the tables have none.
    using Lookup = std::function<std::string(const std::string& key)>;

    static void SetLookup(Lookup lookup);
    static std::string Get(const std::string& key, const std::string& english);
};

}  // namespace game
