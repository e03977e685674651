// The game runner: parses the command line, builds the application and runs it.
#pragma once

#include <string>
#include <vector>

// Returns the process exit code: 0 after a normal run, 2 for a bad option, 1 when the game cannot start.
int RunGame(const std::vector<std::string>& args);
