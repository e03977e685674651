// The tutorial's instruction panel, welcome board, world marker and two-version switcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "framework/Localization.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "tests/input_ui/InputUiFixture.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/WorldButtonHighlight.h"

namespace {

using Page = TutorialLevelInfoPanel::SubPanels;
using Btn = WorldButtonHighlight::Button;

// The order of the entries matters: index 0 is the plain wording, 1 the touch wording and 2 the
// controller wording, matching the values CurrentControlType returns.
const std::vector<std::string> kMove = {"Text.Tutorial.Demo.Move", "Text.Tutorial.Demo.Move_Touch",
                                        "Text.Tutorial.Demo.Move_Controller"};

// Assembles the panel from bare objects and sets its fields by hand, so no level has to be loaded.
// Time moves only when a test calls Frame, which lets the tests look at a fade while it is still
// under way.
class TutorialPanels : public inputui::InputUiTest {
protected:
    // The tween is left disabled so that nothing fades until the panel or board under test starts
    // it. At a quarter of a second, a fade is over well within the 30 to 60 frames the tests wait
    // for one.
    engine::TweenAlpha* Tween(engine::GameObject* go, float from, float to) {
        auto* tween = go->AddComponent<engine::TweenAlpha>();
        tween->m_From = from;
        tween->m_To = to;
        tween->m_Duration = 0.25f;
        tween->SetEnabled(false);
        return tween;
    }
    // Awake is called last, once the pages, the label and the tween are all in place. The panel
    // starts at alpha 0, the same value its tween starts from, so it is invisible until something
    // is shown.
    TutorialLevelInfoPanel* MakePanel() {
        engine::GameObject* go = engine::GameObject::Create("TutorialInfoPanel");
        go->AddComponent<engine::UIPanel>()->SetAlpha(0.0f);
        engine::TweenAlpha* tween = Tween(go, 0.0f, 1.0f);
        engine::GameObject* text = engine::GameObject::Create("Text", go->GetTransform());
        // The label sits under the Default page, so showing a text means activating this page. The
        // tests rely on that when they expect Default to be the one active page after ShowText.
        text->AddComponent<TutorialInfoPage>()->type = Page::Default;
        auto* label =
            engine::GameObject::Create("Label", text->GetTransform())->AddComponent<engine::UILabel>();
        // EquipShovel is left out on purpose: PagesHideAndComingBack asks for it to see what
        // happens when a type has no page.
        for (Page p : {Page::StandOnDesk, Page::EquipScrewdriver, Page::EquipSockMace}) {
            engine::GameObject* page = engine::GameObject::Create("Page", go->GetTransform());
            page->AddComponent<TutorialInfoPage>()->type = p;
        }
        auto* panel = go->AddComponent<TutorialLevelInfoPanel>();
        panel->m_label = label;
        panel->m_alpha_tween = tween;
        panel->Awake();
        return panel;
    }
    bool Stacked(const BasePanel* p) const { return UIPanelManager::Instance()->IsPanelOnStack(p); }
    // Returns the whole list instead of a yes or no for one page, so a comparison with a single
    // entry also fails when a second page was left active.
    static std::vector<Page> ActivePages(const TutorialLevelInfoPanel* panel) {
        std::vector<Page> active;
        for (const auto& page : panel->m_subpanels)
            if (page.panel->ActiveSelf()) active.push_back(page.type);
        return active;
    }
};

// ChooseKey uses the control type as an index into the keys. The first key is the fallback, and a
// set without keys gives an empty string instead of reading out of range.
TEST(TutorialKeyChoice, TheEntryOfTheControlTypeUnlessItIsMissingOrEmpty) {
    struct Case {
        std::vector<std::string> keys;
        int type;
        const char* expected;
    };
    // Two keys with type 2 is past the end and gives "A". In {"A", "", "C"} type 1 lands on the
    // empty entry and falls back to the first key "A", not on to "C", while type 2 still finds
    // "C".
    const Case cases[] = {
        {kMove, 0, "Text.Tutorial.Demo.Move"},
        {kMove, 1, "Text.Tutorial.Demo.Move_Touch"},
        {kMove, 2, "Text.Tutorial.Demo.Move_Controller"},
        {{"A", "B"}, 2, "A"},
        {{"A", "", "C"}, 1, "A"},
        {{"A", "", "C"}, 2, "C"},
        {{}, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialLevelInfoPanel::ChooseKey(c.keys, c.type), c.expected) << c.type;
}

// A focused controller outranks the scheme: scheme 1 is still set when the pad connects, yet the
// answer goes from 1 to 2. With neither singleton present the answer is 0, so the call needs no
// setup.
TEST_F(TutorialPanels, TheControlTypeFollowsTheSchemeAndAControllerButNotOnATvBox) {
    EXPECT_EQ(TutorialLevelInfoPanel::CurrentControlType(), 0) << "neither controls nor a controller";
    auto* mapping = Make<ControllerMapping>("ControllerMapping");
    Make<VirtualInputs>("Controls");
    Frame();
    VirtualInputs::SetCurrentControlScheme(0, false);
    EXPECT_EQ(TutorialLevelInfoPanel::CurrentControlType(), 0);
    VirtualInputs::SetCurrentControlScheme(1, false);
    EXPECT_EQ(TutorialLevelInfoPanel::CurrentControlType(), 1);
    Connect(101, "Pad");
    Frame();
    // Focus is only picked up in the frame after connecting, so this confirms it before the
    // control type is read.
    ASSERT_TRUE(mapping->isControllerFocused());
    EXPECT_EQ(TutorialLevelInfoPanel::CurrentControlType(), 2);
}

TEST_F(TutorialPanels, OnATvBoxAControllerKeepsTheSchemesWording) {
    // This model name is what makes the device count as a TV box. It is set before the mapping is
    // created and runs its first frame.
    engine::DeviceInfo::SetModel("AFTMM");
    auto* mapping = Make<ControllerMapping>("ControllerMapping");
    Frame();
    Connect(101, "Pad");
    Frame();
    // Without this check the 0 below could simply mean that the pad was never noticed, and the TV
    // box rule would go untested.
    ASSERT_TRUE(mapping->isControllerFocused());
    EXPECT_EQ(TutorialLevelInfoPanel::CurrentControlType(), 0);
}

TEST_F(TutorialPanels, ANewTextFadesTheOldOutCompletelyBeforeFadingIn) {
    TutorialLevelInfoPanel* panel = MakePanel();
    Frame();
    // Creating the panel does not put it on the stack; the first ShowText does.
    EXPECT_FALSE(Stacked(panel));
    panel->ShowText(kMove);
    Frame(30);
    EXPECT_TRUE(Stacked(panel));
    EXPECT_EQ(panel->ShownKey(), "Text.Tutorial.Demo.Move");
    EXPECT_EQ(panel->m_label->GetText(), Localization::Get("Text.Tutorial.Demo.Move"));
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f);
    EXPECT_EQ(ActivePages(panel), std::vector<Page>{Page::Default});

    // The key is compared with the one on show. Had the fade been restarted, one frame would be
    // enough to pull the visibility below 1.
    panel->ShowText(std::string("Text.Tutorial.Demo.Move"));
    Frame();
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f) << "the shown key again does nothing";

    panel->ShowText(std::string("Text.Tutorial.Page.EquipShovel"));
    float lowest = 1.0f;
    // Stops at the first frame in which the label holds the new text, so the lowest visibility
    // recorded belongs to the fade out and not to a later moment. The limit of 40 frames keeps the
    // loop finite if the text never changes.
    for (int i = 0;
         i < 40 && panel->m_label->GetText() != Localization::Get("Text.Tutorial.Page.EquipShovel"); ++i) {
        Frame();
        lowest = std::min(lowest, panel->Visibility());
    }
    EXPECT_LT(lowest, 0.001f) << "faded out completely before the new text";
    EXPECT_EQ(panel->ShownKey(), "Text.Tutorial.Page.EquipShovel");
    Frame(30);
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f);
}

// Two cases of switching to touch while a text is up. A set with its own touch wording changes in
// place, without the fade a new ShowText goes through; a set whose touch entry is empty resolves
// to the same key as before, so nothing may move.
TEST_F(TutorialPanels, ATouchSchemeRewordsAtOnceUnlessTheSetHasNoTouchWording) {
    Make<VirtualInputs>("Controls");
    Frame();
    VirtualInputs::SetCurrentControlScheme(0, false);
    TutorialLevelInfoPanel* panel = MakePanel();
    panel->ShowText(kMove);
    Frame(30);
    VirtualInputs::SetCurrentControlScheme(1, false);
    // A single frame is allowed, too little for a fade out followed by a fade in.
    Frame();
    EXPECT_EQ(panel->ShownKey(), "Text.Tutorial.Demo.Move_Touch");
    EXPECT_EQ(panel->m_label->GetText(), Localization::Get("Text.Tutorial.Demo.Move_Touch")) << "at once";

    // The scheme goes back to 0 first, so that setting it to 1 further down is a real change while
    // the second set is on show.
    VirtualInputs::SetCurrentControlScheme(0, false);
    panel->ShowText(std::vector<std::string>{"Text.Tutorial.Page.EquipShovel", ""});
    // Twice the usual wait, because the old text has to fade out before the new one fades in.
    Frame(60);
    VirtualInputs::SetCurrentControlScheme(1, false);
    Frame(2);
    EXPECT_EQ(panel->ShownKey(), "Text.Tutorial.Page.EquipShovel");
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f) << "the same text stays up";
}

TEST_F(TutorialPanels, PagesHideAndComingBack) {
    TutorialLevelInfoPanel* panel = MakePanel();
    panel->ShowPanel(Page::StandOnDesk);
    Frame(30);
    EXPECT_EQ(ActivePages(panel), std::vector<Page>{Page::StandOnDesk});
    panel->ShowPanel(Page::StandOnDesk);
    Frame();
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f) << "the active page again does nothing";

    // MakePanel built no page of this type. The request still switches the StandOnDesk page off,
    // which leaves no page active instead of a stale one.
    panel->ShowPanel(Page::EquipShovel);
    Frame(40);
    EXPECT_TRUE(ActivePages(panel).empty()) << "no page of that type";

    panel->Hide();
    Frame(40);
    EXPECT_FALSE(Stacked(panel)) << "off the stack once faded out";
    // Leaving the stack must not deactivate the object, since the same panel is asked for another
    // text right after this.
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf()) << "yet still running";
    panel->ShowText(kMove);
    Frame(30);
    EXPECT_TRUE(Stacked(panel));
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.0f);
}

TEST_F(TutorialPanels, TheBoardStopsTimeAndFadesOnTheFirstPressOnly) {
    engine::GameObject* go = engine::GameObject::Create("TutorialBlockingPanel");
    go->AddComponent<engine::UIPanel>();
    Tween(go, 0.0f, 1.0f);
    auto* board = go->AddComponent<TutorialLevelBlockingInfo>();
    board->Show(nullptr);
    // One frame after Show the value must still be in the lower half, which rules out a board that
    // appears at full strength.
    Frame();
    EXPECT_LT(board->m_tween->GetValue(), 0.5f) << "fades in from nothing";
    Frame(30);
    EXPECT_FLOAT_EQ(board->m_tween->GetValue(), 1.0f);
    EXPECT_TRUE(UIPanelManager::Instance()->isTimePaused());
    // The time scale is 0 while the board is up. A fade tied to scaled time would freeze here and
    // the board could never go away.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    board->OnSelect();
    Frame(3);
    // Taken three frames into the fade out. If a further press restarted or reversed the fade, the
    // next value would not be lower than this one.
    const float fading = board->m_tween->GetValue();
    board->OnCancel();
    board->OnSelect();
    Frame();
    EXPECT_LT(board->m_tween->GetValue(), fading) << "more presses change nothing";
    EXPECT_TRUE(Stacked(board)) << "on the stack until faded out";
    // The raw pointer says nothing once the object is destroyed, whereas the reference then tests
    // as false.
    engine::Ref<engine::GameObject> ref(go);
    Frame(30);
    EXPECT_FALSE(Stacked(board));
    // Leaving the stack comes first and the destruction may take effect a little later, hence the
    // extra frames.
    Frame(2);
    EXPECT_FALSE(ref) << "destroyed";
    EXPECT_FALSE(UIPanelManager::Instance()->isTimePaused());
}

class WorldHighlight : public TutorialPanels {
protected:
    // This Make hides the inherited template of the same name, which is why the tests below have
    // to write TutorialPanels::Make to create a ControllerMapping.
    WorldButtonHighlight* Make() {
        engine::GameObject* go = engine::GameObject::Create("ArrowHighlight");
        auto* arrow =
            engine::GameObject::Create("Arrow", go->GetTransform())->AddComponent<engine::SpriteRenderer>();
        auto* button =
            engine::GameObject::Create("Button", go->GetTransform())->AddComponent<engine::SpriteRenderer>();
        auto* h = go->AddComponent<WorldButtonHighlight>();
        h->m_arrow_image = arrow;
        h->m_button_image = button;
        auto texture = engine::Texture::Create(8, 8, "buttons");
        // Each button value indexes both lists. All twelve sprites show the same area of one
        // texture but are separate objects, so Shown can tell from the sprite itself which list
        // and which button it came from.
        for (int i = 0; i < 6; ++i) {
            h->m_button_images.push_back(engine::Sprite::Create(texture, {0, 0, 8, 8}));
            h->m_button_images_Controller.push_back(engine::Sprite::Create(texture, {0, 0, 8, 8}));
        }
        // The two sizes differ so that the scale alone reveals which set was applied.
        h->m_NonControllerButtonSize = {1.0f, 1.0f, 1.0f};
        h->m_ControllerButtonSize = {0.5f, 0.5f, 1.0f};
        h->m_offset = {0.0f, 1.0f, 0.0f};
        h->Awake();
        return h;
    }
    // The picture shown: ("pad" or "screen", button), or ("", none) with the renderer off.
    static std::pair<std::string, int> Shown(const WorldButtonHighlight* h) {
        const engine::SpriteRenderer* r = h->m_button_image.Get();
        if (!r->IsEnabled() || !r->GetSprite()) return {"", -1};
        for (int i = 0; i < 6; ++i) {
            if (h->m_button_images[i] == r->GetSprite()) return {"screen", i};
            if (h->m_button_images_Controller[i] == r->GetSprite()) return {"pad", i};
        }
        // A sprite from neither list is reported apart from a hidden picture, so a failure message
        // shows which of the two happened.
        return {"?", -1};
    }
};

TEST_F(WorldHighlight, ThePictureFollowsTheControllerFocus) {
    auto* mapping = TutorialPanels::Make<ControllerMapping>("ControllerMapping");
    Frame();
    WorldButtonHighlight* h = Make();
    engine::Transform* desk = engine::GameObject::Create("Desk")->GetTransform();
    // The marker stands at the target plus m_offset: (3, 4) plus (0, 1) gives the (3, 5) expected
    // below.
    desk->SetPosition({3.0f, 4.0f, 0.0f});

    // The first button is for the screen and the second for a controller; none as the second means
    // the first is used for both.
    h->SetTarget(desk, Btn::B, Btn::none);
    Frame();
    EXPECT_TRUE(h->isShowing());
    EXPECT_EQ(h->GetTransform()->GetPosition(), (engine::Vector3{3.0f, 5.0f, 0.0f}));
    EXPECT_EQ(Shown(h), (std::pair<std::string, int>{"screen", 1}));
    Connect(101, "Pad");
    Frame();
    EXPECT_EQ(Shown(h), (std::pair<std::string, int>{"pad", 1})) << "(B, none) is B with a controller";
    EXPECT_FLOAT_EQ(h->m_button_image->GetTransform()->GetLocalScale().x, 0.5f);

    // No frame runs between this call and the check, so the picture has to change inside
    // SetTarget. The controller's button is X, index 2.
    h->SetTarget(desk, Btn::B, Btn::X);
    EXPECT_EQ(Shown(h), (std::pair<std::string, int>{"pad", 2}));
    // The swap back also has to happen within the call, without a frame or a new SetTarget.
    mapping->ResetControllerFocused();
    EXPECT_EQ(Shown(h), (std::pair<std::string, int>{"screen", 1})) << "swapped on disconnect";
    EXPECT_FLOAT_EQ(h->m_button_image->GetTransform()->GetLocalScale().x, 1.0f);

    // A scale of 2 belongs to neither set. Its survival shows that repeating the same pair of
    // buttons does not apply the picture again.
    h->m_button_image->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    h->SetTarget(desk, Btn::B, Btn::X);
    EXPECT_FLOAT_EQ(h->m_button_image->GetTransform()->GetLocalScale().x, 2.0f)
        << "the same buttons keep the scale";

    h->SetTarget(desk, Btn::none, Btn::none);
    EXPECT_EQ(Shown(h).second, -1);
    EXPECT_TRUE(h->m_arrow_image->IsEnabled()) << "the arrow alone";

    engine::Destroy(desk->GetGameObject());
    Frame(2);
    EXPECT_FALSE(h->isShowing()) << "a destroyed target hides it";
}

TEST_F(WorldHighlight, ATvBoxKeepsTheOnScreenPictureAndTheSwitcherChoosesOnEachEnabling) {
    engine::DeviceInfo::SetModel("AFTMM");
    auto* mapping = TutorialPanels::Make<ControllerMapping>("ControllerMapping");
    Frame();
    Connect(101, "Pad");
    Frame();
    ASSERT_TRUE(mapping->isControllerFocused());
    WorldButtonHighlight* h = Make();
    h->SetTarget(engine::GameObject::Create("Vent")->GetTransform(), Btn::B, Btn::X);
    EXPECT_EQ(Shown(h), (std::pair<std::string, int>{"screen", 1}));

    engine::GameObject* board = engine::GameObject::Create("Board");
    // The board stays inactive while the switcher is added and given its two menus, so that they
    // are both known when it is first enabled.
    board->SetActive(false);
    auto* sw = board->AddComponent<IsControllerTutorialSwitcher>();
    sw->ControllerMenu = engine::GameObject::Create("Controller", board->GetTransform());
    sw->NonControllerMenu = engine::GameObject::Create("Touch", board->GetTransform());
    board->SetActive(true);
    EXPECT_FALSE(sw->ControllerMenu->ActiveSelf()) << "a TV box";
    EXPECT_TRUE(sw->NonControllerMenu->ActiveSelf());
    // The old mapping is removed at once, not at the end of a frame, so it is gone before the
    // second one is created.
    engine::DestroyImmediate(mapping);
    engine::DeviceInfo::SetModel("");
    auto* desk = TutorialPanels::Make<ControllerMapping>("Desktop");
    Frame();
    // Focus changes while the board is enabled. The switcher only chooses when it is enabled, so
    // the menus stay as they were until the board is turned off and on again.
    desk->SetControllerFocused();
    EXPECT_FALSE(sw->ControllerMenu->ActiveSelf()) << "no change while enabled";
    board->SetActive(false);
    board->SetActive(true);
    EXPECT_TRUE(sw->ControllerMenu->ActiveSelf());
    EXPECT_FALSE(sw->NonControllerMenu->ActiveSelf());
}

}  // namespace
