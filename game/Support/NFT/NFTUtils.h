#pragma once

#include <string>

namespace game {

// The player's e-mail for the digital gallery, kept in the preferences.
class NFTUtils {
public:
    static constexpr const char* USER_EMAIL = "USER_EMAIL";

    // The stored e-mail, or empty.
    static std::string GetUserEmail();
    // Stores the e-mail only when none is stored yet.
    static void SaveUserEmail(const std::string& userEmail);
    // The e-mail as logs may carry it: its domain only ("<redacted>@example.com").
    static std::string ForLog(const std::string& email);
};

}  // namespace game
