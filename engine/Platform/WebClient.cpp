#include "engine/Platform/WebClient.h"

#include <memory>

#include "engine/Core/MainThreadQueue.h"

namespace ds {

namespace {

// Until a real client is installed every request fails on the next main-thread drain, the way
// an unreachable network would.
class OfflineWebClient : public WebClient {
public:
    WebRequestHandle Send(WebRequest /*request*/, WebCallback onComplete) override {
        auto live = std::make_shared<bool>(true);
        MainThreadQueue::Instance().Post([live, onComplete = std::move(onComplete)] {
            if (!*live)
                return;
            WebResponse response;
            response.error = "no web client installed";
            onComplete(response);
        });
        return WebRequestHandle([live] { *live = false; });
    }
};

std::unique_ptr<WebClient>& Installed() {
    static std::unique_ptr<WebClient> client;
    return client;
}

}  // namespace

WebClient& WebClient::Instance() {
    auto& client = Installed();
    if (!client)
        client = std::make_unique<OfflineWebClient>();
    return *client;
}

void WebClient::SetInstance(std::unique_ptr<WebClient> client) {
    Installed() = std::move(client);
}

}  // namespace ds
