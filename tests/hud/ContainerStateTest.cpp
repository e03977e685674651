// Opening a container through the character state: the view its object names opens on it, closing
// the view ends the state, and somebody else's desk stays shut.
#include <gtest/gtest.h>

#include "InventoryHudFixture.h"
#include "input_ui/UIPanelManager.h"
#include "regime/ActivityInfo.h"

namespace hud {
namespace {

struct OwnerCase {
    const char* name;
    const char* owner;
    bool opens;
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class ContainerState : public InventoryHud, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ContainerState, TheNamedViewOpensOnlyOnADeskThePlayerMayOpen) {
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
    EXPECT_EQ(player->isInteracting(), c.opens);
    if (c.opens) {
        view->OnSelect();
        EXPECT_EQ(pockets->GetItemCount(), 1) << "the sock is taken";
        UIPanelManager::Instance()->PopPanel(view);
        m_App.Frames(3);
        EXPECT_FALSE(player->isInteracting()) << "closing the view ends the state";
    }
    EXPECT_FALSE(player->interactionTarget) << "the offer is withdrawn";
}

INSTANTIATE_TEST_SUITE_P(Owners, ContainerState,
                         ::testing::Values(OwnerCase{"HisOwn", "Prisoner04", true},
                                           OwnerCase{"TheJanitors", "Janitor", true},
                                           OwnerCase{"AnotherInmates", "Prisoner05", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryHud, AContainerThatNamesNoViewStaysShutAndTheStateEnds) {
    ItemInventory* desk = Desk();
    desk->GetGameObject()->AddComponent<ActivityInfo>()->UI_Controller_Name = "NoSuchView";
    ASSERT_TRUE(player->SetObjectInteractionHandler(desk->GetGameObject(), "OpenContainerState", {}, {}));
    ASSERT_TRUE(player->Interact(false));
    m_App.Frames(3);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(player->isInteracting());
    EXPECT_FALSE(player->interactionTarget);
}

}  // namespace
}  // namespace hud
