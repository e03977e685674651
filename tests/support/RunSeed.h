// The seed of a scripted run test: scripts/seeds runs a test once for each of seeds 1-10.
#pragma once

#include <cstdlib>
#include <string>

namespace test {

// $CELLBREAK_RUN_SEED when it is set, else the test's own seed.
inline std::string RunSeed(const char* fallback = "1") {
    const char* seed = std::getenv("CELLBREAK_RUN_SEED");
    return seed && *seed ? seed : fallback;
}

}  // namespace test
