#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Platform/WebClient.h"
#include "game/Data/DeploymentSettings.h"

namespace game {

// Fetches sheet tables from the spreadsheet values endpoint. Requests still running when the
// object is destroyed are cancelled, so their callbacks never reach a dead owner.
class SheetEndpoint {
public:
    // A sheet's values response larger than this is refused (the level table is ~25 KB).
    static constexpr std::size_t kMaxResponseBytes = 4u << 20;

    SheetEndpoint() = default;
    SheetEndpoint(const SheetEndpoint&) = delete;
    SheetEndpoint& operator=(const SheetEndpoint&) = delete;

    // The endpoint part of the deployment settings; Configure replaces only that part.
    static void Configure(SheetEndpointSettings settings);
    static const SheetEndpointSettings& Settings();
    // The values address of a sheet, with id and key percent-encoded; nullopt when a setting is
    // missing.
    static std::optional<std::string> ValuesUrl(std::string_view sheetName);

    // GETs a sheet's values. `onBody` gets the body of a 2xx response, or nullopt when the
    // endpoint is not configured or the request failed (logged without the address).
    void Fetch(std::string_view sheetName,
               std::function<void(std::optional<std::string> body)> onBody);

private:
    std::map<int, ds::WebRequestHandle> pending;
    int nextRequestId = 0;
};

}  // namespace game
