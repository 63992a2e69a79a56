#include "engine/Platform/Assets.h"

#include "engine/Core/Log.h"
#include "engine/Platform/BoundedFile.h"

#include <SDL.h>

#include <array>
#include <mutex>
#include <system_error>

namespace ds {

namespace {

// Larger than any table, sound or sprite the game ships.
constexpr std::size_t kMaxAssetBytes = 64u << 20;

constexpr std::array<const char*, 5> kExtensions = {".json", ".txt", ".png", ".wav", ".ogg"};

std::mutex gMutex;
std::filesystem::path gRoot;
bool gRootSet = false;

// An installed copy keeps its assets next to the executable; a build reads the source tree's.
std::filesystem::path DefaultRoot() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path besideExe = std::filesystem::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(besideExe, ec)) {
            return besideExe;
        }
    }
    return DRIPSWING_ASSET_DIR;
}

// Asset names are relative paths inside the root: no root, no drive and no "..".
bool StaysInsideRoot(const std::filesystem::path& name) {
    if (name.empty() || name.has_root_path()) {
        return false;
    }
    for (const auto& part : name) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::string& name) {
    const auto path = Assets::Find(name);
    if (!path) {
        return std::nullopt;
    }
    // Bounded, so an asset folder pointed elsewhere cannot hand over a pipe or a huge file.
    BoundedFile::Result read = BoundedFile::Read(*path, kMaxAssetBytes);
    if (!read.bytes) {
        Log::Error("Assets: cannot read \"{}\" ({}): {}", name, path->string(), read.error);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

}  // namespace

const std::filesystem::path& Assets::Root() {
    std::lock_guard lock(gMutex);
    if (!gRootSet) {
        gRoot = DefaultRoot();
        gRootSet = true;
    }
    return gRoot;
}

void Assets::SetRoot(const std::filesystem::path& root) {
    std::lock_guard lock(gMutex);
    gRoot = root;
    gRootSet = true;
}

std::optional<std::filesystem::path> Assets::Find(const std::string& name) {
    const std::filesystem::path relative(name);
    if (name.find('\0') != std::string::npos || !StaysInsideRoot(relative)) {
        Log::Error("Assets: refused asset name \"{}\": it must stay inside the asset folder", name);
        return std::nullopt;
    }
    const std::filesystem::path base = Root() / relative;
    // A name may carry its extension or leave it out; dots inside a name ("v1.2") are kept.
    if (IsFile(base)) {
        return base;
    }
    for (const char* extension : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    Log::Error("Assets: asset \"{}\" not found in {}", name, Root().string());
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(const std::string& name) {
    return ReadFile(name);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& name) {
    const auto text = ReadFile(name);
    if (!text) {
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error("Assets: asset \"{}\" is not valid JSON: {}", name, error.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> Assets::LoadBytes(const std::string& name) {
    auto content = ReadFile(name);
    if (!content) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

}  // namespace ds
