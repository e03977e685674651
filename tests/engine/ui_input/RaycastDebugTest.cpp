// The UI camera's ray-cast display: the outline of the object under the pointer and its name.
#include <gtest/gtest.h>

#include "UiInputFixture.h"

namespace {

using uitest::UiInputTest;

class RaycastDebug : public UiInputTest {
protected:
    void TearDown() override { engine::UICamera::SetRaycastDebug(false); }
    // Magenta pixels in the band of UI rows [y0, y1) across the screen.
    int MagentaIn(const engine::Image& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = -100; x < 100; ++x) {
                const engine::Color32 c = PixelAt(img, x, y);
                if (c.r > 150 && c.b > 150 && c.g < 90) ++n;
            }
        return n;
    }
};

TEST_F(RaycastDebug, TheObjectUnderThePointerIsOutlinedAndNamedAboveIt) {
    Cell("PressMe", -40, -20);
    UiCamera()->m_Debug = true;
    engine::UICamera::SetRaycastDebug(true);
    Script("at 1 move " + At(-40, -20));
    app.Frames(3);
    ASSERT_NE(engine::UICamera::GetRaycastDebugObject(), nullptr);
    EXPECT_EQ(engine::UICamera::GetRaycastDebugObject()->GetName(), "PressMe");
    engine::Image shot = Shot();
    // The cell spans UI x -60..-20, y -40..0.
    const engine::Color32 edge = PixelAt(shot, -60, -20);
    EXPECT_TRUE(edge.r == 255 && edge.g == 0 && edge.b == 255) << "the outline";
    EXPECT_GT(MagentaIn(shot, 1, 30), 20) << "its name just above it";

    // With the camera's flag off nothing is drawn over the UI.
    UiCamera()->m_Debug = false;
    shot = Shot();
    EXPECT_EQ(MagentaIn(shot, -50, 50), 0);
}

}  // namespace
