/*
 * Answers questions about language, launch address and network, and hands web and mail addresses
 * to the system. Locale prefers the tag stored by OverrideLanguage and otherwise keeps the first
 * result of PreferredLocale; tags from either source go through ParseLanguageTag and so get the
 * same letter case. OpenUrl filters with IsOpenableUrl before it calls the replacement opener or
 * SDL. One mutex guards the override, the launch address and the opener.
 */
#include "engine/Platform/SystemInfo.h"

#include "engine/Core/Log.h"
#include "engine/Platform/NetworkInterfaces.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace ds {

namespace {

std::mutex gMutex;
std::optional<SystemLocale> gOverride;
std::optional<std::string> gLaunchAddress;
std::function<bool(const std::string&)> gUrlOpener;

// The lambda takes unsigned char because the C character tests are undefined for most negative
// values. Empty text passes, so callers check the length themselves.
bool AllOf(const std::string& text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The address as a log may show it: path, query and fragment can carry tokens, so only the
// scheme and host are kept.
std::string AddressForLog(const std::string& url) {
    const auto scheme = url.find("://");
    // A mailto address has no "://" and is logged as just "mailto", without the recipient.
    if (scheme == std::string::npos)
        return url.substr(0, url.find(':'));
    // The search starts after the three characters of "://", whose own slashes would otherwise end
    // the host at once.
    const auto end = url.find_first_of("/?#", scheme + 3);
    std::string shown = url.substr(0, end);
    // User information in front of the host may hold a password, so it is cut out together with
    // its '@'.
    if (const auto at = shown.find('@', scheme + 3); at != std::string::npos)
        shown.erase(scheme + 3, at + 1 - (scheme + 3));
    return shown + (end == std::string::npos ? "" : "/...");
}

bool OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open {}: {}", AddressForLog(url), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::optional<SystemLocale> SystemInfo::ParseLanguageTag(const std::string& tag) {
    // "pt_BR" splits at 2 into "pt" and "BR". Without a separator the position is npos and substr
    // takes the whole tag.
    auto separator = tag.find_first_of("-_");
    std::string language = tag.substr(0, separator);
    std::string region = separator == std::string::npos ? "" : tag.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) {
        return std::nullopt;
    }
    // The region may be missing, two letters, or three digits as in "es-419". "zh-Hant-TW" leaves
    // "Hant-TW" here and is rejected.
    bool regionOk = region.empty() || (region.size() == 2 && AllOf(region, std::isalpha)) ||
                    (region.size() == 3 && AllOf(region, std::isdigit));
    if (!regionOk)
        return std::nullopt;
    return SystemLocale{Lower(language), Upper(region)};
}

SystemLocale SystemInfo::Locale() {
    std::lock_guard lock(gMutex);
    // The override is tested first, so SDL is not asked until a call finds none.
    if (gOverride)
        return *gOverride;
    // The system's choice is read once: number formatting asks for it on every call.
    static const SystemLocale system = PreferredLocale();
    return system;
}

SystemLocale SystemInfo::PreferredLocale() {
    SystemLocale result{"en", ""};
    // SDL lists locales in order of preference and ends the list with a null language. The list is
    // one allocation, freed by the single SDL_free; a null list leaves English.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
            std::string tag = l->language;
            if (l->country != nullptr)
                tag += std::string("-") + l->country;
            if (auto parsed = ParseLanguageTag(tag)) {
                result = *parsed;
                break;
            }
        }
        SDL_free(locales);
    }
    return result;
}

void SystemInfo::OverrideLanguage(const std::string& languageTag) {
    std::lock_guard lock(gMutex);
    if (languageTag.empty()) {
        gOverride.reset();
        return;
    }
    // Parsing into a local first means an invalid tag leaves an earlier override in force.
    auto parsed = ParseLanguageTag(languageTag);
    if (!parsed) {
        Log::Warning("Ignoring language '{}': expected a tag such as de or pt-BR", languageTag);
        return;
    }
    gOverride = parsed;
}

std::optional<std::string> SystemInfo::LaunchAddress() {
    std::lock_guard lock(gMutex);
    return gLaunchAddress;
}

void SystemInfo::SetLaunchAddress(const std::string& address) {
    std::lock_guard lock(gMutex);
    if (address.empty()) {
        gLaunchAddress.reset();
    } else {
        gLaunchAddress = address;
    }
}

bool SystemInfo::IsNetworkReachable() {
    return NetworkInterfaces::AnyUsable();
}

bool SystemInfo::IsOpenableUrl(const std::string& url) {
    // Control characters and blanks have no place in an address handed to the system.
    if (std::any_of(url.begin(), url.end(),
                    [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
        return false;
    }
    std::string lower = Lower(url);
    for (const char* prefix : {"http://", "https://"}) {
        std::string p(prefix);
        if (lower.rfind(p, 0) == 0 && lower.size() > p.size())
            return true;
    }
    return lower.rfind("mailto:", 0) == 0 && lower.size() > 7;
}

bool SystemInfo::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refusing to open '{}': only http, https and mailto addresses are opened",
                     AddressForLog(url));
        return false;
    }
    // The opener is copied under the lock but called outside it: one that calls back into a
    // locking method here would otherwise block on the mutex its own thread holds.
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(gMutex);
        opener = gUrlOpener;
    }
    return opener ? opener(url) : OpenWithSdl(url);
}

void SystemInfo::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(gMutex);
    gUrlOpener = std::move(opener);
}

}  // namespace ds
