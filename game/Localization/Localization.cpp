/*
 * Chooses a language id from the system locale, loads that language's string table beside the
 * English one, and answers key lookups from the pair. The constructor picks the id and loads both
 * tables; switching language repeats only the loading. A lookup tries the selected table, then
 * English, then gives the key in angle brackets. Tables come in through the loader as parsed JSON
 * and are flattened to plain strings before they replace a map.
 */
#include "game/Localization/Localization.h"

#include "engine/Core/Log.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {

namespace {

// The built-in asset folder's name, as the missing-table error line shows it.
constexpr const char* kAssetFolderName = "assets";

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits "zh-Hant-TW" or "pt_BR" into its lower-cased subtags.
std::vector<std::string> Subtags(const std::string& tag) {
    // Empty pieces from doubled or trailing separators are dropped, so an empty tag gives an empty
    // list rather than one empty subtag.
    std::vector<std::string> parts;
    std::string part;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            if (!part.empty())
                parts.push_back(Lower(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // The last subtag has no separator after it, so the loop has not stored it yet.
    if (!part.empty())
        parts.push_back(Lower(part));
    return parts;
}

// Simplified or Traditional Chinese from script and region; empty when unspecified.
std::string ChineseVariant(const std::vector<std::string>& subtags) {
    // The first match in list order wins, so a script placed before a region decides: zh, hans, hk
    // gives "zh-CN".
    for (const std::string& tag : subtags) {
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "chs")
            return "zh-CN";
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo" || tag == "cht") {
            return "zh-TW";
        }
    }
    return {};
}

std::string EnglishLanguageName(const ds::SystemLocale& locale) {
    icu::UnicodeString name;
    icu::Locale(locale.language.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string utf8;
    name.toUTF8String(utf8);
    // Falls back to the raw language code when ICU has no name to give, so the log line is not
    // left blank.
    return utf8.empty() ? locale.language : utf8;
}

std::string CultureName(const ds::SystemLocale& locale) {
    return locale.region.empty() ? locale.language : locale.language + "-" + locale.region;
}

}  // namespace

Localization::Localization(const ds::SystemLocale& systemLocale, LocalizationTableLoader load)
    : loader(std::move(load)), currentLanguage(LanguageIdForLocale(systemLocale)) {
    ds::Log::Info(
        "Current locale:{} Current Application language:{} CultureInfo:{} InstalledUICulture:{}",
        currentLanguage, EnglishLanguageName(systemLocale), CultureName(systemLocale),
        CultureName(systemLocale));
    LoadLocalizationDataForLanguage();
}

const std::vector<std::string>& Localization::SupportedLanguages() {
    // The order here is the order in which NextLanguageId steps. The ids also name the table
    // assets, which is why Korean is "kr" and not the ISO code "ko".
    static const std::vector<std::string> languages = {
        "en", "zh-TW", "zh-CN", "fr", "de", "it", "ja", "kr", "pt-BR", "ru", "es", "tr", "sl"};
    return languages;
}

std::string Localization::LanguageIdForLocale(const ds::SystemLocale& locale) {
    std::vector<std::string> subtags = Subtags(locale.language);
    if (subtags.empty())
        return kDefaultLanguage;
    const std::string language = subtags.front();
    // Region subtags go after those of the language tag, so a script in the tag outranks the
    // region: "zh-Hant" with region "CN" becomes zh, hant, cn and resolves to "zh-TW".
    for (const std::string& region : Subtags(locale.region))
        subtags.push_back(region);

    if (language == "zh") {
        std::string variant = ChineseVariant(subtags);
        // Chinese with neither a known script nor a known region gets English.
        return variant.empty() ? kDefaultLanguage : variant;
    }
    // Portuguese of every region shares the Brazilian table, and "ko" maps to the id "kr". English
    // needs no entry, since a language not found here gets the default.
    static const std::unordered_map<std::string, std::string> byLanguage = {
        {"fr", "fr"},    {"de", "de"}, {"it", "it"}, {"ja", "ja"}, {"ko", "kr"}, {"kr", "kr"},
        {"pt", "pt-BR"}, {"ru", "ru"}, {"sl", "sl"}, {"es", "es"}, {"tr", "tr"}};
    auto found = byLanguage.find(language);
    return found == byLanguage.end() ? kDefaultLanguage : found->second;
}

std::string Localization::NextLanguageId(const std::string& current) {
    const std::vector<std::string>& languages = SupportedLanguages();
    auto it = std::find(languages.begin(), languages.end(), current);
    // The increment runs only when current was found, so end is not advanced. After "sl", the last
    // id, it reaches end and wraps to "en".
    if (it == languages.end() || ++it == languages.end())
        return languages.front();
    return *it;
}

std::string Localization::TableAssetName(const std::string& languageId) {
    return "Localization/" + languageId;
}

Localization::StringTable Localization::ReadTable(const nlohmann::json& table) {
    StringTable strings;
    if (!table.is_object())
        return strings;
    for (const auto& [key, value] : table.items()) {
        if (value.is_string()) {
            strings[key] = value.get<std::string>();
        } else if (value.is_null()) {
            strings[key] = "";
        } else {
            // Numbers, booleans and nested values are shown as their JSON text, so 5 becomes "5".
            strings[key] = value.dump();
        }
    }
    return strings;
}

std::string Localization::ExpandLineBreaks(std::string text) {
    std::string::size_type at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        // The two characters have become one, so the search resumes just behind the new line
        // break.
        ++at;
    }
    return text;
}

bool Localization::LoadTable(const std::optional<nlohmann::json>& table,
                             const std::string& languageId, StringTable& target) const {
    StringTable strings = table ? ReadTable(*table) : StringTable{};
    // A table without entries counts as missing. The target is left untouched on failure, so
    // callers clear it beforehand.
    if (strings.empty()) {
        ds::Log::Error("No localization data at {}/{}", kAssetFolderName,
                       TableAssetName(languageId));
        return false;
    }
    target = std::move(strings);
    return true;
}

void Localization::LoadLocalizationDataForLanguage() {
    // Cleared first because a failed LoadTable leaves its target alone; texts of the previous
    // language would otherwise stay in use.
    defaultStrings.clear();
    languageStrings.clear();
    LoadTable(loader(TableAssetName(kDefaultLanguage)), kDefaultLanguage, defaultStrings);

    if (currentLanguage == kDefaultLanguage) {
        languageStrings = defaultStrings;
        return;
    }
    std::optional<nlohmann::json> table = loader(TableAssetName(currentLanguage));
    // Only a missing table triggers the fallback; one that exists but is empty goes on to the
    // error line.
    if (!table) {
        // "pt-BR" falls back to the "pt" table when it has none of its own.
        auto dash = currentLanguage.find('-');
        if (dash != std::string::npos)
            table = loader(TableAssetName(currentLanguage.substr(0, dash)));
    }
    LoadTable(table, currentLanguage, languageStrings);
}

void Localization::SetCurrentLanguageId(const std::string& languageId) {
    // The id is not compared with SupportedLanguages. An id without a table leaves its map empty,
    // and lookups then come from English.
    currentLanguage = languageId;
    LoadLocalizationDataForLanguage();
}

std::string Localization::GetString(const std::string& key) const {
    auto found = languageStrings.find(key);
    // An entry with an empty text counts as found, so a null in the language's table shows nothing
    // instead of the English text.
    if (found == languageStrings.end()) {
        found = defaultStrings.find(key);
        if (found == defaultStrings.end())
            return "<" + key + ">";
    }
    return ExpandLineBreaks(found->second);
}

}  // namespace game
