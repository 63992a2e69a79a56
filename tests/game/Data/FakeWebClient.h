#pragma once

#include <memory>
#include <vector>

#include "engine/Platform/WebClient.h"

namespace game::test {

// Records requests and answers them with a canned response, at once or when told.
class FakeWebClient : public ds::WebClient {
public:
    struct Pending {
        ds::WebRequest request;
        ds::WebCallback onComplete;
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    };

    ds::WebResponse response;
    bool answerAtOnce = true;
    std::vector<std::shared_ptr<Pending>> requests;

    ds::WebRequestHandle Send(ds::WebRequest request, ds::WebCallback onComplete) override {
        auto pending = std::make_shared<Pending>();
        pending->request = std::move(request);
        pending->onComplete = std::move(onComplete);
        requests.push_back(pending);
        if (answerAtOnce)
            pending->onComplete(response);
        return ds::WebRequestHandle([cancelled = pending->cancelled] { *cancelled = true; });
    }

    // Completes every waiting request that was not cancelled.
    void AnswerAll() {
        for (auto& pending : requests) {
            if (!*pending->cancelled)
                pending->onComplete(response);
        }
    }

    // Installs a fake as the process-wide client; returns it for the test to drive.
    static FakeWebClient& Install() {
        auto client = std::make_unique<FakeWebClient>();
        FakeWebClient& ref = *client;
        ds::WebClient::SetInstance(std::move(client));
        return ref;
    }
};

}  // namespace game::test
