#pragma once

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
    // Sets the --lang override, e.g. "de" or "pt-BR".
    static void OverrideLanguage(const std::string& languageTag);
    // The address the app was launched with (the command line's positional argument).
    static std::optional<std::string> LaunchAddress();
    static void SetLaunchAddress(const std::string& address);
    static bool IsNetworkReachable();
    // Opens an address in the system browser.
    static bool OpenUrl(const std::string& url);
};

}  // namespace ds
