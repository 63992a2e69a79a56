#include "engine/Debug/LogRing.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace ds {

class LogRing::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit Sink(std::size_t maxLines) : capacity(std::max<std::size_t>(1, maxLines)) {}

    std::string Text() {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const std::string& line : lines) text += "\n" + line;
        return text;
    }
    std::size_t Revision() {
        std::lock_guard lock(mutex_);
        return revision;
    }
    std::size_t Size() {
        std::lock_guard lock(mutex_);
        return lines.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines.clear();
        ++revision;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.emplace_back(msg.payload.data(), msg.payload.size());
        if (lines.size() > capacity)
            lines.pop_front();
        ++revision;
    }
    void flush_() override {}

private:
    std::size_t capacity;
    std::deque<std::string> lines;
    std::size_t revision = 0;
};

LogRing::LogRing(std::size_t capacity) : sink(std::make_shared<Sink>(capacity)) {
    spdlog::default_logger()->sinks().push_back(sink);
}

LogRing::~LogRing() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink));
}

std::string LogRing::Text() const {
    return sink->Text();
}

std::size_t LogRing::Revision() const {
    return sink->Revision();
}

std::size_t LogRing::Size() const {
    return sink->Size();
}

void LogRing::Clear() {
    sink->Clear();
}

}  // namespace ds
