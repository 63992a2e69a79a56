#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ds {

// Named tester actions that the game registers and that tools invoke by name: the debug panel's
// buttons, the UI driver's `debug` command and the command line. The engine knows only names.
class DebugCommands {
public:
    // Runs the action with its argument (empty when none); returns a text for the caller to
    // show, and throws std::exception when the argument is not usable.
    using Handler = std::function<std::string(const std::string& arg)>;

    struct Command {
        std::string name;
        std::string help;
        Handler run;
    };

    // What a run came to: `ok` false when the name is unknown or the action threw.
    struct Result {
        bool ok = false;
        std::string text;
    };

    static DebugCommands& Instance();

    // Adds the command, replacing one of the same name.
    void Register(std::string name, std::string help, Handler run);
    bool Has(const std::string& name) const;
    Result Run(const std::string& name, const std::string& arg = "");
    const std::vector<Command>& All() const { return commands; }
    void Clear() { commands.clear(); }

private:
    std::vector<Command> commands;
};

}  // namespace ds
