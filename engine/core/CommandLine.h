// Parsing of the game runner's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunnerOptions {
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    std::optional<double> dt;
    uint32_t seed = 0;
    std::string dataDir;
    // Options the engine does not know, as name/value pairs, for the game to read.
    std::vector<std::pair<std::string, std::string>> extra;
};

// A game option taking a value ("--map") or a flag. Known to the parser so it can
// report unknown ones.
struct OptionSpec {
    std::string name;
    bool takesValue = true;
    std::string help;
};

class CommandLine {
public:
    // Returns false and sets error to a one-line message on a bad option. A game option that takes
    // a value refuses an empty one ("--map ''").
    static bool Parse(const std::vector<std::string>& args, const std::vector<OptionSpec>& gameOptions,
                      RunnerOptions& out, std::string& error);
    static std::string Usage(const std::string& program, const std::vector<OptionSpec>& gameOptions);
    // The usage line, then one line per option with its help; ends with a newline.
    static std::string Help(const std::string& program, const std::vector<OptionSpec>& gameOptions);
};

}  // namespace engine
