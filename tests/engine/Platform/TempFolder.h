#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ds::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "dripswing-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path.empty())
            std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace ds::test
