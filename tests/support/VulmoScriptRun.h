// A headless run of the first prison playing a committed input script, as the runner runs it
// from outside: its output ends with the summary line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace test {

// `cellbreak --headless --map Vulmo --clock CLOCK --seed SEED --input runs/SCRIPT --frames FRAMES`;
// the run must exit 0.
inline std::string VulmoScriptRun(const std::string& script, const std::string& clock,
                                  const std::string& seed, const std::string& frames) {
    const std::string path = FixturePath("runs/" + script);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", clock, "--seed", seed,
                       "--input", path, "--frames", frames}),
              0)
        << script;
    return testing::internal::GetCapturedStdout();
}

}  // namespace test
