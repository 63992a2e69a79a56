/*
 * Hands breadcrumbs to the backend, which decides how many to keep.
 */
#include "game/Services/NVPCrashTool.h"

#include "game/Services/ServicesSdk.h"

namespace game {

void NVPCrashTool::AddBreadCrumb(const std::string& crumb) {
    ServicesSdk::Backend().AddBreadCrumb(crumb);
}

}  // namespace game
