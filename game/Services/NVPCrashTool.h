#pragma once

#include <string>

namespace game {

// Breadcrumbs that travel with crash reports.
class NVPCrashTool {
public:
    static void AddBreadCrumb(const std::string& crumb);
};

}  // namespace game
