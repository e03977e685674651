// The screen's size in pixels: the window's drawable size, or the headless size.
#pragma once

namespace engine {

class Screen {
public:
    // 1280 x 720 when no render module runs.
    static int GetWidth();
    static int GetHeight();
};

}  // namespace engine
