#pragma once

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
};

struct WebResponse {
    // HTTP status code, 0 when no response arrived.
    long code = 0;
    std::string body;
    // Why a request ended without a response (time-out, refused, cancelled).
    std::string error;
};

// Cancels its request when destroyed: keep it as long as the callback may run.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::function<void()> cancelRequest)
        : cancel(std::move(cancelRequest)) {}
    // A moved-from handle owns nothing (a moved std::function is not guaranteed empty).
    WebRequestHandle(WebRequestHandle&& other) noexcept
        : cancel(std::exchange(other.cancel, nullptr)) {}
    WebRequestHandle& operator=(WebRequestHandle&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel = std::exchange(other.cancel, nullptr);
        }
        return *this;
    }
    WebRequestHandle(const WebRequestHandle&) = delete;
    WebRequestHandle& operator=(const WebRequestHandle&) = delete;
    ~WebRequestHandle() { Cancel(); }
    void Cancel() {
        if (cancel)
            std::exchange(cancel, nullptr)();
    }
    // Lets the request run to completion with no owner.
    void Release() { cancel = nullptr; }

private:
    std::function<void()> cancel;
};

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
