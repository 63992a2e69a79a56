#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ds {

// A language and region pair, as the device reports it ("en", "US"); region may be empty.
struct SystemLocale {
    std::string language;
    std::string region;
};

// The device's facilities that are plain queries.
class SystemInfo {
public:
    // The preferred system locale (SDL_GetPreferredLocales), unless overridden with --lang.
    static SystemLocale Locale();
    // Sets the --lang override, e.g. "de" or "pt-BR"; an empty tag clears it, an invalid
    // one is logged and ignored.
    static void OverrideLanguage(const std::string& languageTag);
    // The address the app was launched with (the command line's positional argument).
    static std::optional<std::string> LaunchAddress();
    // Sets or (with an empty address) clears the launch address.
    static void SetLaunchAddress(const std::string& address);
    // True when a non-loopback network interface is up; says nothing of a server's health.
    static bool IsNetworkReachable();
    // Opens an http, https or mailto address in the system handler (SDL_OpenURL); refuses
    // any other scheme and addresses with blanks or control characters.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Replaces the system handler (tests record what would have been opened); empty restores.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    // "pt-BR", "pt_BR" or "de" to a lower-case language and upper-case region; nullopt when
    // the tag is not of that form.
    static std::optional<SystemLocale> ParseLanguageTag(const std::string& tag);

private:
    // The first usable locale SDL reports, or English.
    static SystemLocale PreferredLocale();
};

}  // namespace ds
