// Slide-in panels: button registration, sliding in and out, and the buttons' one hit area.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIHitArea.h"
#include "input_ui/Ws4BasePanel.h"

namespace {

using inputui::WidgetsTest;

// Drives a Ws4BasePanel with two buttons through showing, hiding and interruption. Show plays the
// position tween forwards and the buttons come on at its end; Hide turns them off at once, plays
// the tween backwards and deactivates the panel when it finishes. The fixture builds the tween,
// panel and registered buttons on an inactive object, so each test decides when the panel first
// appears. Frames must run between the calls, since the slide and its end take place there.
class SlideInPanel : public WidgetsTest {
public:
    SlideInPanel() {
        // Built inactive, as the title scene holds it until shown.
        engine::GameObject* go = Object("Panel", nullptr, false);
        tween = go->AddComponent<engine::TweenPosition>();
        tween->m_From = {0.0f, -400.0f, 0.0f};
        tween->m_To = {0.0f, 0.0f, 0.0f};
        tween->m_Duration = 0.5f;
        // Off until the panel starts it, so activating the object doesn't play a slide by itself.
        tween->SetEnabled(false);
        panel = go->AddComponent<Ws4BasePanel>();
        for (const char* name : {"Yes", "No"}) {
            engine::GameObject* b = Object(name, go->GetTransform());
            auto* sprite = b->AddComponent<engine::UISprite>();
            sprite->SetDimensions(120, 40);
            buttons.push_back(b->AddComponent<Ws4Button>());
            // Both buttons are registered here already, so a test that registers them again is
            // adding duplicates.
            panel->RegisterButton(buttons.back());
        }
    }
    // True when both buttons are in the asked state. With one on and one off it returns false for
    // either argument, so a half-switched panel fails both checks.
    bool ButtonsEnabled(bool enabled) {
        for (Ws4Button* b : buttons) {
            if (b->IsEnabled() != enabled) return false;
        }
        return true;
    }
    float Y() { return panel->GetTransform()->GetLocalPosition().y; }

    engine::TweenPosition* tween = nullptr;
    Ws4BasePanel* panel = nullptr;
    std::vector<Ws4Button*> buttons;
};

// The set-up registered both, so these are second registrations: the list must stay at two, in the
// original order.
TEST_F(SlideInPanel, AButtonRegisteredTwiceIsKeptOnce) {
    panel->RegisterButton(buttons[0]);
    panel->RegisterButton(buttons[1]);
    ASSERT_EQ(panel->GetButtons().size(), 2u);
    EXPECT_EQ(panel->GetButtons()[0].Get(), buttons[0]);
    EXPECT_EQ(panel->GetButtons()[1].Get(), buttons[1]);
}

TEST_F(SlideInPanel, SlidesInEnablesButtonsThenSlidesOutAndGoesInactive) {
    panel->SetIsFrontEnd(true);
    // Turned off beforehand, so the later check proves that the end of the slide-in switched them
    // on.
    panel->ToggleButtonsEnabled(false);
    panel->Show(nullptr);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    Frame();
    EXPECT_LT(Y(), -300.0f) << "the slide-in starts at the tween's start";
    EXPECT_TRUE(ButtonsEnabled(false)) << "the buttons wait for the end of the slide-in";
    // Forty frames outlast the half-second slide, so its end has been handled by now.
    Frame(40);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_TRUE(ButtonsEnabled(true));
    EXPECT_TRUE(buttons[0]->GetComponent<engine::UIHitArea>()->IsEnabled());

    // No frame runs between Hide and these checks: buttons and hit areas go off in the call
    // itself, not when the slide ends.
    panel->Hide();
    EXPECT_TRUE(ButtonsEnabled(false));
    EXPECT_FALSE(buttons[0]->GetComponent<engine::UIHitArea>()->IsEnabled())
        << "no presses while sliding out";
    Frame(40);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "the end of the slide-out deactivates the panel";

    panel->Hide();  // inactive and sliding out already: nothing
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tween->GetDirection(), engine::UITweener::Direction::Reverse);
}

// Covers a Show that interrupts a Hide. The slide-out's pending end would deactivate the panel, so
// it must not take effect once the panel is sliding in again.
TEST_F(SlideInPanel, ShowWhileSlidingOutRestartsTheSlideInAndTheOldEndDoesNotDeactivate) {
    panel->Show(nullptr);
    Frame(40);
    panel->Hide();
    Frame(10);
    ASSERT_LT(Y(), -10.0f) << "half way out";
    // The panel jumps back to -400 in the call and does not carry on from where the slide-out had
    // got to.
    panel->Show(nullptr);
    EXPECT_FLOAT_EQ(Y(), -400.0f) << "restarted from the start position";
    Frame(40);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_TRUE(ButtonsEnabled(true));
}

TEST_F(SlideInPanel, ShowUnderAParentTakesScaleOne) {
    engine::GameObject* holder = Object("Holder");
    // A scale left from elsewhere must not survive the move to the new parent, or the panel would
    // show three times too large in x and y.
    panel->GetTransform()->SetLocalScale({3.0f, 3.0f, 1.0f});
    panel->Show(holder->GetTransform());
    EXPECT_EQ(panel->GetTransform()->GetParent(), holder->GetTransform());
    EXPECT_EQ(panel->GetTransform()->GetLocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(SlideInPanel, FrontEndSetUpLeavesOneHitAreaOfTheSpriteSizeThatFollowsIt) {
    panel->Show(nullptr);
    // Two hit areas stand for the 3D and 2D boxes an authored button may carry.
    buttons[0]->GetGameObject()->AddComponent<engine::UIHitArea>();
    buttons[0]->GetGameObject()->AddComponent<engine::UIHitArea>();
    // The front-end set-up reduces whatever hit areas it finds to one, sized like the 120 x 40
    // sprite. The second button had none added by hand and must end up the same.
    panel->SetIsFrontEnd(true);
    for (Ws4Button* b : buttons) {
        std::vector<engine::UIHitArea*> areas;
        b->GetGameObject()->GetComponents<engine::UIHitArea>(areas);
        ASSERT_EQ(areas.size(), 1u) << b->GetGameObject()->GetName();
        EXPECT_EQ(areas[0]->GetSize(), (engine::Vector2{120.0f, 40.0f}));
    }
    // Leaving front-end mode keeps the single area, and it still follows the sprite: the new size
    // is there without a frame in between.
    panel->SetIsFrontEnd(false);
    buttons[0]->Sprite()->SetDimensions(200, 60);
    std::vector<engine::UIHitArea*> areas;
    buttons[0]->GetGameObject()->GetComponents<engine::UIHitArea>(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->GetSize(), (engine::Vector2{200.0f, 60.0f}));
}

}  // namespace
