#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

// One command of a drive script, checked when the script is read.
struct DriveCommand {
    enum class Verb {
        WaitScene,
        Wait,
        WaitVisible,
        Tap,
        Drag,
        Circle,
        Type,
        Key,
        ExpectVisible,
        ExpectHidden,
        WaitHidden,
        ExpectText,
        ExpectCount,
        Shot,
        DumpPrefs,
        Debug,
        Quit,
    };
    Verb verb = Verb::Quit;
    // The line in the script, from 1, and the line's own text (for messages).
    int line = 0;
    std::string source;
    // The scene, target, text, key name or file the command names.
    std::string subject;
    // expect-text: the text the target must read.
    std::string expected;
    // Seconds, pixel coordinates and turns, in the order the command takes them.
    std::vector<double> numbers;
    // wait-scene and wait-visible: the time-out in seconds.
    double timeout = 0.0;
};

// A line-based script of UI commands, one a line; blank lines and lines starting with '#' are
// skipped. Arguments are separated by spaces; "double quotes" keep spaces (\" and \\ inside).
// A last TARGET or TEXT argument may also run unquoted to the end of the line.
class DriveScript {
public:
    // Wait commands without a time-out give up after this many seconds.
    static constexpr double kDefaultTimeout = 10.0;

    // Reads a script; on the first bad line returns nothing with "line N: why" in `error`.
    static std::optional<DriveScript> Parse(std::string_view text, std::string& error);
    // Parse of a file (a regular file of at most 1 MiB).
    static std::optional<DriveScript> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<DriveCommand>& Commands() const { return commands; }

private:
    std::vector<DriveCommand> commands;
};

}  // namespace ds
