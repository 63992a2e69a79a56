#pragma once

#include "engine/Platform/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ds {

// Where a share put its files.
struct ShareResult {
    std::filesystem::path folder;
    std::filesystem::path imageFile;  // folder / "artwork.png"
    std::filesystem::path textFile;   // folder / "share.txt"
    bool textOnClipboard = false;
};

// The desktop form of the system share sheet: the image and the text are written to a share
// folder (DataFolder::Path() / "Share" unless set), and the text is put on the clipboard when
// a video subsystem is running.
class ShareSheet {
public:
    // Overwrites the previous share; nullopt (and a logged error) when the files could not
    // be written.
    static std::optional<ShareResult> Share(const Image& image, const std::string& text);

    static std::filesystem::path Folder();
    // A folder chosen by the user; empty goes back to the data folder's "Share".
    static void SetFolder(const std::filesystem::path& folder);
};

}  // namespace ds
