#pragma once

#include "engine/Platform/WebClient.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace ds {

// The desktop web client: libcurl's multi interface driven by one worker thread.
// Completions are posted to the MainThreadQueue and run there, once per request.
class CurlWebClient final : public WebClient {
public:
    // Response bodies are refused past this size unless a request sets its own limit.
    static constexpr std::size_t kDefaultMaxResponseBytes = 64u << 20;

    CurlWebClient();
    // Stops the worker; requests still in flight are dropped without a completion.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    WebRequestHandle Send(WebRequest request, WebCallback onComplete) override;

    // Time allowed to reach the peer; applies to requests sent after the call.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    // Time allowed for the whole exchange; applies to requests sent after the call.
    void SetTotalTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout; }
    std::chrono::milliseconds TotalTimeout() const { return totalTimeout; }

private:
    struct Worker;
    std::shared_ptr<Worker> worker;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds totalTimeout{60000};
};

}  // namespace ds
