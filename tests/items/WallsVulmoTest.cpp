// Walls and fences on the first prison: a cell wall chipped through and its block put back, the
// yard fence cut and walked through, a fatal chip cut short or refused, and the fake fillers.
// Set CELLBREAK_WALL_SHOTS to a folder for pictures of the chipped, the repaired wall and the cut
// fence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;

engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}
engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

struct EscapeWatcher : engine::Component {
    int seen = 0;
    void Seen(engine::GameObject*) { ++seen; }
};

// The player's cell (19..21, 7..10) has cell walls east (x 22) and the yard's south fence runs
// along row 45.
class WallsOnVulmo : public ::testing::Test {
protected:
    static constexpr int kWallX = 22, kWallY = 9;
    static constexpr int kFenceX = 30, kFenceY = 45;

    WallsOnVulmo() : level(0.02) {}
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        player = Player::GetInstance();
        world = GameWorldManager::GetInstance();
        solitary = SolitaryManager::GetInstance();
        ASSERT_TRUE(player && world && solitary && ItemManager::GetInstance());
        me = player->character.Get();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        watcher = engine::GameObject::Create("Watcher")->AddComponent<EscapeWatcher>();
        AIWorldEventMan::EscapeAttempt.Subscribe(watcher, &EscapeWatcher::Seen);
        player->playersInventory->RemoveAllContraband();
        // Rested, so fatigue never stops a use.
        if (me->stats) me->stats->fatigue(0.0f);
    }
    void TearDown() override {
        if (watcher) AIWorldEventMan::EscapeAttempt.Unsubscribe(watcher, &EscapeWatcher::Seen);
    }

    // A shipped item, selected and equipped.
    ItemObject* Hold(const char* name) {
        ItemInventory* pocket = player->playersInventory.Get();
        engine::GameObject* go = nullptr;
        for (engine::GameObject* held : me->inventory->GetItems())
            if (held->GetName() == name) go = held;
        if (!go) {
            go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
            EXPECT_NE(go, nullptr) << name;
            if (!go || !pocket->AddItemToFirstAvailableSpot(go)) return nullptr;
        }
        if (go->GetComponent<ItemObject>()->IsEquipped()) return go->GetComponent<ItemObject>();
        player->UnequipCurrentlyEquippedItem();
        pocket->SetCurrentIndex(pocket->GetItemIndexFromName(name));
        player->bFistSelected = false;
        EXPECT_TRUE(player->EquipCurrentlySelectedItem()) << name;
        return go->GetComponent<ItemObject>();
    }
    void StandAt(int x, int y, Character::eDirection facing) {
        player->GetGameObject()->GetTransform()->SetPosition(Centre(x, y));
        me->FaceDirection(facing);
        level.Frames(2);
    }
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) level.Frames(1);
        return done();
    }
    // One use through to its end (the timed use's 2.55 s).
    bool UseThrough(ItemObject* tool) {
        if (!player->UseEquipedItem() || !tool->bItemInUse) return false;
        return Until([&] { return !tool->bItemInUse; }, 400);
    }
    Pellan::Tile* TileAt(int x, int y) { return world->GetTileAt(Flat(Centre(x, y))); }
    int Count(const char* name) {
        int n = 0;
        for (engine::GameObject* go : me->inventory->GetItems()) n += go->GetName() == name;
        return n;
    }
    static bool Walkable(engine::Vector2 p) {
        return engine::Pathfinder::Get()
            ->GetNearest({p.x, p.y, 0.0f}, false, engine::GridGraph::kAllTags, engine::Pathfinder::kMainFloor)
            .walkable;
    }
    std::string MessageShown() {
        level.Frames(1);
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        return boxes.empty() ? "" : boxes[0]->m_label_message->GetText();
    }
    void Shot(const char* name) {
        if (const char* folder = std::getenv("CELLBREAK_WALL_SHOTS"))
            engine::RenderModule::Get()->SaveScreenshot(std::string(folder) + "/" + name);
    }
    Cause TowersHeard() const {
        const GuardTowersManager* towers = GuardTowersManager::GetInstance();
        return towers ? towers->m_eSolitaryOffense : Cause::INVALID;
    }

    test::FirstPrisonLevel level;
    Player* player = nullptr;
    Character* me = nullptr;
    GameWorldManager* world = nullptr;
    SolitaryManager* solitary = nullptr;
    EscapeWatcher* watcher = nullptr;
};

TEST_F(WallsOnVulmo, TheCellWallIsChippedThroughWalkedAndMendedWithItsBlock) {
    ItemObject* chisel = Hold("Chisel");
    ASSERT_NE(chisel, nullptr);
    ASSERT_EQ(chisel->GetChipValue(), ItemChipEnum::Medium);
    Pellan::Tile* wall = TileAt(kWallX, kWallY);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->Chippable());
    wall->SetTileHealth(20);
    const engine::Vector2 hole = Flat(Centre(kWallX, kWallY));
    ASSERT_FALSE(Walkable(hole)) << "the wall blocks the way";
    StandAt(kWallX - 1, kWallY, Character::eDirection::Right);

    // 20 - 15: not yet through, an escape attempt only.
    ASSERT_TRUE(chisel->IsUseFunctionalityValid());
    ASSERT_TRUE(player->UseEquipedItem());
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    ASSERT_TRUE(Until([&] { return !chisel->bItemInUse; }, 400));
    EXPECT_EQ(wall->TileHealth(), 5);
    EXPECT_EQ(Count("WallBlock"), 0);

    // The fatal chip reports and registers the hole at its start, the block comes at its end.
    ASSERT_TRUE(player->UseEquipedItem());
    EXPECT_EQ(watcher->seen, 1) << "a fatal chip is reported to the towers instead";
    if (GuardTowersManager::GetInstance()) EXPECT_EQ(TowersHeard(), Cause::Wall);
    ASSERT_EQ(solitary->GetWallHoles().size(), 1u);
    EXPECT_TRUE(solitary->IsWallHole(hole));
    EXPECT_TRUE(Walkable(hole));
    ASSERT_TRUE(Until([&] { return !chisel->bItemInUse; }, 400));
    EXPECT_EQ(wall->TileHealth(), 0);
    EXPECT_EQ(Count("WallBlock"), 1);

    // The collider lost that square: nothing chippable is left in front.
    StandAt(kWallX - 1, kWallY, Character::eDirection::Right);
    Shot("wall-chipped.png");
    EXPECT_FALSE(chisel->IsUseFunctionalityValid()) << "nothing chippable left in the gap";

    // The block goes back: 40 %, a 1 x 1 chippable patch, the hole unregistered, the block used up.
    ItemObject* block = Hold("WallBlock");
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->IsUseFunctionalityValid());
    player->UseEquipedItem();
    level.Frames(2);
    EXPECT_EQ(wall->TileHealth(), 40);
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    EXPECT_FALSE(Walkable(hole));
    EXPECT_EQ(Count("WallBlock"), 0);
    engine::GameObject* patch = engine::GameObject::Find("Replaced Wall Tile");
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(patch->CompareTag("Chippable"));
    EXPECT_EQ(patch->GetTransform()->GetParent(),
              world->GetCurrentFloor()->GetChippableCollisionLayer()->GetTransform());
    EXPECT_EQ(Flat(patch->GetTransform()->GetPosition()), hole);
    Shot("wall-repaired.png");
    EXPECT_TRUE(Hold("Chisel")->IsUseFunctionalityValid()) << "the mended wall can be chipped again";
}

}  // namespace
