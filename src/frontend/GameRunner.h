// The game runner: parses the command line, builds the application and runs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What a caller in the same process (a test) watches of a run.
struct RunWatch {
    // Called once, in the first frame in which a level has finished loading, while its scenes
    // are all there to look at.
    std::function<void()> levelLoaded;
    // Called after every scene load, with the scene's name, once its objects are awake.
    std::function<void(const std::string& scene)> sceneLoaded;
};

// Returns the process exit code: 0 after a normal run, 2 for a bad option, 1 when the game cannot start.
int RunGame(const std::vector<std::string>& args);
// What a run without --hints does, and whether levels made outside a run have hints: on (the
// game's default) or, for the test binaries whose levels and runs check other things, off.
void SetDefaultHints(bool on);
int RunGame(const std::vector<std::string>& args, const RunWatch& watch);
