#include "engine/Platform/DataFolder.h"

#include "engine/Core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace ds {

namespace {

std::mutex gMutex;
std::optional<std::filesystem::path> gChosen;  // set by SetPath, or resolved on first use
std::filesystem::path gPath;                   // the folder as handed out, once created
bool gCreated = false;

// The XDG data home when SDL cannot name a per-user folder.
std::filesystem::path FallbackPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "DripSwing";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "DripSwing";
    }
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    Log::Warning("DataFolder: no per-user folder known, keeping data under the temporary folder");
    return (ec ? std::filesystem::path(".") : temp) / "DripSwing";
}

std::filesystem::path DefaultPath() {
    // SDL_GetPrefPath creates the folder itself and ends the path with a separator.
    if (char* pref = SDL_GetPrefPath("DripSwing", "DripSwing")) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path.parent_path();
    }
    return FallbackPath();
}

// SDL's per-user folder on this system, worked out as SDL does but without creating it.
std::filesystem::path DefaultPathWithoutCreating() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "DripSwing" / "DripSwing";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "DripSwing" / "DripSwing";
    }
    return FallbackPath();
}

}  // namespace

std::filesystem::path DataFolder::PathWithoutCreating() {
    std::lock_guard lock(gMutex);
    if (gCreated) {
        return gPath;
    }
    const std::filesystem::path chosen = gChosen ? *gChosen : DefaultPathWithoutCreating();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, ec);
    return ec ? chosen : absolute;
}

const std::filesystem::path& DataFolder::Path() {
    std::lock_guard lock(gMutex);
    if (!gCreated) {
        if (!gChosen) {
            gChosen = DefaultPath();
        }
        std::error_code ec;
        gPath = std::filesystem::absolute(*gChosen, ec);
        if (ec) {
            gPath = *gChosen;
        }
        std::filesystem::create_directories(gPath, ec);
        if (ec) {
            Log::Error("DataFolder: cannot create {}: {}", gPath.string(), ec.message());
        }
        gCreated = true;
    }
    return gPath;
}

void DataFolder::SetPath(const std::filesystem::path& path) {
    std::lock_guard lock(gMutex);
    gChosen = path;
    gCreated = false;
}

}  // namespace ds
