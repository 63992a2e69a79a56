/*
 * Writes an image and its text into one folder and copies the text to the clipboard. Share settles
 * the folder, creates it, encodes the image, writes both files through WriteFile and touches the
 * clipboard last, so a failed write leaves the clipboard alone. The chosen folder is shared state
 * behind a mutex; Share reads it once, so a SetFolder during a share affects only later ones.
 */
#include "engine/Platform/ShareSheet.h"

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"

#include <SDL.h>

#include <fstream>
#include <mutex>
#include <system_error>

namespace ds {

namespace {

std::mutex gMutex;
std::filesystem::path gFolder;

// Writes through a temporary name and renames, so a reader never sees half a file.
bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    // The temporary sits beside its target ("artwork.png.tmp"), so the rename stays within one
    // directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing first flushes the buffer, so the test below also catches errors that appear only
        // then. A failed open ends there too, as the stream stays in its failed state.
        out.close();
        if (!out) {
            Log::Error("Share: could not write {}", temporary.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Share: could not move {} into place: {}", path.string(), error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ShareSheet::Folder() {
    {
        std::lock_guard lock(gMutex);
        if (!gFolder.empty())
            return gFolder;
    }
    return DataFolder::Path() / "Share";
}

void ShareSheet::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gFolder = folder;
}

std::optional<ShareResult> ShareSheet::Share(const Image& image, const std::string& text) {
    ShareResult result;
    result.folder = Folder();
    result.imageFile = result.folder / "artwork.png";
    result.textFile = result.folder / "share.txt";

    std::error_code error;
    std::filesystem::create_directories(result.folder, error);
    if (error) {
        Log::Error("Share: could not create {}: {}", result.folder.string(), error.message());
        return std::nullopt;
    }
    // Encoding comes before both writes, so an image that cannot be encoded leaves the previous
    // share's files untouched.
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(image);
    if (png.empty()) {
        Log::Error("Share: the image could not be encoded");
        return std::nullopt;
    }
    if (!WriteFile(result.imageFile, png.data(), png.size()) ||
        !WriteFile(result.textFile, text.data(), text.size())) {
        return std::nullopt;
    }

    // From here on nothing fails the share: a refused clipboard only leaves textOnClipboard false.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        result.textOnClipboard = SDL_SetClipboardText(text.c_str()) == 0;
        if (!result.textOnClipboard)
            Log::Warning("Share: clipboard refused: {}", SDL_GetError());
    } else {
        Log::Info("Share: no video subsystem, the text was not put on the clipboard");
    }
    Log::Info("Shared artwork to {}", result.folder.string());
    return result;
}

}  // namespace ds
