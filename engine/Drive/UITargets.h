#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ds {

class GameObject;

// Finds the widgets a drive script names and tells whether a player could see or tap them.
// A target is an object's name, a path suffix ("StartGameUI/PlayButton") or "text:LABEL" for
// the button whose label reads LABEL.
class UITargets {
public:
    struct Found {
        GameObject* object = nullptr;
        // Why the target cannot be used; empty when `object` is set.
        std::string problem;
    };

    // A visible object matching the target.
    static Found FindVisible(std::string_view target);
    // How many visible objects match the target.
    static std::size_t CountVisible(std::string_view target);
    // A visible object matching the target that a tap at its centre would reach.
    static Found FindTappable(std::string_view target);

    // Active, on an enabled canvas, not faded out by its groups, and on the screen (objects
    // outside any interface only need to be active).
    static bool IsVisible(const GameObject& object);
    // Why a tap at the object's centre would not reach it; empty when it would.
    static std::string TapProblem(const GameObject& object);
    // The text the object shows: its own text, else the first active text below it that is not
    // fully transparent (else the first active one).
    static const std::string* TextOf(const GameObject& object);
    // Names from the scene root down, joined by '/'.
    static std::string PathOf(const GameObject& object);
    // The path in single quotes, as messages name an object.
    static std::string QuotedPath(const GameObject& object);

private:
    static std::vector<GameObject*> Matching(std::string_view target);
};

}  // namespace ds
