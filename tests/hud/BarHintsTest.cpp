// Hints about what the player has just got or seen (the item hints the bar asks, the desk hint
// and the desk view's title), the TV remote moving off the bar, and the floor-drop blockers.
#include <gtest/gtest.h>

#include "InventoryHudFixture.h"
#include "TestHints.h"
#include "ai/NamesManager.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/UILabel.h"
#include "hud/UIDeskController.h"
#include "items/ItemGeneral.h"
#include "items/PreventDropOnGround.h"
#include "tutorial/DeskTutorial.h"
#include "tutorial/ItemHints.h"
#include "tutorial/TutorialManager.h"

namespace hud {
namespace {

using Id = TutorialManager::Tutorials;

// Checks when hints come up and when they stop being pending, and also how the bar, the desk title
// and the floor-drop rule react to changes around them. The fixture registers five hints, finishes
// their loading and runs two frames before a test starts. Pocketed items and closed views then
// trigger hints, which appear on a clipboard or in a bubble, and the manager's pending flag tells
// whether one is still to come. The drop blocker tests need no HUD and use a bare app.
class BarHints : public InventoryHud {
protected:
    BarHints() {
        hints.Add<EquipableItemTutorial>();
        hints.Add<CraftingTutorial>();
        hints.Add<EquipWeaponHint>();
        hints.Add<EquipToolHint>();
        hints.Add<DeskTutorial>();
        test::TestHints::FinishLoading();
        m_App.Frames(2);
    }
    bool Pending(Id id) const { return hints.manager->GetTutorialPending(id); }
    // Closes the clipboard once it has been open long enough.
    void CloseClipboard() {
        m_App.Frames(75);
        hints.modal->OnSelect();
        m_App.Frames(2);
    }
    test::TestHints hints;
};

// One item can set off several hints, and a hint that has been shown is not offered again. The
// sock uses up crafting, the trowel then brings the equip hint and the tool page together, and the
// shiv is left with the weapon page alone.
TEST_F(BarHints, EachItemHintShowsForTheFirstItemItFitsAndIsAskedOnce) {
    Pocket({"Sock"});
    EXPECT_EQ(hints.modal->ShownHint(), Id::Crafting) << "any item can be crafted";
    CloseClipboard();
    EXPECT_FALSE(Pending(Id::Crafting));
    EXPECT_TRUE(Pending(Id::EquipableItems)) << "a sock cannot be equipped";
    EXPECT_TRUE(Pending(Id::EquipTools));
    EXPECT_TRUE(Pending(Id::EquipWeapons));

    Pocket({"", "Trowel"});
    EXPECT_EQ(hints.modal->ShownHint(), Id::EquipableItems);
    // Clipboard and bubble are separate outlets, so two hints for the same item can show at the
    // same time.
    EXPECT_EQ(hints.bubble->ShownHint(), Id::EquipTools) << "the tool page in the bubble";
    CloseClipboard();
    EXPECT_FALSE(Pending(Id::EquipableItems));
    EXPECT_FALSE(Pending(Id::EquipTools));
    EXPECT_TRUE(Pending(Id::EquipWeapons)) << "a trowel is no weapon";

    Pocket({"", "", "Comb Shiv"});
    EXPECT_EQ(hints.bubble->QueuedCount(), 1u) << "the weapon page waits for the tool page";
    // 480 frames give the queue time to move on; the weapon hint has to stop being pending without
    // any key press.
    m_App.Frames(8 * 60);
    EXPECT_FALSE(Pending(Id::EquipWeapons));
}

TEST_F(BarHints, TheDeskViewNamesItsOwnerAndClosingAContainerShowsTheDeskHintOnlyForADesk) {
    auto* names = engine::GameObject::Create("Names")->AddComponent<NamesManager>();
    // Maps a character ID to the name shown. The title is built from it, so owner Prisoner02 gives
    // "Knuckles Bray's desk".
    names->InmateNames = {{"Prisoner02", "Knuckles Bray"}};
    auto* deskView = Make("Prefabs/UI/DeskView")->GetComponent<UIInventoryView>();
    ASSERT_NE(deskView, nullptr);
    const engine::UILabel* title = deskView->GetComponent<UIDeskController>()->m_label.Get();
    ASSERT_NE(title, nullptr);

    // A plain container window shows no desk hint.
    view->OpenInventoryUI(Desk());
    m_App.Frames(2);
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(1);
    // That window was opened on a desk as well, so it is the view and not the inventory that
    // decides about the hint.
    EXPECT_TRUE(Pending(Id::DeskHint));

    ItemInventory* owned = Desk();
    owned->GetItemContainer()->SetOwnerID("Prisoner02");
    deskView->OpenInventoryUI(owned);
    m_App.Frames(2);
    EXPECT_EQ(title->GetText(), "Knuckles Bray's desk");
    UIPanelManager::Instance()->PopPanel(deskView);
    // The hint is taken up when the view closes, so the flag is read a frame after the pop.
    m_App.Frames(1);
    EXPECT_FALSE(Pending(Id::DeskHint)) << "the desk hint after the first desk visit";

    deskView->OpenInventoryUI(Desk());
    m_App.Frames(2);
    EXPECT_EQ(title->GetText(), "Desk") << "no named owner";
    UIPanelManager::Instance()->PopPanel(deskView);
}

TEST_F(BarHints, OnATvBoxMovingTheRemoteOffTheBarClearsItsChoice) {
    Pocket({"Sock", "Comb"});
    engine::GameObject* elsewhere = engine::GameObject::Create("Pause Button", root->GetTransform());
    for (const char* model : {"Desktop", "AFTMM"}) {
        SCOPED_TRACE(model);
        engine::DeviceInfo::SetModel(model);
        bar->SetSelected(1);
        engine::UICamera::SetSelectedObject(elsewhere);
        // The same focus change gives two results: on the TV model the bar drops its choice to -1,
        // elsewhere slot 1 stays chosen.
        EXPECT_EQ(bar->GetCurrentSelection(), std::string(model) == "AFTMM" ? -1 : 1);
        // Clears the focus so that the second pass again sees it move to the button.
        engine::UICamera::SetSelectedObject(nullptr);
    }
    engine::DeviceInfo::SetModel("");
}

TEST(DropBlockers, EachEnabledBlockerCountsOnceAndTheLastOneOffAllowsDropsAgain) {
    test::TestApp app;
    auto* a = engine::GameObject::Create("A")->AddComponent<PreventDropOnGround>();
    auto* b = engine::GameObject::Create("B")->AddComponent<PreventDropOnGround>();
    // Both blockers were enabled on being added, so the shared count starts at 2 without any
    // SetEnabled call.
    EXPECT_FALSE(PreventDropOnGround::CanWeDropOnGround());
    a->SetEnabled(true);
    EXPECT_EQ(PreventDropOnGround::c_DropOnFloorCount, 2) << "enabling again does not count again";
    a->SetEnabled(false);
    EXPECT_FALSE(PreventDropOnGround::CanWeDropOnGround()) << "one is still on";
    // b is destroyed while still enabled, and the destruction itself must take it off the count:
    // 2, then 1 after a was switched off, then 0. The frame lets the destruction go through.
    engine::Destroy(b->GetGameObject());
    app.Frames(1);
    EXPECT_TRUE(PreventDropOnGround::CanWeDropOnGround()) << "destroyed, it no longer counts";
    // Back to 1, then destroyed: the static count has to end at 0, or drops would stay blocked for
    // whatever runs next.
    a->SetEnabled(true);
    engine::Destroy(a->GetGameObject());
    app.Frames(1);
    EXPECT_EQ(PreventDropOnGround::c_DropOnFloorCount, 0);
}

TEST(DropBlockers, ARedirectStandsInForItsObjectUnlessItNamesNone) {
    test::TestApp app;
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    engine::GameObject* front = engine::GameObject::Create("Front");
    auto* divert = front->AddComponent<DivertObject>();
    // A redirect without a target must give back the object itself, not null, so callers can use
    // the result directly. Null comes back only for null.
    EXPECT_EQ(ItemGeneral::GetActualGameObject(front), front) << "no target";
    divert->DivertTo = shelf;
    EXPECT_EQ(ItemGeneral::GetActualGameObject(front), shelf);
    EXPECT_EQ(ItemGeneral::GetActualGameObject(shelf), shelf);
    EXPECT_EQ(ItemGeneral::GetActualGameObject(nullptr), nullptr);
}

}  // namespace
}  // namespace hud
