#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ds {

// Reads outside files whole, but only regular files up to a size limit, so a device node, a
// pipe or a huge file cannot stall or exhaust the game.
class BoundedFile {
public:
    struct Result {
        // The file's bytes; empty when it could not be read.
        std::optional<std::string> bytes;
        // Why not (missing, not a regular file, over the limit, unreadable); empty on success.
        std::string error;
        // The file does not exist, so a caller with a default can use it quietly.
        bool missing = false;
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace ds
