/*
 * Formats whole numbers with a culture's digit grouping through ICU. The culture is the one given
 * to SetCulture, or the system's when none is set. One formatter is cached together with the tag
 * it was made for, and Formatter builds another when the tag differs, so SetCulture need not touch
 * the cache.
 */
#include "engine/Platform/NumberFormat.h"

#include "engine/Core/Log.h"
#include "engine/Platform/SystemInfo.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <optional>

namespace ds {

namespace {

// Guards the culture and the cached formatter. The public methods hold it throughout, formatting
// included; the helpers expect it held and must not lock it again, as it is not recursive.
std::mutex gMutex;
std::optional<SystemLocale> gCulture;  // set by SetCulture; else the system's
std::string gFormatterCulture;         // the culture gFormatter was made for
std::unique_ptr<icu::NumberFormat> gFormatter;

// Language "pt" with region "BR" gives "pt-BR"; without a region the language stands alone.
std::string TagOf(const SystemLocale& locale) {
    return locale.region.empty() ? locale.language : locale.language + "-" + locale.region;
}

SystemLocale CurrentLocale() {
    return gCulture ? *gCulture : SystemInfo::Locale();
}

// The formatter for the current culture, made again when the culture changed.
icu::NumberFormat* Formatter() {
    SystemLocale locale = CurrentLocale();
    std::string tag = TagOf(locale);
    if (gFormatter && gFormatterCulture == tag)
        return gFormatter.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale(locale.language.c_str(),
                          locale.region.empty() ? nullptr : locale.region.c_str());
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(icuLocale, status));
    if (U_FAILURE(status) || !formatter) {
        Log::Warning("No number format for culture {} ({}); using English", tag,
                     u_errorName(status));
        status = U_ZERO_ERROR;
        formatter.reset(icu::NumberFormat::createInstance(icu::Locale::getEnglish(), status));
        if (U_FAILURE(status))
            formatter.reset();
    }
    if (formatter) {
        formatter->setGroupingUsed(true);
        formatter->setMaximumFractionDigits(0);
    }
    gFormatter = std::move(formatter);
    // The English fallback is stored under the requested tag too, so its warning is not repeated
    // on each call. If English failed as well, the null formatter makes the next call try again.
    gFormatterCulture = tag;
    return gFormatter.get();
}

}  // namespace

std::string NumberFormat::Grouped(std::int64_t value) {
    std::lock_guard lock(gMutex);
    icu::NumberFormat* formatter = Formatter();
    // Without a formatter the digits come out ungrouped.
    if (!formatter)
        return std::to_string(value);
    icu::UnicodeString text;
    formatter->format(static_cast<int64_t>(value), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

void NumberFormat::SetCulture(const std::string& languageTag) {
    std::lock_guard lock(gMutex);
    if (languageTag.empty()) {
        gCulture.reset();
        return;
    }
    auto parsed = SystemInfo::ParseLanguageTag(languageTag);
    // A tag that does not parse leaves the culture set before in force.
    if (!parsed) {
        Log::Warning("Ignoring culture '{}': expected a tag such as de or pt-BR", languageTag);
        return;
    }
    gCulture = parsed;
}

std::string NumberFormat::Culture() {
    std::lock_guard lock(gMutex);
    return TagOf(CurrentLocale());
}

}  // namespace ds
