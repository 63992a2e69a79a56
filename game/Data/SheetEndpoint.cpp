/*
 * Builds the address of a sheet from the deployment settings and fetches its values over HTTP.
 * Each request gets an id, under which its handle stays in `pending` until the response arrives.
 * The response handler drops that entry and then passes on the body or nullopt. A request may also
 * finish before Send returns, so a shared flag tells Fetch whether there is still a handle to
 * keep.
 */
#include "game/Data/SheetEndpoint.h"

#include <memory>

#include <fmt/format.h>

#include "engine/Core/Log.h"

namespace game {

namespace {

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    // The bytes are taken as unsigned so that those above 127 format as two hex digits. "A B"
    // becomes "A%20B".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

}  // namespace

void SheetEndpoint::Configure(SheetEndpointSettings settings) {
    DeploymentSettings all = DeploymentSettings::Current();
    all.sheet = std::move(settings);
    DeploymentSettings::SetCurrent(std::move(all));
}

const SheetEndpointSettings& SheetEndpoint::Settings() {
    return DeploymentSettings::Current().sheet;
}

std::optional<std::string> SheetEndpoint::ValuesUrl(std::string_view sheetName) {
    const SheetEndpointSettings& settings = Settings();
    if (settings.baseAddress.empty() || settings.spreadsheetId.empty() || settings.apiKey.empty()) {
        return std::nullopt;
    }
    // The base address goes in as it stands, since encoding would escape its colon and slashes. It
    // must not end in a slash, because the path added here begins with one.
    return settings.baseAddress + "/v4/spreadsheets/" + PercentEncode(settings.spreadsheetId) +
           "/values/" + PercentEncode(sheetName) + "?key=" + PercentEncode(settings.apiKey) +
           "&majorDimension=ROWS";
}

void SheetEndpoint::Fetch(std::string_view sheetName,
                          std::function<void(std::optional<std::string> body)> onBody) {
    const auto url = ValuesUrl(sheetName);
    if (!url) {
        ds::Log::Warning("Remote sheet {}: the spreadsheet endpoint is not configured", sheetName);
        // The callback runs before Fetch returns, so a caller must have its own state ready before
        // calling.
        onBody(std::nullopt);
        return;
    }
    const int id = nextRequestId++;
    // Set when the client completes inside Send, before there is a handle to keep.
    auto finished = std::make_shared<bool>(false);
    auto onResponse = [this, id, name = std::string(sheetName), onBody = std::move(onBody),
                       finished](const ds::WebResponse& response) {
        *finished = true;
        // The entry is removed before `onBody` runs, so the callback finds this request already
        // settled. Nothing is found when the response comes inside Send, since the handle has not
        // been stored yet.
        if (auto handle = pending.find(id); handle != pending.end()) {
            handle->second.Release();
            pending.erase(handle);
        }
        if (response.code < 200 || response.code > 299) {
            ds::Log::Error("Remote sheet {}: request failed (code {}) {}", name, response.code,
                           response.error);
            onBody(std::nullopt);
            return;
        }
        onBody(response.body);
    };
    ds::WebRequest request;
    request.method = "GET";
    request.url = *url;
    request.maxResponseBytes = kMaxResponseBytes;
    ds::WebRequestHandle handle =
        ds::WebClient::Instance().Send(std::move(request), std::move(onResponse));
    // Storing the handle of a finished request would leave an entry that no later response
    // removes.
    if (*finished) {
        handle.Release();  // completed at once; nothing left to cancel
    } else {
        pending.emplace(id, std::move(handle));
    }
}

}  // namespace game
