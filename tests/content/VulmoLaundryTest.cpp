// The first prison's clean-laundry shelf and laundry bin as loaded: by the showers, the shelf
// stocked with jumpsuits; with the touch controls the player at the shelf is offered "Take" with a
// jumpsuit's picture and takes one, and at the bin "Place" with it and puts it in.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "framework/FadeIn.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/TransferItems.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "world/GameWorldManager.h"

namespace {

using Op = Player::InteractionOperation;

class VulmoLaundry : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        // The intro plays out and gives the player control.
        for (int i = 0; i < 1500 && !(FadeIn::GetInstance() && FadeIn::GetInstance()->isFadeOver()); ++i)
            level.Frames(1);
        player = Player::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->IsInputEnabled());
        shelf = engine::GameObject::Find("Laundry_Clean");
        bin = engine::GameObject::Find("Laundry_Bin");
        ASSERT_NE(shelf, nullptr) << "the outfit fetchers look it up by this name";
        ASSERT_NE(bin, nullptr);
    }
    // The tile an object stands on.
    static engine::Vector2 Tile(const engine::GameObject* go) {
        return GameWorldManager::GetInstance()->WorldPointToTileIndex(go->GetTransform()->GetPosition());
    }
    void Key(SDL_Keycode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = key;
        engine::InputModule::Get()->Queue(e);
        level.Frames(1);
    }
    // Stands the player on the tile below the object and walks him up against it.
    void StepUpTo(const engine::GameObject* go) {
        const engine::Vector3 at = go->GetTransform()->GetPosition();
        player->GetTransform()->SetPosition({at.x, at.y - 1.0f, player->GetTransform()->GetPosition().z});
        level.Frames(2);
        Key(SDLK_UP, true);
        level.Frames(30);
        Key(SDLK_UP, false);
        level.Frames(3);
    }
    void Mouse(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.x = at.x;
        e.y = at.y;
        engine::InputModule::Get()->Queue(e);
        level.Frames(1);
    }
    void TapCell(int slot) {
        const UIInventoryItem* cell = UIPlayersInventoryPanel::OfPlayer()->GetInventorySlotByIndex(slot);
        ASSERT_NE(cell, nullptr);
        const engine::Vector2 at =
            engine::UICamera::GetAll().front()->WorldToScreenPoint(cell->GetTransform()->GetPosition());
        Mouse(engine::InputEvent::Type::MouseMove, at);
        Mouse(engine::InputEvent::Type::MouseDown, at);
        Mouse(engine::InputEvent::Type::MouseUp, at);
    }
    const VirtualContextButtonMan2::ButtonData& ActionButton() const {
        return VirtualInputs::Instance()->mContextButtonMan->m_ButtonContextData.front();
    }

    test::FirstPrisonLevel level{1.0 / 60.0};
    Player* player = nullptr;
    engine::GameObject* shelf = nullptr;
    engine::GameObject* bin = nullptr;
};

// Both stand together in the showers, shelf and bin one tile apart on the north wall; with the
// touch controls the shelf offers "Take" and the bin "Place".
TEST_F(VulmoLaundry, TheShelfOffersTakeAndTheBinPlace) {
    const engine::Vector2 s = Tile(shelf), b = Tile(bin);
    EXPECT_EQ(s, engine::Vector2(32, 7));
    EXPECT_EQ(b, engine::Vector2(34, 7));
    // The showers' room: tiles 31-37, 7-10.
    for (engine::Vector2 t : {s, b}) {
        EXPECT_GE(t.x, 31.0f);
        EXPECT_LE(t.x, 37.0f);
        EXPECT_EQ(t.y, 7.0f) << "against the north wall";
    }
    const auto* clean = shelf->GetComponent<ItemContainer>();
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->GetItemCount("Inmates outfit"), 3);
    for (const engine::GameObject* go : {shelf, bin}) {
        const auto* t = go->GetComponent<TransferItems>();
        ASSERT_NE(t, nullptr) << go->GetName();
        ASSERT_EQ(t->itemTypePrefabs.size(), 1u);
        EXPECT_EQ(t->itemTypePrefabs.front()->GetName(), "Inmates outfit");
        EXPECT_TRUE(t->usableOutsideOfJobTime);
        EXPECT_NE(t->takeSound, nullptr);
        EXPECT_NE(t->giveSound, nullptr);
        EXPECT_TRUE(go->GetComponent<ObjectInteraction>()->interactCallback) << "installed at start";
    }
    EXPECT_EQ(shelf->GetComponent<TransferItems>()->transferType, TransferItems::TransferTypeEnum::Give);
    EXPECT_EQ(bin->GetComponent<TransferItems>()->transferType, TransferItems::TransferTypeEnum::Take);

    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    Character* me = player->character.Get();
    ItemInventory* pockets = player->playersInventory.Get();
    ASSERT_NE(pockets, nullptr);
    const int before = pockets->GetItemCount();

    StepUpTo(shelf);
    ASSERT_EQ(me->interactionTarget.Get(), shelf)
        << "he touches the shelf at " << player->GetTransform()->GetPosition().y;
    // The touch controls show the context buttons once the screen is touched: a tap on an empty
    // cell of the item bar.
    VirtualInputs::SetCurrentControlScheme(1, false);
    TapCell(5);
    level.Frames(30);
    EXPECT_EQ(player->m_InteractionOperation[Player::InteractionType_Action], Op::Action_Interact);
    const auto& button = ActionButton();
    EXPECT_EQ(button.theLabel, "Text.UI.Take");
    EXPECT_EQ(button.theIconName, "Context_Collect");
    const engine::GameObject* outfit =
        shelf->GetComponent<ItemContainer>()->GetObjectByName("Inmates outfit");
    ASSERT_NE(outfit, nullptr);
    ASSERT_NE(button.theIcon2, nullptr) << "the jumpsuit's picture";
    EXPECT_EQ(button.theIcon2, UIInventoryItem::PictureOf(outfit));

    engine::UIModule::Get()->LayoutNow();
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(engine::RenderModule::Get()->RenderScreenToImage().SavePNG("screenshots/laundry-take.png"));

    ASSERT_TRUE(me->Interact(false));
    level.Frames(2);
    EXPECT_EQ(pockets->GetItemCount(), before + 1);
    EXPECT_EQ(shelf->GetComponent<ItemContainer>()->GetItemCount("Inmates outfit"), 2);
    const int slot = pockets->GetItemIndexFromName("Inmates outfit");
    ASSERT_GE(slot, 0);

    // At the bin, chosen on the item bar with a tap, it is placed in the bin.
    StepUpTo(bin);
    ASSERT_EQ(me->interactionTarget.Get(), bin);
    EXPECT_FALSE(bin->GetComponent<ActivityInfo>()->InteractionInfoIsValid) << "nothing chosen";
    TapCell(slot);
    level.Frames(30);
    ASSERT_EQ(pockets->GetSelectedItem(), pockets->GetItemAtIndex(slot));
    EXPECT_EQ(ActionButton().theLabel, "Text.UI.TouchContext.Place");
    EXPECT_EQ(ActionButton().theIcon2, UIInventoryItem::PictureOf(pockets->GetItemAtIndex(slot)));
    ASSERT_TRUE(me->Interact(false));
    level.Frames(2);
    EXPECT_EQ(pockets->GetItemAtIndex(slot), nullptr) << "the slot is empty";
    EXPECT_EQ(bin->GetComponent<ItemContainer>()->GetItemCount("Inmates outfit"), 1);
}

}  // namespace
