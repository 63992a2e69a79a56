#pragma once

#include <optional>
#include <string_view>

namespace ds {

// Key names of drive scripts: "back" (the system back key), or any SDL key name in any letter
// case ("escape", "f1", "return", "a").
class DriveKeys {
public:
    // The SDL key code, or nothing for an unknown name.
    static std::optional<int> Find(std::string_view name);
};

}  // namespace ds
