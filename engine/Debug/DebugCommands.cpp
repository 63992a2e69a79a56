#include "engine/Debug/DebugCommands.h"

#include <algorithm>
#include <exception>

namespace ds {

DebugCommands& DebugCommands::Instance() {
    static DebugCommands instance;
    return instance;
}

void DebugCommands::Register(std::string name, std::string help, Handler run) {
    auto found = std::ranges::find(commands, name, &Command::name);
    if (found != commands.end()) {
        found->help = std::move(help);
        found->run = std::move(run);
        return;
    }
    commands.push_back({std::move(name), std::move(help), std::move(run)});
}

bool DebugCommands::Has(const std::string& name) const {
    return std::ranges::find(commands, name, &Command::name) != commands.end();
}

DebugCommands::Result DebugCommands::Run(const std::string& name, const std::string& arg) {
    auto found = std::ranges::find(commands, name, &Command::name);
    if (found == commands.end())
        return {false, "no debug command '" + name + "'"};
    // The handler may register or replace commands while it runs; keep it alive.
    const Handler run = found->run;
    try {
        return {true, run(arg)};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

}  // namespace ds
