#include "engine/Drive/DriveKeys.h"

#include <SDL.h>

#include <string>

namespace ds {

std::optional<int> DriveKeys::Find(std::string_view name) {
    const std::string key(name);
    if (SDL_strcasecmp(key.c_str(), "back") == 0)
        return SDLK_AC_BACK;
    const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
    if (code == SDLK_UNKNOWN)
        return std::nullopt;
    return code;
}

}  // namespace ds
