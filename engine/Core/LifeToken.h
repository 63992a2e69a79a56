#pragma once

#include <memory>

namespace ds {

// Owned by an object; its weak watchers expire when the object is freed, so code that keeps a
// raw pointer can ask whether the object still exists without touching it.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    // Made on first request, so objects nobody watches pay nothing.
    std::weak_ptr<const void> Watch() const {
        if (!token)
            token = std::make_shared<char>('\0');
        return token;
    }

private:
    mutable std::shared_ptr<char> token;
};

}  // namespace ds
