// The panel stack: depths, passive panels, pause and input timing, pops, the blocker, scene loads, routing.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UILabel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FeedbackDialog.h"
#include "input_ui/PanelCloser.h"
#include "input_ui/QuitButton.h"
#include "input_ui/SimplePanel.h"
#include "input_ui/UIPanelBlocker.h"

namespace {

using engine::UICamera;
using inputui::PanelTest;
using inputui::RecordingPanel;
using Log = std::vector<std::string>;

// The extra manager is disabled rather than taking over, so pointers to the first one stay right.
TEST_F(PanelTest, InstanceIsOneSceneSurvivingObjectAndASecondManagerStandsDown) {
    EXPECT_EQ(manager->GetGameObject()->GetName(), "UIPanelManager");
    EXPECT_EQ(manager->GetGameObject()->GetScene(),
              engine::Application::Current().GetDontDestroyOnLoadScene());
    EXPECT_EQ(UIPanelManager::Instance(), manager);
    auto* second = Make<UIPanelManager>("Second");
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(UIPanelManager::Instance(), manager);
}

// The new depth is ten above the larger of a floor and the deepest stacked panel. The empty stack
// gives 110, which puts the floor at 100.
TEST_F(PanelTest, EveryPushDrawsTenAboveTheDeepestStackedPanel) {
    RecordingPanel* a = MakePanel("A");
    manager->PushPanel(a);
    EXPECT_EQ(DepthOf(a), 110) << "a push on an empty stack";
    RecordingPanel* b = MakePanel("B");
    manager->PushPanel(b);
    // Depths changed by hand show that a push reads them from the panels instead of counting
    // pushes: the larger of 100 and 120, plus 10, is 130.
    a->GetUIPanel()->SetDepth(100);
    b->GetUIPanel()->SetDepth(120);
    RecordingPanel* c = MakePanel("C");
    manager->PushPanel(c);
    EXPECT_EQ(DepthOf(c), 130);
    EXPECT_EQ(manager->GetStackCount(), 3);
    EXPECT_EQ(manager->GetTopPanel(), c);
    // The argument is a floor for the result: 500 exceeds the deepest panel at 130, so it comes
    // back unchanged.
    EXPECT_EQ(manager->GetMaxUIPanelDepth(500), 500);
}

// Stack position and drawing depth are separate here: a passive panel goes in at index 0, yet gets
// its depth from the usual rule, so Normal has 110 and Passive 120.
TEST_F(PanelTest, PassivePanelsGoToTheBottomAndTakeInputOnlyWhenNothingElseCan) {
    RecordingPanel* n = MakePanel("Normal");
    manager->PushPanel(n);
    RecordingPanel* p = MakePanel("Passive");
    p->passive = true;
    manager->PushPanel(p);
    EXPECT_EQ(manager->GetStack().front().Get(), p) << "inserted at index 0";
    EXPECT_EQ(manager->GetTopPanel(), n);
    EXPECT_GT(DepthOf(p), DepthOf(n)) << "but drawn above";
    EXPECT_EQ(manager->GetInputPanel(), n);

    // This takes off Normal, the top, and leaves Passive alone. Passive2 then goes in beneath it
    // at index 0, so Passive is the top one of the two.
    manager->PopPanel();
    RecordingPanel* q = MakePanel("Passive2");
    q->passive = true;
    manager->PushPanel(q);
    EXPECT_EQ(manager->GetInputPanel(), p) << "only passive panels: the top one";
}

TEST_F(PanelTest, ASecondPushOfAStackedPanelIsIgnoredAndLogged) {
    engine::MemoryLogSink sink;
    RecordingPanel* a = MakePanel("A");
    manager->PushPanel(a);
    manager->PushPanel(MakePanel("B"));
    // Cleared after the first pushes, so any entry found below would come from the repeated push.
    log.clear();
    manager->PushPanel(a);
    EXPECT_EQ(manager->GetStackCount(), 2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Warning, "already on the stack"));
    manager->PushPanel(nullptr);
    EXPECT_EQ(manager->GetStackCount(), 2);
}

// The gap between the pause state and its effects exists only inside a frame, so the checks run in
// the driver's Update and are repeated after the frame has ended.
TEST_F(PanelTest, TimePauseShowsAtOnceWhileTimeScaleAndInputFollowAtTheEndOfTheFrame) {
    RecordingPanel* plain = MakePanel("Plain");
    RecordingPanel* box = MakePanel("Box", true);
    InFrame([&] {
        manager->PushPanel(plain);
        manager->PushPanel(box);
        // isTimePaused answers from the stack as it is now, whereas the time scale and the game
        // input flag still hold their values from before the push.
        EXPECT_TRUE(manager->isTimePaused());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(manager->IsGameInputActive());
    });
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(manager->IsGameInputActive());
    EXPECT_FALSE(manager->isInputActive());

    // The pop follows the same order in reverse: the pause is gone at once, but the game stays
    // frozen and without input until the frame ends.
    InFrame([&] {
        manager->PopPanel();
        EXPECT_FALSE(manager->isTimePaused());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(manager->IsGameInputActive());
    });
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(manager->IsGameInputActive());
}

// Closing a panel below the top logs no hide for it, and the top panel gets a resume although it
// was never covered. Code in OnResume must therefore cope with a panel that was showing all along.
TEST_F(PanelTest, PoppingANonTopPanelClosesItAndResumesTheTop) {
    RecordingPanel* a = MakePanel("A");
    RecordingPanel* b = MakePanel("B");
    manager->PushPanel(a);
    manager->PushPanel(b);
    log.clear();
    EXPECT_TRUE(manager->PopPanel(a));
    EXPECT_EQ(log, (Log{"A:close", "B:resume"}));
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(manager->PopPanel(a)) << "no longer stacked";
    // The overload without an argument returns the panel it took off, or null on an empty stack;
    // the one with an argument returns whether the panel was stacked.
    EXPECT_EQ(manager->PopPanel(), b);
    EXPECT_EQ(manager->PopPanel(), nullptr) << "an empty stack";
}

TEST_F(PanelTest, ExclusivePushHidesTheTopAndThePopResumesItWithItsSelection) {
    RecordingPanel* under = MakePanel("Under");
    RecordingPanel* keeper = MakePanel("Keeper");
    keeper->alwaysShow = true;
    engine::GameObject* button = MakeButton("Button");
    manager->PushPanel(under);
    // Selected after the push, so this is the selection that the covered panel has to remember
    // when Cover arrives.
    UICamera::SetSelectedObject(button);
    RecordingPanel* cover = MakePanel("Cover");
    cover->exclusive = true;
    manager->PushPanel(cover);
    EXPECT_FALSE(under->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(under->IsShowing());
    // Cleared first, so the button found selected below can only have been put back by the resume.
    UICamera::SetSelectedObject(nullptr);
    manager->PopPanel();
    EXPECT_TRUE(under->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UICamera::GetSelectedObject(), button) << "given back on resume";

    manager->PushPanel(keeper);
    // The same cover is pushed a second time, which works because its destroyOnClose flag is false
    // and the pop left the object alive.
    manager->PushPanel(cover);
    EXPECT_TRUE(keeper->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(keeper->IsShowing()) << "AlwaysShow stays showing when covered";
}

// The selection held before the first push is kept until the stack is empty. With two panels the
// first pop therefore restores nothing and the second one does.
TEST_F(PanelTest, TheFirstSelectionComesBackAfterTheLastPopOnlyWhenItIsAnEnabledButton) {
    engine::GameObject* button = MakeButton("Button");
    UICamera::SetSelectedObject(button);
    manager->PushPanel(MakePanel("A"));
    manager->PushPanel(MakePanel("B"));
    UICamera::SetSelectedObject(nullptr);
    manager->PopPanel();
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr) << "not before the stack is empty";
    manager->PopPanel();
    EXPECT_EQ(UICamera::GetSelectedObject(), button);

    // The button is still the remembered selection, but it is disabled now, so the last pop leaves
    // nothing selected.
    button->GetComponent<engine::UIButton>()->SetIsEnabled(false);
    manager->PushPanel(MakePanel("C"));
    UICamera::SetSelectedObject(nullptr);
    manager->PopPanel();
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);
}

class BlockerTest : public PanelTest {
public:
    BlockerTest() {
        engine::GameObject* go = engine::GameObject::Create("Blocker", root->GetTransform());
        // The panel and hit area go on before the blocker component, so both are there when it
        // starts. The area matches the fixture's 1280 x 720 screen.
        go->AddComponent<engine::UIPanel>();
        go->AddComponent<engine::UIHitArea>()->SetSize({1280.0f, 720.0f});
        blocker = go->AddComponent<UIPanelBlocker>();
    }
    bool Shown() { return blocker->panel()->GetGameObject()->ActiveSelf(); }
    UIPanelBlocker* blocker = nullptr;
};

TEST_F(BlockerTest, TheBlockerLiesUnderTheTopPanelUnlessThatPanelDrawsItsOwnOverlay) {
    EXPECT_EQ(UIPanelBlocker::instance(), blocker);
    EXPECT_FALSE(Shown()) << "starts hidden";
    RecordingPanel* a = MakePanel("A");
    manager->PushPanel(a);
    EXPECT_TRUE(Shown());
    // The panel on an empty stack gets 110 and the blocker lies two below it, at 108, so it covers
    // whatever is drawn deeper but not the panel itself.
    EXPECT_EQ(blocker->panel()->GetDepth(), 108);
    RecordingPanel* own = MakePanel("Own");
    own->m_manageOwnOverlay = true;
    manager->PushPanel(own);
    EXPECT_FALSE(Shown());
    // With Own gone, A is the top panel again, and the blocker is judged anew against A.
    manager->PopPanel();
    EXPECT_TRUE(Shown());
    manager->PopPanel();
    EXPECT_FALSE(Shown()) << "an empty stack";

    // The player's item bar on top.
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    RecordingPanel* bar = MakePanel("Bar");
    // Being the player's inventory panel is what keeps the blocker hidden here; a plain panel such
    // as A shows it.
    player->m_InventoryPanel = bar;
    manager->PushPanel(bar);
    EXPECT_FALSE(Shown());
}

// The press is passed on as OnCancel. The recording panel only logs it and stays on top, so the
// second press meets the same panel with closing on press turned off, and the log stays at one
// entry.
TEST_F(BlockerTest, APressOnTheBlockerCancelsTheTopPanelWhenItAllows) {
    RecordingPanel* a = MakePanel("A");
    manager->PushPanel(a);
    log.clear();
    blocker->OnPress(true);
    EXPECT_EQ(log, (Log{"A:cancel"}));
    a->m_managedOverlayCloseOnPress = false;
    blocker->OnPress(true);
    EXPECT_EQ(log.size(), 1u);

    // The sink must exist before the second blocker is added, as the error is logged while that
    // component is being set up. The first blocker remains the instance.
    engine::MemoryLogSink sink;
    engine::GameObject* go = engine::GameObject::Create("Second Blocker", root->GetTransform());
    go->AddComponent<engine::UIPanel>();
    go->AddComponent<UIPanelBlocker>();
    EXPECT_TRUE(
        sink.Contains(engine::LogLevel::Error, "You should only have one uipanelBlocker in the scene"));
    EXPECT_EQ(UIPanelBlocker::instance(), blocker);
}

TEST_F(PanelTest, ASceneLoadEmptiesTheStackAndStartsTheSceneRunning) {
    RecordingPanel* pausing = MakePanel("Pausing", true);
    engine::GameObject* button = MakeButton("Button");
    UICamera::SetSelectedObject(button);
    manager->PushPanel(pausing);
    // The pause takes effect at the end of a frame, so without this one the scene load would have
    // no frozen clock or held input to reset.
    Frame();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_FALSE(manager->IsGameInputActive());

    // The load is carried out during the next Frame(). The panel and the button belong to the old
    // scene and are not used after this.
    engine::SceneManager::LoadScene("TitleScene");
    Frame();
    EXPECT_EQ(UIPanelManager::Instance(), manager) << "the manager survives";
    EXPECT_EQ(manager->GetStackCount(), 0);
    EXPECT_EQ(manager->GetTopPanel(), nullptr);
    EXPECT_TRUE(manager->IsGameInputActive());
    EXPECT_FALSE(manager->isTimePaused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // A further frame is needed so that DeltaTime comes from one that ran with the time scale back
    // at 1.
    Frame();
    EXPECT_GT(engine::Time::DeltaTime(), 0.0f);
}

// The bar has to return to 30 however often the panel above it is covered and resumed, so the
// depth saved at the first raise must not be overwritten while the bar is raised.
TEST_F(PanelTest, TheItemBarIsRaisedAboveAPanelAndPutBackAtItsOwnDepth) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    RecordingPanel* bar = MakePanel("Bar");
    bar->GetComponent<engine::UIPanel>()->SetDepth(30);
    player->m_InventoryPanel = bar;
    auto barDepth = [&] { return DepthOf(bar); };

    RecordingPanel* a = MakePanel("A");
    a->m_requires_player_inventory = true;
    // Low takes 110 and A takes 120, so the bar is raised to 121, one above the panel that asks
    // for it.
    manager->PushPanel(MakePanel("Low"));
    manager->PushPanel(a);
    ASSERT_EQ(DepthOf(a), 120);
    EXPECT_EQ(barDepth(), 121);
    RecordingPanel* cover = MakePanel("Cover");
    cover->exclusive = true;
    manager->PushPanel(cover);
    EXPECT_EQ(barDepth(), 30) << "put back on hide";
    manager->PopPanel();
    EXPECT_EQ(barDepth(), 121) << "raised again on resume";

    // Resumed without a hide: a non-exclusive panel pushed over it and popped again.
    manager->PushPanel(MakePanel("Over"));
    manager->PopPanel();
    EXPECT_EQ(barDepth(), 121);
    manager->PopPanel();
    EXPECT_EQ(barDepth(), 30) << "the bar's own depth, not the raised one";
    // -1 means that no depth is saved, so the next raise may record the bar's depth afresh.
    EXPECT_EQ(a->m_player_inventory_depth, -1);
}

// Select fires on the press while the other buttons wait for the release. That is why the first
// frame logs only the select, although four more keys are already down.
TEST_F(PanelTest, MenuButtonsReachTheInputPanelAndEquipOnlyOnATvBox) {
    RecordingPanel* a = MakePanel("A");
    manager->PushPanel(a);
    log.clear();
    Key(SDLK_RETURN, true);  // UIselect, on the press
    Frame();
    Key(SDLK_RETURN, false);
    Key(SDLK_BACKSPACE, true);  // UIcancel, on the release
    Key(SDLK_e, true);          // UITabRight
    Key(SDLK_q, true);          // UITabLeft
    Key(SDLK_z, true);          // Equip
    Frame();
    EXPECT_EQ(log, (Log{"A:select"}));
    Key(SDLK_BACKSPACE, false);
    Key(SDLK_e, false);
    Key(SDLK_q, false);
    Key(SDLK_z, false);
    Frame();
    EXPECT_EQ(log, (Log{"A:select", "A:cancel", "A:tabright", "A:tableft"})) << "no equip off a TV box";

    // The model is set before the mapping is made, and a frame follows before any key, so the
    // mapping is in place when Equip is pressed.
    engine::DeviceInfo::SetModel("AFTMM");
    Make<ControllerMapping>("ControllerMapping");
    Frame();
    log.clear();
    Key(SDLK_z, true);
    Frame();
    Key(SDLK_z, false);
    Frame();
    EXPECT_EQ(log, (Log{"A:equip"}));
}

TEST_F(PanelTest, SimplePanelSelectsItsFocusButtonAndClosesOnCancelWhenAsked) {
    engine::GameObject* go = engine::GameObject::Create("Simple", root->GetTransform());
    go->AddComponent<engine::UIPanel>();
    auto* simple = go->AddComponent<SimplePanel>();
    engine::GameObject* focus = MakeButton("Focus");
    simple->m_focus_button = focus;
    EXPECT_TRUE(simple->PausesGameTime() && simple->PausesGameInput() && !simple->AlwaysShow());
    // Show puts the panel on the manager's stack, as the checks after each cancel confirm.
    simple->Show(nullptr);
    EXPECT_EQ(UICamera::GetSelectedObject(), focus);
    simple->m_closeOnCancelButton = false;
    simple->OnCancel();
    EXPECT_TRUE(manager->IsPanelOnStack(simple));
    simple->m_closeOnCancelButton = true;
    simple->OnCancel();
    // With the flag off the cancel is ignored; with it on, the same call takes the panel off the
    // stack, and the object stays alive for the second Show below.
    EXPECT_FALSE(manager->IsPanelOnStack(simple));
    EXPECT_FALSE(go->ActiveSelf()) << "deactivated, not destroyed";
    EXPECT_TRUE(go->IsAlive());

    // Without a focus button the selection stays.
    simple->m_focus_button.Reset();
    engine::GameObject* other = MakeButton("Other");
    UICamera::SetSelectedObject(other);
    simple->Show(nullptr);
    EXPECT_EQ(UICamera::GetSelectedObject(), other);
}

// Space belongs to the game or to the menu depending on who holds the input, so the two click
// counters tell which side received each tap.
TEST_F(PanelTest, APanelHoldingGameInputKeepsTheKeysOnItsButtonsAndSpacePressesThem) {
    engine::GameObject* outside = MakeButton("Outside");
    int outsideClicks = 0;
    outside->GetComponent<engine::UIButton>()->Clicked().Add([&outsideClicks] { ++outsideClicks; }, root);
    RecordingPanel* menu = MakePanel("Menu", true);
    engine::GameObject* first = engine::GameObject::Create("First", menu->GetTransform());
    int firstClicks = 0;
    first->AddComponent<engine::UIButton>()->Clicked().Add([&firstClicks] { ++firstClicks; }, root);
    engine::GameObject::Create("Second", menu->GetTransform())->AddComponent<engine::UIButton>();
    menu->GetGameObject()->SetActive(false);
    UICamera::SetSelectedObject(outside);
    // Press and release fall in separate frames, so the button sees each change on its own.
    auto tapSpace = [this] {
        Key(SDLK_SPACE, true);
        Frame();
        Key(SDLK_SPACE, false);
        Frame();
    };

    // A panel that lets game input through (the item bar's kind) leaves the selection alone.
    manager->PushPanel(MakePanel("Bar"));
    EXPECT_EQ(UICamera::GetSelectedObject(), outside);
    Frame();
    tapSpace();
    EXPECT_EQ(outsideClicks, 0) << "in play Space is a game action, not a press";

    manager->PushPanel(menu);
    EXPECT_EQ(UICamera::GetSelectedObject(), first) << "the menu's first button, not the old selection";
    // Game input is switched off only at the end of a frame, so Space may press buttons only after
    // this one.
    Frame();
    tapSpace();
    EXPECT_EQ(firstClicks, 1) << "Space presses the selected button while the menu holds the game";

    manager->PopPanel(menu);
    // Game input also comes back at the end of a frame; a tap sent straight after the pop would
    // still count as the menu's.
    Frame();
    // Selected again, so that a wrongly routed Space would have a button to press and would show
    // in the counter.
    UICamera::SetSelectedObject(outside);
    tapSpace();
    EXPECT_EQ(outsideClicks, 0) << "with the menu gone Space is the game's again";
    EXPECT_EQ(firstClicks, 1);
}

TEST_F(PanelTest, CloserQuitButtonAndFeedbackDialog) {
    RecordingPanel* a = MakePanel("A");
    // The button sits below A in the hierarchy, and its click reaches A as a cancel rather than
    // popping it directly.
    engine::GameObject* close = engine::GameObject::Create("Close", a->GetTransform());
    auto* closeButton = close->AddComponent<engine::UIButton>();
    close->AddComponent<PanelCloser>();
    manager->PushPanel(a);
    log.clear();
    closeButton->OnClick();
    EXPECT_EQ(log, (Log{"A:cancel"}));

    // Feedback: not stacked; shown with its button selected, hidden with nothing selected.
    engine::GameObject* dialog = engine::GameObject::Create("Feedback", root->GetTransform());
    auto* feedback = dialog->AddComponent<FeedbackDialog>();
    feedback->messageLabel =
        engine::GameObject::Create("Label", dialog->GetTransform())->AddComponent<engine::UILabel>();
    feedback->button =
        engine::GameObject::Create("Ok", dialog->GetTransform())->AddComponent<engine::UIButton>();
    feedback->SetMessage("Picture saved", true);
    EXPECT_EQ(feedback->messageLabel->GetText(), "Picture saved");
    EXPECT_EQ(UICamera::GetSelectedObject(), feedback->button->GetGameObject());
    // The one stacked panel is still A, since the dialog never goes through the manager.
    EXPECT_EQ(manager->GetStackCount(), 1);
    feedback->Show(false);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);

    // Quit: the clock runs again and the title scene follows.
    engine::GameObject* quit = MakeButton("Quit");
    quit->AddComponent<QuitButton>();
    // The clock is stopped first so that the click has something to undo. The scale is back at 1
    // right after the click, while the scene changes only in the next frame.
    engine::Time::SetTimeScale(0.0f);
    quit->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
}

}  // namespace
