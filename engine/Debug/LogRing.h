#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace ds {

// The last lines of the engine log, kept for an on-screen view. It listens to the engine's
// logger, so once logging is switched off (Log::SetEnabled(false)) it receives nothing.
class LogRing {
public:
    explicit LogRing(std::size_t capacity = 500);
    ~LogRing();
    LogRing(const LogRing&) = delete;
    LogRing& operator=(const LogRing&) = delete;

    // The kept lines, oldest first, each after a line break.
    std::string Text() const;
    // Counts every line received, so a view can tell when the text changed.
    std::size_t Revision() const;
    std::size_t Size() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink;
};

}  // namespace ds
