// cellbreak-tool: the developer tool for checking formats, maps and saves from outside.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolCommand.h"

namespace tool {
// The first word of the command line is looked up in a table which the command files fill during
// static initialization, and the remaining words go to the command found, whose result is the exit
// code. The table is a local static, so it exists at the first registration whatever order the
// files are initialized in.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}
bool RegisterCommand(Command c) {
    // Copied before c is moved away. emplace keeps the first command of a name and returns false
    // for a second.
    std::string name = c.name;
    return Commands().emplace(name, std::move(c)).second;
}
}  // namespace tool

namespace {
int Usage(FILE* out) {
    std::fprintf(out, "usage: cellbreak-tool COMMAND ...\n");
    for (auto& [name, c] : tool::Commands()) std::fprintf(out, "%s", c.usage.c_str());
    // Help that was asked for is a success; the same text on stderr means a wrong call.
    return out == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage(stderr);
    if (args[0] == "help" || args[0] == "--help") return Usage(stdout);
    auto it = tool::Commands().find(args[0]);
    if (it == tool::Commands().end()) {
        std::fprintf(stderr, "cellbreak-tool: unknown command \"%s\"\n", args[0].c_str());
        return Usage(stderr);
    }
    return it->second.run(std::vector<std::string>(args.begin() + 1, args.end()));
}
