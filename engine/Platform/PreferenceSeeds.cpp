/*
 * Turns KEY=VALUE entries into typed preferences and writes them to a store. Parse splits each
 * entry and passes the value to ReadValue, which accepts only what the store can hold. Apply
 * writes the seeds in order, so the last of two with the same key wins. Parse does not touch the
 * store, so a malformed entry can be refused before anything is written.
 */
#include "engine/Platform/PreferenceSeeds.h"

#include "engine/Platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace ds {

namespace {

// The seed's value, or nothing with the reason in `why`.
std::optional<std::variant<int, std::string>> ReadValue(const std::string& text, std::string& why) {
    // With exceptions off, bad JSON comes back as a discarded value; an empty text counts as bad.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        why = "is not JSON (strings need quotes: name='\"Ann\"')";
        return std::nullopt;
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string())
        return value.get<std::string>();
    // True for signed and unsigned values alike, so each is compared in its own type: 2147483648
    // is one above the int maximum and is refused.
    if (value.is_number_integer()) {
        // Unsigned values above the signed range read as negative through get<long long>.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <=
                                    static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                    value.get<long long>() <= std::numeric_limits<int>::max();
        if (fits)
            return static_cast<int>(value.get<long long>());
        why = "is outside the range of a stored whole number";
        return std::nullopt;
    }
    // A number with a fraction or an exponent, such as 1.5 or 1e3, is parsed as floating point and
    // ends up here.
    why = value.is_number() ? "is not a whole number (the store keeps integers and strings)"
                            : "must be a number, a string, true or false";
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<PreferenceSeeds::Seed>> PreferenceSeeds::Parse(
    const std::vector<std::string>& entries, std::string& error) {
    std::vector<Seed> seeds;
    for (const std::string& entry : entries) {
        // The first '=' splits the entry, so a value may hold more of them: a="x=y" gives the key
        // a.
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set-pref wants KEY=VALUE, got '" + entry + "'";
            return std::nullopt;
        }
        std::string why;
        auto value = ReadValue(entry.substr(eq + 1), why);
        if (!value) {
            error = "--set-pref " + entry.substr(0, eq) + ": the value " + why;
            return std::nullopt;
        }
        seeds.push_back({entry.substr(0, eq), std::move(*value)});
    }
    return seeds;
}

void PreferenceSeeds::Apply(PreferenceStore& store, const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        if (const int* number = std::get_if<int>(&seed.value))
            store.SetInt(seed.key, *number);
        else
            store.SetString(seed.key, std::get<std::string>(seed.value));
    }
}

}  // namespace ds
