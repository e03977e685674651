// Shared test main: null backends, quiet log, fixed seed; a failed engine check fails the test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderrEnabled(std::getenv("CELLBREAK_TEST_LOG") != nullptr);
    engine::Random::InitState(1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
