#pragma once

#include "engine/Platform/TaskHandle.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ds {

// One file part of a multipart form upload.
struct MultipartFile {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::vector<std::uint8_t> bytes;
};

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // A JSON or other body for POST; ignored when `file` is set.
    std::string body;
    std::string contentType = "application/json";
    // Plain form fields sent beside the file part of a multipart upload.
    std::vector<std::pair<std::string, std::string>> formFields;
    std::optional<MultipartFile> file;
    // Time allowed to reach the peer and for the whole exchange; zero keeps the client's own.
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
    // Largest response body accepted; a longer one ends the request with code 0. Zero keeps
    // the client's own limit.
    std::size_t maxResponseBytes = 0;
};

struct WebResponse {
    // HTTP status code, 0 when no response arrived.
    long code = 0;
    std::string body;
    // Why a request ended without a response (time-out, refused, cancelled).
    std::string error;
};

// Cancels its request when destroyed: keep it as long as the callback may run.
using WebRequestHandle = TaskHandle;

using WebCallback = std::function<void(const WebResponse&)>;

// HTTP client; completions run once per request on the main thread (MainThreadQueue drain).
class WebClient {
public:
    virtual ~WebClient() = default;
    virtual WebRequestHandle Send(WebRequest request, WebCallback onComplete) = 0;

    // The process-wide client (libcurl on the desktop); replaceable in tests.
    static WebClient& Instance();
    static void SetInstance(std::unique_ptr<WebClient> client);
};

}  // namespace ds
