// Items at the feet on the four-floor fixture: the closest item within reach, picking it up,
// dropping an item on the tile underfoot (one item a tile, not every item underground) and the
// tile in front. The player stands on tile (4, 3) of the prison floor facing down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILabel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ProximityDetector.h"
#include "world/GameFloor.h"

namespace {

using worldtest::Centre;

// Each test starts from a level in which floors 0 and 1 have an item container and the player has
// a detector the test can write to. A test makes its items with Item, InPockets or OnFloor, puts
// them within reach by hand or through physics, runs a frame so the character picks a target, and
// then calls the pick-up or drop under test. OnTheFloor and InThePockets check where an item ended
// up.
class ItemsAtTheFeet : public ::testing::Test {
protected:
    ItemsAtTheFeet() {
        // OnFloor and OnTheFloor work on either floor through its floor container, so both get
        // one. A layer object that is already there is kept and only gains the container.
        for (int f : {0, 1}) {
            GameFloor& floor = level.Floor(f);
            if (!floor.ObjectsLayer) {
                engine::GameObject* layer = engine::GameObject::Create("UndergroundObjects");
                layer->SetLayer(engine::LayerMask::NameToLayer("Underground"));
                floor.ObjectsLayer = layer;
            }
            floor.ObjectsLayer->AddComponent<ItemContainer>()->iMaxNumItems = GameFloor::ItemContainerSize;
        }
        level.character->inventory->SetOwnerID("Prisoner04");
        detector = level.playerObject->AddComponent<ProximityDetector>();
        // The character reads the same detector the tests fill, so writing detector->nearbyItems
        // is enough to change what he can reach.
        level.character->proximityMan = detector;
        level.world->SetPlayersFloor(1, true);
        level.character->facingDirection = Character::eDirection::Down;
        level.app.Frames(1);
    }

    // A loose item: tagged, with its trigger box (off until it lies on a floor).
    engine::GameObject* Item(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        go->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        go->AddComponent<ItemObject>()->sName = name;
        return go;
    }
    engine::GameObject* InPockets(const std::string& name) {
        engine::GameObject* go = Item(name);
        // EXPECT and not ASSERT: the ASSERT macros of gtest return without a value, which doesn't
        // compile in a helper that returns a pointer. The test therefore goes on after a failed
        // add.
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return go;
    }
    // Lying on a tile of a floor, in the floor's container.
    engine::GameObject* OnFloor(const std::string& name, int x, int y, int floor = 1) {
        engine::GameObject* go = Item(name);
        ItemContainer* lying = level.Floor(floor).GetFloorContainer();
        EXPECT_TRUE(lying->AddItem(go, true, false, false));
        go->GetTransform()->SetPosition(Centre(x, y));
        go->SetLayer(engine::LayerMask::NameToLayer(floor == 1 ? "Prison" : "Underground"));
        // Comes last, when the item already has its container, tile and layer. Item() left the
        // trigger box off, and the test of reach through the trigger needs it on once this helper
        // returns.
        go->GetComponent<ItemObject>()->OnDiscardItem();
        return go;
    }
    bool OnTheFloor(const engine::GameObject* item, int floor = 1) {
        // Compares pointers and not names, so two items called "Soap" would not be taken for each
        // other.
        for (engine::GameObject* go : level.Floor(floor).GetFloorContainer()->GetItems())
            if (go == item) return true;
        return false;
    }
    bool InThePockets(const engine::GameObject* item) {
        for (engine::GameObject* go : level.character->inventory->GetItems())
            if (go == item) return true;
        return false;
    }
    // The small message box can be made; the texts shown are read from the boxes.
    std::vector<std::string> Boxes() {
        level.app.Frames(1);
        // A box without a label still adds an empty string, so an unexpected box changes the
        // length of the list and fails the comparison.
        std::vector<std::string> texts;
        for (MessageBox* box : engine::FindObjectsOfType<MessageBox>(false))
            texts.push_back(box->m_label_message ? box->m_label_message->GetText() : "");
        return texts;
    }
    // Has to be called before the action that shows a box: it sets a screen size and loads the
    // template the small box is made from.
    void AllowBoxes() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        UIPanelManager::Instance()->m_MessageBoxSmallTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
    }

    worldtest::WorldLevel level;
    ProximityDetector* detector = nullptr;
};

TEST_F(ItemsAtTheFeet, TheClosestItemIsTheTargetAndTheFirstListedOfEquals) {
    const engine::Vector3 p = level.playerObject->GetTransform()->GetPosition();
    engine::GameObject* far = Item("Far");
    far->GetTransform()->SetPosition(p + engine::Vector3{2.0f, 0.0f, 0.0f});
    engine::GameObject* left = Item("Left");
    left->GetTransform()->SetPosition(p + engine::Vector3{-1.0f, 0.0f, 0.0f});
    engine::GameObject* right = Item("Right");
    right->GetTransform()->SetPosition(p + engine::Vector3{1.0f, 0.0f, 0.0f});
    // Listed by hand, so the test covers only the choice among the items. The distances are 2, 1
    // and 1: "Far" loses although it is listed first, and "Left" wins the tie by coming before
    // "Right". Swapping those two below swaps the winner, so the side plays no part.
    detector->nearbyItems = {far, left, right};
    level.app.Frames(1);
    EXPECT_EQ(level.character->ItemTarget(), left);
    detector->nearbyItems = {far, right, left};
    level.app.Frames(1);
    EXPECT_EQ(level.character->ItemTarget(), right);
    detector->nearbyItems.clear();
    // The target follows the list on the next frame, so each change of the list needs one before
    // it is checked.
    level.app.Frames(1);
    EXPECT_FALSE(level.character->HasItemTarget());
}

TEST_F(ItemsAtTheFeet, ALooseItemEntersReachThroughItsTrigger) {
    engine::GameObject* soap = OnFloor("Soap", 4, 3);
    // Physics reports a trigger contact only when a body takes part, so the player gets one here.
    // Without gravity he stays on his tile while the frames run.
    auto* rb = level.playerObject->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    level.playerObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    level.app.Frames(3);
    ASSERT_EQ(detector->nearbyItems.size(), 1u);
    EXPECT_EQ(level.character->ItemTarget(), soap);

    ASSERT_TRUE(level.character->CanPickupItem());
    EXPECT_TRUE(level.character->PickupItem());
    EXPECT_TRUE(InThePockets(soap));
    EXPECT_FALSE(OnTheFloor(soap));
    // Checked before another frame runs: the pick-up itself clears the target and doesn't leave
    // that to the next update.
    EXPECT_FALSE(level.character->HasItemTarget());
    level.app.Frames(3);
    EXPECT_TRUE(detector->nearbyItems.empty()) << "a picked-up item's trigger is off";
}

TEST_F(ItemsAtTheFeet, FullPocketsPlayTheSoundAndLeaveTheItemAsTarget) {
    auto clip = engine::AudioClip::Create("pickup", std::vector<int16_t>(44100, 1000), 1);
    // The character is given a bare pointer, so clip has to stay in scope until the sound has been
    // checked.
    level.character->PickupSound = clip.get();
    for (int i = 0; i < Character::kInventoryCapacity; ++i) InPockets("Filler" + std::to_string(i));
    engine::GameObject* soap = OnFloor("Soap", 4, 3);
    detector->nearbyItems = {soap};
    level.app.Frames(1);
    // The refusal answers false although the sound plays, so a playing sound is no proof that
    // something was picked up.
    EXPECT_FALSE(level.character->PickupItem());
    EXPECT_TRUE(level.audio->IsPlaying());
    EXPECT_EQ(level.character->ItemTarget(), soap);
    EXPECT_TRUE(OnTheFloor(soap));
}

TEST_F(ItemsAtTheFeet, NoPickUpWhileDownCarryingOrWithoutATarget) {
    EXPECT_FALSE(level.character->CanPickupItem()) << "nothing within reach";
    EXPECT_FALSE(level.character->PickupItem());
    detector->nearbyItems = {OnFloor("Soap", 4, 3)};
    level.app.Frames(1);
    // One flag is set at a time and cleared again, which shows that each alone is enough to
    // refuse. The check after the loop shows that the item was within reach all along.
    for (bool Character::*flag :
         {&Character::isKnockedOut, &Character::isBound, &Character::isCarryingObject}) {
        level.character->*flag = true;
        EXPECT_FALSE(level.character->CanPickupItem());
        level.character->*flag = false;
    }
    EXPECT_TRUE(level.character->CanPickupItem());
}

TEST_F(ItemsAtTheFeet, DroppingLeavesThePocketsForTheTileUnderfootOncePerTile) {
    engine::GameObject* comb = InPockets("Comb");
    engine::GameObject* soap = InPockets("Soap");
    ASSERT_TRUE(level.character->DiscardItem(comb));
    EXPECT_FALSE(InThePockets(comb));
    EXPECT_TRUE(OnTheFloor(comb));
    const engine::Vector3 at = comb->GetTransform()->GetPosition();
    // The item goes to the centre of the tile: column 4 gives x = 4 + 0.5 and row 3 gives y = -(3
    // + 0.5), as rows count downwards.
    EXPECT_EQ((engine::Vector2{at.x, at.y}), (engine::Vector2{4.5f, -3.5f}));
    EXPECT_TRUE(comb->GetComponent<ItemObject>()->bIsDiscarded);

    EXPECT_FALSE(level.character->DiscardItem(soap)) << "the tile holds the comb";
    EXPECT_TRUE(InThePockets(soap));
    level.PlacePlayer(6, 3);
    EXPECT_TRUE(level.character->DiscardItem(soap));
}

TEST_F(ItemsAtTheFeet, AnItemNotInThePocketsIsNotDroppedAnywhere) {
    engine::GameObject* desk = level.Box(8, 5, "Prison", "Desk")->GetGameObject();
    auto* drawer = desk->AddComponent<ItemContainer>();
    drawer->iMaxNumItems = 4;
    engine::GameObject* comb = Item("Comb");
    ASSERT_TRUE(drawer->AddItem(comb, true, true, true));
    // The comb has to come out of the pockets before it is placed. It lies in the drawer, so that
    // removal fails and the drop ends there.
    EXPECT_FALSE(level.character->DiscardItem(comb));
    EXPECT_FALSE(OnTheFloor(comb)) << "a failed removal places nothing";
    EXPECT_EQ(comb->GetComponent<ItemObject>()->GetParentContainer(), drawer);
}

TEST_F(ItemsAtTheFeet, UndergroundOnlyWhatMayLieInTheSoil) {
    AllowBoxes();
    level.world->SetPlayersFloor(0, true);
    engine::GameObject* soap = InPockets("Soap");
    soap->GetComponent<ItemObject>()->bCanDropUnderground = false;
    EXPECT_FALSE(level.character->DiscardItem(soap));
    EXPECT_TRUE(InThePockets(soap));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"That would be lost in the soil down here. Drop it somewhere else."})
        << "the refusal is explained";

    engine::GameObject* comb = InPockets("Comb");
    // The comb goes to the very tile where the soap was refused, so this also shows that the
    // refusal left nothing lying there.
    EXPECT_TRUE(level.character->DiscardItem(comb));
    EXPECT_TRUE(OnTheFloor(comb, 0));
}

TEST_F(ItemsAtTheFeet, AnInmateDropsOnTheFloorHeIsOn) {
    engine::GameObject* go = engine::GameObject::Create("Inmate");
    go->SetTag("Inmate");
    // The layer is what puts him underground here; his position only names a tile.
    go->SetLayer(engine::LayerMask::NameToLayer("Underground"));
    go->GetTransform()->SetPosition(Centre(6, 5));
    auto* inmate = go->AddComponent<Character>();
    level.app.Frames(1);
    engine::GameObject* spoon = Item("Spoon");
    ASSERT_TRUE(inmate->inventory->AddItem(spoon, true, false, true));
    // Without this the test would prove little: with the player underground too, dropping on the
    // player's floor would give the same result.
    ASSERT_EQ(level.world->GetCurrentFloorIndex(), 1);
    EXPECT_TRUE(inmate->DiscardItem(spoon));
    EXPECT_TRUE(OnTheFloor(spoon, 0)) << "the underground, not the player's floor";
    EXPECT_FALSE(OnTheFloor(spoon, 1));
    EXPECT_EQ(inmate->inventory->Count(), 0) << "no longer in his pocket as well";
}

TEST_F(ItemsAtTheFeet, OnADeskTheTileInFrontIsTheOneAbove) {
    level.character->SetCharacterStandingOnSomething(true, false);
    // The player still faces down on tile (4, 3). Standing on something gives tile (4, 2), y =
    // -2.5; back on the ground it is (4, 4), y = -4.5.
    EXPECT_EQ(level.character->GetFacingTileCords(), (engine::Vector2{4.5f, -2.5f}));
    EXPECT_FALSE(
        level.character->CanDiscardItem(InPockets("Soap"), level.playerObject->GetTransform()->GetPosition()))
        << "nothing is dropped from a desk";
    level.character->SetCharacterStandingOnSomething(false, false);
    EXPECT_EQ(level.character->GetFacingTileCords(), (engine::Vector2{4.5f, -4.5f}));
}

}  // namespace
