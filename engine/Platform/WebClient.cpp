/*
 * Holds the process-wide web client, building a CurlWebClient when Instance finds none.
 */
#include "engine/Platform/WebClient.h"

#include "engine/Platform/CurlWebClient.h"

namespace ds {

namespace {
std::unique_ptr<WebClient>& Slot() {
    static std::unique_ptr<WebClient> client;
    return client;
}
}  // namespace

WebClient& WebClient::Instance() {
    auto& client = Slot();
    if (!client)
        client = std::make_unique<CurlWebClient>();
    return *client;
}

// The old client is destroyed, so references from earlier Instance calls dangle. Null makes the
// next Instance call build a new one.
void WebClient::SetInstance(std::unique_ptr<WebClient> client) {
    Slot() = std::move(client);
}

}  // namespace ds
