// Headless test application.
#include "TestApp.h"

#include "framework/GameWideState.h"

namespace test {

// Builds a headless application and steps it by a fixed time, and turns relative names into paths
// under the fixture and data folders.
engine::ApplicationOptions TestApp::Options(double dt, uint32_t seed) {
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = dt;
    o.seed = seed;
    return o;
}

TestApp::WideStateReset::WideStateReset() {
    GameWideState::Reset();
}

TestApp::TestApp(double dt, uint32_t seed) : m_Dt(dt), m_App(Options(dt, seed)) {}

void TestApp::Frames(int n) {
    // Passes the same step each time: 30 frames at 1/60 make half a second; zero runs none.
    for (int i = 0; i < n; ++i) m_App.Frame(m_Dt);
}

std::string FixturePath(const std::string& relative) {
    return std::string(CELLBREAK_FIXTURES_DIR) + "/" + relative;
}
std::string DataPath(const std::string& relative) {
    return std::string(CELLBREAK_DATA_DIR) + "/" + relative;
}

}  // namespace test
