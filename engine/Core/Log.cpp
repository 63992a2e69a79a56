#include "engine/Core/Log.h"

namespace ds {

namespace {
bool gEnabled = true;
}

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
    spdlog::set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

bool Log::IsEnabled() {
    return gEnabled;
}

}  // namespace ds
