#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ds {

// Built-in assets loaded by name from assets/ ("Localization/en" finds Localization/en.json).
class Assets {
public:
    // The folder assets are read from (the source tree's assets/ unless set).
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // Resolves a name with or without extension; nullopt (and a logged error) when missing.
    static std::optional<std::filesystem::path> Find(const std::string& name);
    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<nlohmann::json> LoadJson(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name);
};

}  // namespace ds
