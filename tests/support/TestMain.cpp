// Shared test main: null backends, quiet log, fixed seed, private data, config and picture folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "OwnUserFolders.h"
#include "engine/core/Fatal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frontend/GameRunner.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderrEnabled(std::getenv("CELLBREAK_TEST_LOG") != nullptr);
    engine::Random::InitState(1);
    // An impossible state fails the test that reached it instead of aborting the whole binary.
    engine::SetFatalHandler([](const std::string& message) { throw std::logic_error("fatal: " + message); });
    // Saves, profile, preferences and pictures of a test run never touch the developer's own folders.
    const test::OwnUserFolders folders;
    // The runs of the tests check other things than the hints, unless they ask for them (--hints on).
    SetDefaultHints(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
