#pragma once

#include "engine/Platform/Image.h"
#include "engine/Platform/ShareSheet.h"

#include <optional>
#include <string>

namespace game {

// Composes the share card around a painting and hands it to the share sheet.
class ShareImageGenerator {
public:
    static constexpr const char* kShareText = "I made cool paintings in this game: ";

    // The share card for a painting: the template "ShareImageRenderer" drawn once into a
    // picture of its size. Nothing (and an error line) when the template is missing or
    // unusable, or when no graphics device can draw it.
    static std::optional<ds::Image> GenerateShareTexture(const ds::Image& artworkTexture);

    // The share text: kShareText followed by the deployment settings' share link.
    static std::string ShareText();
    // Replaces the share link of the deployment settings.
    static void SetShareLink(std::string link);

    // Shares the painting's card as "artwork.png" with the share text; without a card the
    // painting itself is shared. nullopt when the share sheet could not take it.
    static std::optional<ds::ShareResult> Share(const ds::Image& painting);
};

}  // namespace game
