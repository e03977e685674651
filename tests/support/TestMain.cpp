// Shared test main: null backends, quiet log, fixed seed, private data, config and picture folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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
    std::string home = (std::filesystem::temp_directory_path() / "cellbreak-test-XXXXXX").string();
    const bool haveHome = mkdtemp(home.data()) != nullptr;
    if (haveHome) {
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (home + "/pictures").c_str(), 1);
    }
    // The runs of the tests check other things than the hints, unless they ask for them (--hints on).
    SetDefaultHints(false);
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    if (haveHome) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return rc;
}
