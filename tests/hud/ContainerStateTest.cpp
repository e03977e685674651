// Opening a container through the character state: the view its object names opens on it, closing
// the view ends the state, and somebody else's desk opens only after the theft's bar.
#include <gtest/gtest.h>

#include "InventoryHudFixture.h"
#include "characters/BaseCharacterState.h"
#include "characters/DeskOpenState.h"
#include "input_ui/UIPanelManager.h"
#include "regime/ActivityInfo.h"

namespace hud {
namespace {

// Puts a desk in front of the player, offers it with a named state, interacts, and checks whether
// the right view opens and the state ends. The offer comes from SetObjectInteractionHandler and is
// taken up by Interact, after which a few frames let the state start and find its view. Owner and
// view names must be set before that point. A state may end by the view closing, by walking off or
// by finding no view, and the player must be free afterwards in each case.
struct OwnerCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* owner;
    // False means that the theft's bar comes first and the view stays shut meanwhile.
    bool opens;
};

// GoogleTest finds this through OwnerCase's namespace, so the two must stay together; without it a
// failure would print the case as raw bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the owner cases to the common fixture. The tests without a parameter use InventoryHud
// directly and so run once each.
class ContainerState : public InventoryHud, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ContainerState, TheNamedViewOpensAtOnceOnlyOnADeskThePlayerMayOpen) {
    const OwnerCase& c = GetParam();
    player->characterID = "Prisoner04";
    ItemInventory* desk = Desk();
    desk->GetComponent<ItemContainer>()->SetOwnerID(c.owner);
    desk->GetGameObject()->AddComponent<ActivityInfo>()->UI_Controller_Name = "ContainerView";
    ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
    ASSERT_TRUE(player->SetObjectInteractionHandler(desk->GetGameObject(), "OpenContainerState", {}, {}));
    ASSERT_TRUE(player->Interact(false));
    m_App.Frames(3);
    EXPECT_EQ(view->IsShowing(), c.opens);
    // Holds for every owner, because the state is active both while the view is open and while the
    // bar runs.
    EXPECT_TRUE(player->isInteracting()) << "looking in, or the theft's bar";
    if (!c.opens) {
        // Walking off aborts the theft: nothing shown, the state ends.
        player->state->Walk({1.0f, 0.0f});
        m_App.Frames(3);
        EXPECT_FALSE(view->IsShowing());
        EXPECT_FALSE(player->isInteracting());
    } else {
        // Selecting in the open view takes the item, which proves that the view is bound to this
        // desk and not merely visible.
        view->OnSelect();
        EXPECT_EQ(pockets->GetItemCount(), 1) << "the sock is taken";
        UIPanelManager::Instance()->PopPanel(view);
        m_App.Frames(3);
        EXPECT_FALSE(player->isInteracting()) << "closing the view ends the state";
    }
    EXPECT_FALSE(player->interactionTarget) << "the offer is withdrawn";
}

// The player is Prisoner04. His own desk and those of the two job holders open at once; of these
// owners only Prisoner05, a fellow inmate, makes it a theft.
INSTANTIATE_TEST_SUITE_P(Owners, ContainerState,
                         ::testing::Values(OwnerCase{"HisOwn", "Prisoner04", true},
                                           OwnerCase{"TheJanitors", "Janitor", true},
                                           OwnerCase{"TheGardeners", "Gardener", true},
                                           OwnerCase{"AnotherInmates", "Prisoner05", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryHud, AContainerThatNamesNoViewStaysShutAndTheStateEnds) {
    ItemInventory* desk = Desk();
    // No view has this name, so the lookup finds nothing. The state must then end by itself, since
    // there is no view whose closing could end it.
    desk->GetGameObject()->AddComponent<ActivityInfo>()->UI_Controller_Name = "NoSuchView";
    ASSERT_TRUE(player->SetObjectInteractionHandler(desk->GetGameObject(), "OpenContainerState", {}, {}));
    ASSERT_TRUE(player->Interact(false));
    m_App.Frames(3);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(player->isInteracting());
    EXPECT_FALSE(player->interactionTarget);
}

// The plain desk state: the view named "DeskUIController" under "DeskUI" opens on the desk, and
// closing it ends the state.
TEST_F(InventoryHud, TheDeskStateOpensTheDeskViewAndEndsWhenItCloses) {
    engine::GameObject* deskUI = engine::GameObject::Create("DeskUI", root->GetTransform());
    // The state finds its view by these names, so the renaming and the move under DeskUI have to
    // come before Interact.
    view->GetGameObject()->SetName("DeskUIController");
    view->GetTransform()->SetParent(deskUI->GetTransform(), false);
    ItemInventory* desk = Desk();
    desk->GetComponent<ItemContainer>()->SetOwnerID("Prisoner05");
    ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
    ASSERT_TRUE(player->SetObjectInteractionHandler(desk->GetGameObject(), "DeskOpenState", {}, {}));
    ASSERT_TRUE(player->Interact(false));
    m_App.Frames(3);
    // The state object is reached through the player while it is still active, to check which view
    // it found.
    auto* state = dynamic_cast<DeskOpenState*>(player->state.Get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->DeskUIController.Get(), view);
    EXPECT_TRUE(view->IsShowing()) << "no theft here: the desk opens at once";
    EXPECT_EQ(view->GetItemInventory(), desk);
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(3);
    EXPECT_FALSE(player->isInteracting());
}

// Many openings leave no state behind: each finishes once and goes.
TEST_F(InventoryHud, RepeatedOpeningsLeaveNoStateBehind) {
    ItemInventory* desk = Desk();
    desk->GetComponent<ItemContainer>()->SetOwnerID("Prisoner04");
    player->characterID = "Prisoner04";
    desk->GetGameObject()->AddComponent<ActivityInfo>()->UI_Controller_Name = "ContainerView";
    for (int i = 0; i < 200; ++i) {
        // Each round needs a new offer, because the last one was withdrawn when it was taken up.
        ASSERT_TRUE(player->SetObjectInteractionHandler(desk->GetGameObject(), "OpenContainerState", {}, {}));
        ASSERT_TRUE(player->Interact(false));
        m_App.Frames(2);
        ASSERT_TRUE(view->IsShowing()) << i;
        if (i % 2) {
            UIPanelManager::Instance()->PopPanel(view);
        } else {
            // On even rounds the walk and the close follow each other with no frame between, so
            // two endings reach the same state and it must finish only once. Odd rounds close the
            // view alone.
            player->state->Walk({1.0f, 0.0f});
            UIPanelManager::Instance()->PopPanel(view);
        }
        m_App.Frames(2);
        ASSERT_FALSE(player->isInteracting()) << i;
    }
    std::vector<BaseCharacterState*> left;
    // States are components on the player's object. One left over from each opening would add up
    // to 200 here.
    player->GetGameObject()->GetComponents(left);
    EXPECT_TRUE(left.empty()) << left.size() << " states left";
}

}  // namespace
}  // namespace hud
