/*
 * Hands the wall-clock time to the shared notification scheduler at each frame's end.
 */
#include "engine/Platform/PlatformSystem.h"

#include "engine/Platform/NotificationScheduler.h"

#include <chrono>

namespace ds {

void PlatformSystem::EndFrame() {
    NotificationScheduler::Instance().Poll(std::chrono::system_clock::now());
}

}  // namespace ds
