#pragma once

#include "engine/Platform/SystemInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// Reads a built-in string table by asset name ("Localization/en"); nullopt when it is missing.
using LocalizationTableLoader =
    std::function<std::optional<nlohmann::json>(const std::string& assetName)>;

// Every visible text of the game, looked up by dotted key in the selected language's table,
// then in the English table.
class Localization {
public:
    using StringTable = std::unordered_map<std::string, std::string>;

    static constexpr const char* kDefaultLanguage = "en";

    // The process-wide instance: created on first use from the device's language and the
    // built-in assets.
    static Localization& Instance();

    // Chooses the language for a system locale and loads its tables through loader.
    Localization(const ds::SystemLocale& systemLocale, LocalizationTableLoader loader);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The text for key in the current language, English when the language lacks it, and
    // "<key>" when no table has it. Backslash-n sequences in a found text become line breaks.
    std::string GetString(const std::string& key) const;

    const std::string& CurrentLanguageId() const { return currentLanguage; }
    // Switches language and reloads both tables; texts on screen keep their wording until
    // looked up again.
    void SetCurrentLanguageId(const std::string& languageId);

    // Rebuilds the English and the current language's maps from their tables.
    void LoadLocalizationDataForLanguage();

    // The language id for the device's system language.
    static std::string GetSelectedLanguageIdentifier();
    // The language id for a system locale: one of SupportedLanguages(), "en" for anything else.
    static std::string LanguageIdForLocale(const ds::SystemLocale& locale);
    static const std::vector<std::string>& SupportedLanguages();
    // The supported id after current, wrapping; the first id when current is not supported.
    static std::string NextLanguageId(const std::string& current);
    // The asset name of a language's table: "Localization/" + id.
    static std::string TableAssetName(const std::string& languageId);
    // The members of a parsed table as texts; empty when it is not an object.
    static StringTable ReadTable(const nlohmann::json& table);
    // Replaces every two-character sequence backslash-n with a line break.
    static std::string ExpandLineBreaks(std::string text);

private:
    // Loads a table into target; false (and an error line) when it is missing or empty.
    bool LoadTable(const std::optional<nlohmann::json>& table, const std::string& languageId,
                   StringTable& target) const;

    LocalizationTableLoader loader;
    std::string currentLanguage;
    StringTable defaultStrings;
    StringTable languageStrings;
};

}  // namespace game
