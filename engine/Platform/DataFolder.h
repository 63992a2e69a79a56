#pragma once

#include <filesystem>

namespace ds {

// The persistent per-user data folder: SDL's preference path, or the one set by --data-dir.
class DataFolder {
public:
    // Creates the folder on first use.
    static const std::filesystem::path& Path();
    static void SetPath(const std::filesystem::path& path);
    // The folder Path() would give, without creating it (for tools that only read).
    static std::filesystem::path PathWithoutCreating();
};

}  // namespace ds
