// The first prison's toilets: flushing destroys what is inside and refills for 50 s; a flush with
// items may block the toilet instead, keeping them and flooding the floor ring by ring, stopped by
// walls and the television, hidden underground, until the toilet is fixed (by the plunger too); a
// saved blocked toilet comes back blocked, its flood rebuilt and its items back; the toilet view's
// button and refill bar follow the toilet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "HeldItem.h"
#include "ScratchFolder.h"
#include "ai/AIToiletHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SaveGame.h"
#include "hud/UIToiletPanel.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/UIProgressController.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/FloodedTile.h"
#include "regime/RoutineManager.h"
#include "regime/TVInteraction.h"
#include "regime/ToiletInteraction.h"
#include "regime/ToiletWaterFloodManager.h"
#include "regime/ToiletWaterFloodTiles.h"
#include "world/GameWorldManager.h"

namespace {

// Takes toilets through flushing, blocking, flooding, fixing and reloading, with time counted in
// frames of 1/50 s, so that n * kSecond frames are n seconds of the level. The fixture empties the
// toilet in the player's cell, and the tests put items in and set fBlockChance to 1 or 0 to take
// luck out of the flush. A block creates a flood manager, which holds the tiles, and a fix
// destroys them, so pointers into a flood have to be fetched again after the next block. A refill
// still running makes a flush do nothing, which is why some tests cut it short first.
constexpr int kSecond = 50;

// Returns the first toilet with this owner, or null. Two toilets with one owner would make the
// answer depend on the search order; EveryToiletHasAnOwnerOfItsOwn checks that this cannot happen.
ToiletInteraction* ToiletOf(const std::string& owner) {
    for (ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
        if (t->GetOwnerID().value_or("") == owner) return t;
    return nullptr;
}

// Sorted, so a comparison does not depend on the order in which the container holds the items; two
// items of one name stay two entries.
std::vector<std::string> ItemNames(const ToiletInteraction& toilet) {
    std::vector<std::string> names;
    for (const engine::GameObject* go : toilet.GetItemContainer()->GetItems()) names.push_back(go->GetName());
    std::sort(names.begin(), names.end());
    return names;
}

class VulmoToilets : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        toilet = ToiletOf("Prisoner04");
        ASSERT_NE(toilet, nullptr) << "the player's cell has a toilet";
        ASSERT_NE(toilet->GetItemContainer(), nullptr);
        toilet->GetItemContainer()->RemoveAllItems(true);
        level.Frames(1);
    }
    // An ASSERT in here leaves this helper and not the calling test: the failure is recorded, but
    // the test runs on.
    void Put(const std::string& item) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(item, false);
        ASSERT_NE(go, nullptr) << item;
        ASSERT_TRUE(toilet->GetItemContainer()->AddItem(go, true, false, true)) << item;
    }
    int Items() const { return static_cast<int>(toilet->GetItemContainer()->GetItems().size()); }
    // Gives -1 if the statistic cannot be found. A missing one still fails the count check: -1
    // before the flush asks for 0 after it, and -1 comes back.
    float Flooded() const {
        const StatSystem* stats = StatSystem::TheInstance();
        const auto* stat =
            stats ? const_cast<StatSystem*>(stats)->FindStat(StatSystem::ToiletFlooded) : nullptr;
        return stat ? stat->m_Value : -1.0f;
    }
    // Rounds down and not towards zero: -0.5 lies in cell -1, where a plain cast would give 0.
    static int Cell(float v) { return static_cast<int>(std::floor(v)); }

    test::FirstPrisonLevel level{1.0 / kSecond};
    ToiletInteraction* toilet = nullptr;
};

TEST_F(VulmoToilets, AFlushEmptiesTheToiletAndRefillsForFiftySecondsWithoutBlocking) {
    // A certain block, so that staying unblocked can come only from the toilet being empty.
    toilet->fBlockChance = 1.0f;
    toilet->Flush(Player::GetInstance()->character.Get());
    EXPECT_FALSE(toilet->IsBlocked()) << "an empty toilet never blocks";
    EXPECT_TRUE(toilet->IsToiletRefilling());
    // Half of the 50 s refill, hence 0.5; the 26 s further down bring it to 51 s, just past the
    // end.
    level.Frames(25 * kSecond);
    EXPECT_NEAR(toilet->GetToiletRefillPercentage(), 0.5f, 0.02f);
    // The block chance is still 1, so a flush that got through during the refill would show as a
    // blocked toilet.
    Put("Sock");
    toilet->Flush(nullptr);
    EXPECT_EQ(Items(), 1) << "a flush while refilling does nothing";
    EXPECT_FALSE(toilet->IsBlocked());
    level.Frames(26 * kSecond);
    EXPECT_FALSE(toilet->IsToiletRefilling());
    EXPECT_FLOAT_EQ(toilet->GetToiletRefillPercentage(), 1.0f);
    toilet->fBlockChance = 0.0f;
    toilet->Flush(nullptr);
    level.Frames(1);
    EXPECT_EQ(Items(), 0) << "the sock is flushed away";
    EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());
}

TEST_F(VulmoToilets, ABlockedToiletKeepsItsItemsAndFloodsTheCellRingByRingUntilFixed) {
    toilet->fBlockChance = 1.0f;
    Put("Sock");
    // Read before the flush, as the check is on the difference of one and not on the total.
    const float flooded = Flooded();
    toilet->Flush(nullptr);
    ASSERT_TRUE(toilet->IsBlocked());
    EXPECT_EQ(Items(), 1) << "the sock stays";
    EXPECT_FLOAT_EQ(Flooded(), flooded + 1.0f) << "toilets flooded";
    ASSERT_EQ(AIToiletHandler::BlockedToilets().size(), 1u);
    EXPECT_EQ(AIToiletHandler::BlockedToilets().front().Get(), toilet->GetGameObject());
    ToiletWaterFloodManager* flood = toilet->ToiletWaterFloodManagerInstance.Get();
    ASSERT_NE(flood, nullptr);
    ToiletWaterFloodTiles* tiles = flood->FloodedTiles.Get();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->Tiles.size(), 1u);

    // Fixed only: flushing again does nothing, also after the refill.
    level.Frames(51 * kSecond);
    // 51 s have passed since the flush, so the 50 s refill can no longer be what stops this one;
    // the block has to.
    toilet->Flush(nullptr);
    EXPECT_TRUE(toilet->IsBlocked());
    EXPECT_EQ(Items(), 1);

    // A fresh flood to time its rings: one more ring every 4 s, never past 4 tiles from the toilet,
    // and inside the cell's walls (the door's tile, 4 below the toilet, at most).
    toilet->FixBlockedToilet();
    level.Frames(1);
    Put("Sock");
    level.Frames(1);
    // 0.01 s is less than one frame of 0.02 s, so any refill still running ends in the next frames
    // and cannot swallow the flush.
    toilet->m_ToiletRefillThreshold = 0.01f;
    level.Frames(2);
    toilet->Flush(nullptr);
    ASSERT_TRUE(toilet->IsBlocked());
    // Fetched again: the earlier pointer belongs to the flood that the fix destroyed.
    tiles = toilet->ToiletWaterFloodManagerInstance->FloodedTiles.Get();
    const engine::Vector3 at = toilet->GetTransform()->GetPosition();
    const int ox = Cell(at.x), oy = Cell(at.y);
    // 195 frames are 3.9 s, just short of the first ring; the 10 after them reach 4.1 s, and 200
    // more reach 8.1 s, just past the second.
    level.Frames(4 * kSecond - 5);
    EXPECT_EQ(tiles->Tiles.size(), 1u) << "nothing before 4 s";
    level.Frames(10);
    const size_t firstRing = tiles->Tiles.size();
    EXPECT_GT(firstRing, 1u) << "the first ring at 4 s";
    // One ring around a single tile makes a block of 3 by 3 at most; walls can make it smaller.
    EXPECT_LE(firstRing, 9u);
    level.Frames(4 * kSecond);
    EXPECT_GT(tiles->Tiles.size(), firstRing) << "the next at 8 s";
    // This reaches 38.1 s. At 4 s a ring the fourth is due at 16 s, so a flood that did not stop
    // there would have had time to go well beyond it.
    level.Frames(30 * kSecond);
    for (const FloodCell& c : tiles->FloodedTiles) {
        SCOPED_TRACE(std::to_string(c.x - ox) + "," + std::to_string(c.y - oy));
        // The larger of the two offsets counts, so a diagonal step is one ring: a cell at -2,-4 is
        // in ring 4.
        EXPECT_LE(std::max(std::abs(c.x - ox), std::abs(c.y - oy)), 4);
        // The toilet stands in the cell's east column.
        EXPECT_LE(c.x, ox) << "the cell's east wall";
        EXPECT_GE(c.x, ox - 2) << "the cell's west wall";
        EXPECT_LE(c.y, oy) << "the wall behind the toilet";
        EXPECT_GE(c.y, oy - 4) << "no further than the door";
    }
    // Free means without water here, not open to walk on.
    EXPECT_TRUE(tiles->IsTileFree(ox + 1, oy)) << "the wall";

    // Down in a tunnel the water is hidden; back up it shows.
    GameWorldManager* world = GameWorldManager::GetInstance();
    world->SetPlayersFloor(0, true);
    level.Frames(2);
    // The same renderer is read on both floors: the water is switched off and on again, not
    // destroyed and rebuilt.
    const auto* water = tiles->Tiles.front()->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(water->IsEnabled());
    world->SetPlayersFloor(1, true);
    level.Frames(2);
    EXPECT_TRUE(water->IsEnabled());

    // Fixed: the flood goes with all its tiles, the toilet is emptied and off the guards' list.
    engine::Ref<ToiletWaterFloodTiles> gone(tiles);
    // The raw pointers tiles and water must not be used after this. The Ref can still be tested,
    // as it turns false once its object is gone.
    toilet->FixBlockedToilet();
    level.Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(toilet->IsBlocked());
    EXPECT_EQ(Items(), 0);
    EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<FloodedTile>().empty());
}

// Saved under "Toilet_" + owner: every toilet has an owner of its own.
TEST_F(VulmoToilets, EveryToiletHasAnOwnerOfItsOwn) {
    std::set<std::string> owners;
    const auto toilets = engine::FindObjectsOfType<ToiletInteraction>();
    // The number also keeps the loop from passing on an empty list.
    EXPECT_EQ(toilets.size(), 12u);
    for (const ToiletInteraction* t : toilets) {
        const std::string owner = t->GetOwnerID().value_or("");
        EXPECT_FALSE(owner.empty());
        // The insert reports false for an owner already in the set, which names the duplicate.
        EXPECT_TRUE(owners.insert(owner).second) << owner;
    }
}

TEST_F(VulmoToilets, TheTelevisionStopsTheWater) {
    auto* tv = engine::FindObjectsOfType<TVInteraction>().front();
    const engine::Vector3 p = tv->GetTransform()->GetPosition();
    // The flood is made straight from its prefab, so no toilet has to stand near the television.
    const auto* flood = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/ToiletFlood");
    ASSERT_NE(flood, nullptr);
    engine::GameObject* go = engine::Instantiate(flood);
    auto* manager = go->GetComponent<ToiletWaterFloodManager>();
    ASSERT_NE(manager, nullptr);
    // Starts one tile to the right of the television, whose own tile therefore lies in the first
    // ring.
    manager->Init({p.x + 1.0f, p.y, p.z}, nullptr);
    // 5 s lie between the first ring at 4 s and the second at 8 s.
    level.Frames(5 * kSecond);
    ToiletWaterFloodTiles* tiles = manager->FloodedTiles.Get();
    EXPECT_GT(tiles->Tiles.size(), 1u);
    EXPECT_TRUE(tiles->IsTileFree(Cell(p.x), Cell(p.y))) << "the television's tile";
    // The tile below the start is in the same ring and must be wet. This shows that the
    // television's tile is dry because the water was stopped there, not because it had yet to
    // spread.
    EXPECT_FALSE(tiles->IsTileFree(Cell(p.x + 1.0f), Cell(p.y - 1.0f)));
}

TEST_F(VulmoToilets, TheToiletViewShowsTheButtonOrTheRefillBarAndNeitherWhileBlocked) {
    auto* view = engine::FindObjectsOfType<UIToiletPanel>(true).front();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FlushButton && view->Progress);
    auto* bar = view->Progress->GetComponent<UIProgressController>();
    ASSERT_NE(bar, nullptr);
    // The bar counts as shown by its first child being active, not by the object that carries the
    // controller.
    auto barShows = [&] { return bar->GetTransform()->GetChildren().front()->GetGameObject()->ActiveSelf(); };
    view->OpenInventoryUI(toilet->GetGameObject()->GetComponent<ItemInventory>());
    level.Frames(2);
    ASSERT_TRUE(view->IsShowing());
    EXPECT_EQ(view->toiletInteraction.Get(), toilet);
    EXPECT_TRUE(view->FlushButton->ActiveSelf());
    EXPECT_FALSE(barShows());

    // The button flushes and closes the view; reopened, the bar fills while the button is gone.
    view->FlushToilet();
    level.Frames(2);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_TRUE(toilet->IsToiletRefilling());
    // 10 s of the 50 s refill, so the bar is compared at about 0.2, away from both of its ends.
    level.Frames(10 * kSecond);
    view->OpenInventoryUI(toilet->GetGameObject()->GetComponent<ItemInventory>());
    level.Frames(2);
    EXPECT_FALSE(view->FlushButton->ActiveSelf());
    EXPECT_TRUE(barShows());
    EXPECT_NEAR(bar->Progress(), toilet->GetToiletRefillPercentage(), 0.01f);
    // Closed here so that the view is opened anew on the blocked toilet below.
    UIPanelManager::Instance()->PopPanel(view);
    level.Frames(2);

    // Blocked: neither, even while that flush refills.
    toilet->m_ToiletRefillThreshold = 0.01f;
    level.Frames(2);
    toilet->fBlockChance = 1.0f;
    // Back to 50 s before the flush. With 0.01 s the refill would be over by the time the view
    // opens, and the hidden bar would say nothing about the block.
    toilet->m_ToiletRefillThreshold = 50.0f;
    Put("Sock");
    toilet->Flush(nullptr);
    ASSERT_TRUE(toilet->IsBlocked() && toilet->IsToiletRefilling());
    view->OpenInventoryUI(toilet->GetGameObject()->GetComponent<ItemInventory>());
    level.Frames(2);
    EXPECT_FALSE(view->FlushButton->ActiveSelf());
    EXPECT_FALSE(barShows());
}

TEST_F(VulmoToilets, ThePlungerFixesTheBlockedToiletHeFaces) {
    toilet->fBlockChance = 1.0f;
    Put("Sock");
    toilet->Flush(nullptr);
    ASSERT_TRUE(toilet->IsBlocked());
    // Past the first ring at 4 s, so the plunger has more than the toilet's own tile to clear.
    level.Frames(5 * kSecond);
    ASSERT_GT(toilet->ToiletWaterFloodManagerInstance->FloodedTiles->Tiles.size(), 1u);

    Player* player = Player::GetInstance();
    ItemObject* plunger = test::PocketAndEquip(*player, "Plunger");
    ASSERT_NE(plunger, nullptr);
    // Taken before the use, as the wear is checked as a drop and not as a fixed amount.
    const int health = plunger->iItemHealth;
    // In front of the toilet, facing it.
    const engine::Vector3 at = toilet->GetTransform()->GetPosition();
    // The centre of the tile below the toilet: a toilet at y 7.3 puts him at 7 - 0.5 = 6.5. He has
    // to face up from there for the plunger to find it.
    player->GetTransform()->SetPosition({std::floor(at.x) + 0.5f, std::floor(at.y) - 0.5f, at.z});
    player->character->FaceDirection(Character::eDirection::Up);
    level.Frames(2);
    ASSERT_TRUE(plunger->IsUseFunctionalityValid()) << "the blocked toilet is in front of him";
    EXPECT_TRUE(player->UseEquipedItem());
    level.Frames(2);
    EXPECT_FALSE(toilet->IsBlocked());
    EXPECT_EQ(Items(), 0) << "the sock goes with the fix";
    EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<FloodedTile>().empty());
    EXPECT_LT(plunger->iItemHealth, health) << "the plunger wears";
    EXPECT_FALSE(plunger->IsUseFunctionalityValid()) << "nothing left to fix";
}

// Saved while blocked and flooding, then continued: blocked again with the same items, one new
// flood spreading from the toilet, on the guards' list, and fixed like any other.
TEST(VulmoToiletReload, ABlockedToiletComesBackBlockedWithItsFloodAndItsItems) {
    // Declared before both levels, so it outlives them; the second level reads the save that the
    // first one wrote into it.
    test::ScratchFolder folder;
    {
        // Lives in a block of its own, so the first game is torn down before the continued one
        // starts and nothing but the folder carries over.
        test::FirstPrisonLevel level(1.0 / kSecond, folder.Path());
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        ToiletInteraction* toilet = ToiletOf("Prisoner04");
        ASSERT_NE(toilet, nullptr);
        toilet->GetItemContainer()->RemoveAllItems(true);
        level.Frames(1);
        // Two different items, so that one lost or made twice on loading would show in the names.
        for (const char* item : {"Sock", "Comb"})
            toilet->GetItemContainer()->AddItem(
                ItemManager::GetInstance()->InstantiateItemByName(item, false), true, false, true);
        toilet->fBlockChance = 1.0f;
        toilet->Flush(nullptr);
        ASSERT_TRUE(toilet->IsBlocked());
        // Two rings are due by now, at 4 s and 8 s, so the save is made in the middle of a
        // spreading flood.
        level.Frames(9 * kSecond);
        ASSERT_GT(toilet->ToiletWaterFloodManagerInstance->FloodedTiles->Tiles.size(), 1u);
        ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::GetCurrentRoutinePeriod()));
        level.Frames(1);
        ASSERT_EQ(SaveGame::Instance()->GetSavesWritten(), 1);
    }
    test::FirstPrisonLevel level(1.0 / kSecond, folder.Path());
    ASSERT_TRUE(level.Continue(900)) << "the continued game never finished loading";
    ASSERT_TRUE(SaveGame::Instance()->HasLoadedSave());
    ToiletInteraction* toilet = ToiletOf("Prisoner04");
    ASSERT_NE(toilet, nullptr);
    EXPECT_TRUE(toilet->IsBlocked());
    EXPECT_EQ(ItemNames(*toilet), (std::vector<std::string>{"Comb", "Sock"}));
    ASSERT_EQ(AIToiletHandler::BlockedToilets().size(), 1u);
    EXPECT_EQ(AIToiletHandler::BlockedToilets().front().Get(), toilet->GetGameObject());
    // Counted over the whole level: a second flood that the toilet does not point to would
    // otherwise go unnoticed.
    ASSERT_EQ(engine::FindObjectsOfType<ToiletWaterFloodManager>().size(), 1u) << "one flood";
    ToiletWaterFloodManager* flood = toilet->ToiletWaterFloodManagerInstance.Get();
    ASSERT_NE(flood, nullptr);
    ToiletWaterFloodTiles* tiles = flood->FloodedTiles.Get();
    ASSERT_NE(tiles, nullptr);
    ASSERT_FALSE(tiles->FloodedTiles.empty());
    const engine::Vector3 at = toilet->GetTransform()->GetPosition();
    // The first cell in the list is where the flood began, so it has to be the toilet's own tile.
    EXPECT_EQ(tiles->FloodedTiles.front(),
              (FloodCell{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))}))
        << "it spreads from the toilet";
    level.Frames(9 * kSecond);
    EXPECT_GT(tiles->Tiles.size(), 1u) << "and spreads again";
    toilet->Flush(nullptr);
    EXPECT_TRUE(toilet->IsBlocked()) << "no flush until fixed";
    EXPECT_EQ(toilet->GetItemContainer()->GetItems().size(), 2u);
    // The restored block must be as complete as a new one: the fix has to clear the rebuilt tiles
    // and the guards' list too.
    toilet->FixBlockedToilet();
    level.Frames(2);
    EXPECT_TRUE(engine::FindObjectsOfType<FloodedTile>().empty());
    EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());
}

}  // namespace
