#pragma once

#include <cstdint>
#include <string>

namespace ds {

// Culture-aware number text through ICU: "1,200" in English, "1.200" in German.
class NumberFormat {
public:
    // The integer with the current culture's digit grouping, as UTF-8.
    static std::string Grouped(std::int64_t value);
    // Sets the culture by language tag ("de", "pt-BR"); empty follows SystemInfo::Locale().
    static void SetCulture(const std::string& languageTag);
    // The culture in use, as "language" or "language-REGION".
    static std::string Culture();
};

}  // namespace ds
