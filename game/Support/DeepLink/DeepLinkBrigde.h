#pragma once

#include <string>

namespace game {

// The platform's side of deep links: the address the app was launched with.
class DeepLinkBrigde {
public:
    // The launch address, or empty.
    static std::string GetPath();
};

}  // namespace game
