// The widget test screen builds and draws headless.
#include "UiFixture.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIShowcase.h"
#include "engine/ui/UISlider.h"

namespace uitest {
namespace {
using namespace engine;

// Builds the whole showcase screen in a test app, once to check that it draws and once to work it
// with queued mouse and text events. In the second test an event goes into the input module, a
// frame lets the widgets react, and the result is read from the widget and from the status label.
// Widgets are found by their path under the root, so renaming or moving an object there breaks
// these tests.
TEST(UiShowcase, DrawsEveryWindowOffScreen) {
    test::TestApp app;
    RenderModule::Get()->SetScreenSize(1280, 720);
    UIRoot* root = UIShowcase::Build();
    app.Frames(2);
    auto* cam = root->GetGameObject()->GetComponentInChildren<UICamera>();
    ASSERT_NE(cam, nullptr);
    size_t drawn = UIModule::Get()->GetDrawOrder(*cam).size();
    EXPECT_GT(drawn, 60u);
    Image img = RenderModule::Get()->RenderScreenToImage();
    ASSERT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.GetPixel(2, 700), (Color32{0x18, 0x1A, 0x21, 255})) << "the backdrop fills the screen";
    // Compared with the backdrop pixel above and not with a fixed colour, so a new button style
    // does not break it.
    EXPECT_NE(img.GetPixel(220, 160), img.GetPixel(2, 700)) << "the buttons window is drawn";
}

// In a window the screen answers the mouse and the keys: a button click, a checkbox, a slider drag
// and a text field typed into, each told on the status line.
TEST(UiShowcase, TakesClicksDragsAndTyping) {
    test::TestApp app;
    RenderModule::Get()->SetScreenSize(1280, 720);
    // Matches the render size, because the points the camera projects are fed back in as mouse
    // positions.
    InputModule::Get()->SetScreenSize(1280, 720);
    UIRoot* root = UIShowcase::Build();
    app.Frames(2);
    auto* cam = root->GetGameObject()->GetComponentInChildren<UICamera>();
    Transform* rt = root->GetTransform();
    auto find = [&](const char* path) {
        Transform* t = rt->Find(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_NE(t, nullptr) << path;
        return t;
    };
    auto at = [&](const char* path) { return cam->WorldToScreenPoint(find(path)->GetPosition()); };
    auto mouse = [&](InputEvent::Type type, Vector2 p) {
        InputEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        InputModule::Get()->Queue(e);
    };
    auto click = [&](Vector2 p) {
        mouse(InputEvent::Type::MouseMove, p);
        mouse(InputEvent::Type::MouseDown, p);
        // Press and release fall in separate frames, so the press is handled before the release
        // arrives.
        app.Frames(1);
        mouse(InputEvent::Type::MouseUp, p);
        app.Frames(1);
    };
    const UILabel* status = find("Backdrop/Status")->GetGameObject()->GetComponent<UILabel>();
    ASSERT_NE(status, nullptr);

    click(at("Window Buttons/Normal"));
    EXPECT_EQ(status->GetText(), "clicked Normal");

    GameObject* tick = find("Window Controls/Hints/Tick")->GetGameObject();
    EXPECT_FALSE(tick->ActiveSelf());
    click(at("Window Controls/Hints"));
    EXPECT_TRUE(tick->ActiveSelf());
    EXPECT_EQ(status->GetText(), "Show hints: on");

    const UISlider* volume = find("Window Controls/Volume")->GetGameObject()->GetComponent<UISlider>();
    const float before = volume->GetValue();
    const Vector2 from = at("Window Controls/Volume");
    mouse(InputEvent::Type::MouseMove, from);
    mouse(InputEvent::Type::MouseDown, from);
    app.Frames(1);
    // Six steps of 20 pixels with a frame after each make a drag of 120 to the left; the release
    // comes at the same last point.
    for (int i = 1; i <= 6; ++i) {
        mouse(InputEvent::Type::MouseMove, from + Vector2{-20.0f * static_cast<float>(i), 0.0f});
        app.Frames(1);
    }
    mouse(InputEvent::Type::MouseUp, from + Vector2{-120.0f, 0.0f});
    app.Frames(1);
    EXPECT_LT(volume->GetValue(), before - 0.2f) << "dragged to the left";
    // Only the fixed start of the message is checked, because the number after it depends on where
    // the drag ends.
    EXPECT_NE(status->GetText().find("Volume (continuous) "), std::string::npos) << status->GetText();

    const UIInput* name = find("Window Controls/Name")->GetGameObject()->GetComponent<UIInput>();
    // The click comes first to make the field take the typing; the text then arrives as one event
    // holding the whole string.
    click(at("Window Controls/Name"));
    InputEvent typed;
    typed.type = InputEvent::Type::Text;
    typed.text = "Bob";
    InputModule::Get()->Queue(typed);
    app.Frames(2);
    EXPECT_EQ(name->GetValue(), "Bob");
    EXPECT_EQ(status->GetText(), "Name: Bob");
}

}  // namespace
}  // namespace uitest
