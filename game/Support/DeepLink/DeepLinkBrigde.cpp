/*
 * Reads the launch address from the platform layer and turns both an absent address and a
 * std::exception into an empty string.
 */
#include "game/Support/DeepLink/DeepLinkBrigde.h"

#include "engine/Core/Log.h"
#include "engine/Platform/SystemInfo.h"

#include <exception>

namespace game {

std::string DeepLinkBrigde::GetPath() {
    try {
        return ds::SystemInfo::LaunchAddress().value_or("");
    } catch (const std::exception& e) {
        ds::Log::Error("NV_DEBUG:: DeepLinkBrigde: GetPath -> Exception -> {}", e.what());
        return {};
    }
}

}  // namespace game
