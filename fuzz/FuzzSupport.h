#pragma once

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "engine/Platform/WebClient.h"

namespace fuzz {

// Log lines are still formatted (so their arguments are exercised) but go nowhere.
inline void QuietLog() {
    auto logger = std::make_shared<spdlog::logger>(
        "fuzz", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(logger);
}

// Answers every request at once with the body it holds.
class CannedWebClient : public ds::WebClient {
public:
    std::string body;
    ds::WebRequestHandle Send(ds::WebRequest, ds::WebCallback onComplete) override {
        onComplete(ds::WebResponse{200, body, ""});
        return {};
    }
};

}  // namespace fuzz
