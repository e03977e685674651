// Helpers of the input tests: a headless app with a script or config loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"

namespace inputtest {

// Parses a script that must be free of errors and starts it (frame 1 = the next frame).
inline void Play(engine::InputModule& in, const std::string& text) {
    std::vector<engine::SourceError> errors;
    engine::InputScript script = engine::InputScript::Parse(text, errors);
    for (const auto& e : errors) ADD_FAILURE() << "script error " << e.ToString();
    in.PlayScript(std::move(script));
}

// Parses a config that must be free of errors and gives it to the module.
inline void UseConfig(engine::InputModule& in, const std::string& xml) {
    engine::InputConfig cfg;
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::InputConfig::Parse(xml, "test.xml", cfg, errors));
    for (const auto& e : errors) ADD_FAILURE() << "config error " << e;
    in.SetConfig(std::move(cfg));
}

class InputTest : public ::testing::Test {
protected:
    test::TestApp m_App;
    engine::InputModule& In() { return *engine::InputModule::Get(); }
    void Frame() { m_App.Frames(1); }
};

}  // namespace inputtest
