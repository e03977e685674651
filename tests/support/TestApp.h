// Headless application for tests: fixed frame time, fixed seed, no window, and the game's
// class-level state reset (GameWideState) before the application is made.
#pragma once

#include <string>

#include "engine/core/Application.h"

namespace test {

class TestApp {
public:
    explicit TestApp(double dt = 1.0 / 60.0, uint32_t seed = 1);
    engine::Application& App() { return m_App; }
    // Runs n frames of the fixed frame time.
    void Frames(int n);
    double Dt() const { return m_Dt; }

private:
    struct WideStateReset {
        WideStateReset();
    };
    static engine::ApplicationOptions Options(double dt, uint32_t seed);
    // First: the reset comes before the application is made.
    WideStateReset m_Reset;
    double m_Dt;
    engine::Application m_App;
};

// Path of a file under tests/fixtures.
std::string FixturePath(const std::string& relative);
// Path of a file under data/.
std::string DataPath(const std::string& relative);

}  // namespace test
