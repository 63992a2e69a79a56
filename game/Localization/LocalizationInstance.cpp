// The process-wide Localization, bound to the device's language and the built-in assets. Kept
// apart from the table logic so that logic builds and tests without the platform layer.
#include "engine/Platform/Assets.h"
#include "engine/Platform/SystemInfo.h"
#include "game/Localization/Localization.h"

#include <filesystem>

namespace game {

namespace {

// A table that is not shipped reads as missing without an asset error of its own, so the
// fallback to the base language stays quiet and only the localization's error line is written.
std::optional<nlohmann::json> LoadBuiltInTable(const std::string& assetName) {
    std::error_code error;
    if (!std::filesystem::exists(ds::Assets::Root() / (assetName + ".json"), error)) {
        return std::nullopt;
    }
    return ds::Assets::LoadJson(assetName);
}

}  // namespace

Localization& Localization::Instance() {
    static Localization instance(ds::SystemInfo::Locale(), LoadBuiltInTable);
    return instance;
}

std::string Localization::GetSelectedLanguageIdentifier() {
    return LanguageIdForLocale(ds::SystemInfo::Locale());
}

}  // namespace game
