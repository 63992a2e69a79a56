/*
 * Replaces spdlog's default logger with one that writes to a memory buffer, so tests can check
 * what was logged. The constructor saves the current logger before installing its own, and the
 * destructor puts it back. Lines strips the line endings, and both Errors and Contains build on
 * it.
 */
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// Routes the engine log into memory while alive; lines read "<level>: <message>".
class LogCapture {
public:
    // The buffer holds the latest 1000 messages and drops the oldest beyond that. Messages below
    // info are not recorded.
    LogCapture()
        : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(1000)),
          previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_pattern("%l: %v");
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    // A copy would restore the saved logger a second time, possibly while another capture is
    // active.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        auto lines = sink->last_formatted();
        for (auto& line : lines) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
        }
        return lines;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : Lines()) {
            // Searching backwards from position 0 matches only at the start of the line; 7 is the
            // length of "error: ".
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line.substr(7));
        }
        return errors;
    }
    bool Contains(const std::string& text) const {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != line.npos; });
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace game::test
