// Commands of cellbreak-tool register themselves here, one file per command group.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tool {

struct Command {
    std::string name;   // first word, e.g. "bjson"
    std::string usage;  // lines shown by "cellbreak-tool help"
    // Gets the words after the name; returns the exit code.
    std::function<int(const std::vector<std::string>&)> run;
};

std::map<std::string, Command>& Commands();
bool RegisterCommand(Command c);

}  // namespace tool

#define TOOL_COMMAND(id, ...)                                                                        \
    namespace {                                                                                      \
    [[maybe_unused]] const bool s_Tool_##id = ::tool::RegisterCommand(::tool::Command{__VA_ARGS__}); \
    }
