#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ds {

class PreferenceStore;

// Preferences given as KEY=VALUE with the value in JSON (a whole number, a string, true or
// false), written before the first scene so a run can start from any saved state.
class PreferenceSeeds {
public:
    struct Seed {
        std::string key;
        // The store keeps integers and strings; true and false become 1 and 0.
        std::variant<int, std::string> value;
    };

    // Reads every entry; on the first malformed one returns nothing and says why in `error`.
    static std::optional<std::vector<Seed>> Parse(const std::vector<std::string>& entries,
                                                  std::string& error);
    static void Apply(PreferenceStore& store, const std::vector<Seed>& seeds);
};

}  // namespace ds
