// Walls and fences on the first prison: a cell wall chipped through and its block put back, the
// yard fence cut and walked through, a fatal chip cut short or refused, and the fake fillers.
// Set CELLBREAK_WALL_SHOTS to a folder for pictures of the chipped, the repaired wall and the cut
// fence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;

// Tile rows count downwards while world y grows upwards, so y is negated, and the half steps move
// from the square's corner to its middle: tile (22, 9) gives (22.5, -9.5, 0).
engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}
// Drops z, because hole positions, tile lookups and path checks work in two dimensions.
engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

// Counts escape attempts from SetUp on and is never reset, so a test compares a running total: an
// unchanged 1 after a second use means that this use raised no attempt.
struct EscapeWatcher : engine::Component {
    int seen = 0;
    void Seen(engine::GameObject*) { ++seen; }
};

// The player's cell (19..21, 7..10) has cell walls east (x 22) and the yard's south fence runs
// along row 46.
class WallsOnVulmo : public ::testing::Test {
protected:
    // The wall is approached from column 21, inside the cell, facing right.
    static constexpr int kWallX = 22, kWallY = 9;
    // The fence is approached from row 45, inside the yard, facing down.
    static constexpr int kFenceX = 30, kFenceY = 46;

    WallsOnVulmo() : level(0.02) {}
    // A failed ASSERT here skips the test body but not TearDown, so members may still be null
    // there. The level has to finish loading before the singletons are fetched.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        player = Player::GetInstance();
        world = GameWorldManager::GetInstance();
        solitary = SolitaryManager::GetInstance();
        ASSERT_TRUE(player && world && solitary && ItemManager::GetInstance());
        me = player->character.Get();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        watcher = engine::GameObject::Create("Watcher")->AddComponent<EscapeWatcher>();
        // The event is static and outlives the fixture, so TearDown has to take this subscription
        // back before the watcher is gone.
        AIWorldEventMan::EscapeAttempt.Subscribe(watcher, &EscapeWatcher::Seen);
        player->playersInventory->RemoveAllContraband();
        // Rested, so fatigue never stops a use.
        if (me->stats) me->stats->fatigue(0.0f);
    }
    void TearDown() override {
        if (watcher) AIWorldEventMan::EscapeAttempt.Unsubscribe(watcher, &EscapeWatcher::Seen);
    }

    // The tools wait in the player's own desk.
    bool TakeFromOwnDesk(const std::string& name) {
        const std::string mine = me->characterID.value_or("");
        for (ItemContainer* c : engine::FindObjectsOfType<ItemContainer>(true)) {
            // The owner alone is not enough: the name check passes over other containers that
            // carry the same owner.
            if (c->GetOwnerID() != mine || c->GetGameObject()->GetName() != "Desk") continue;
            for (engine::GameObject* go : c->GetItems()) {
                if (go->GetName() != name) continue;
                // The item leaves the desk before it enters the pocket, and the function returns
                // straight away, since the list being walked may have changed. With a full pocket
                // the result is false and the item is in neither place.
                c->RemoveItem(go, false, true);
                return player->playersInventory->AddItemToFirstAvailableSpot(go);
            }
        }
        return false;
    }
    // A shipped item, selected and equipped (made when the pocket has none).
    ItemObject* Hold(const char* name) {
        ItemInventory* pocket = player->playersInventory.Get();
        engine::GameObject* go = nullptr;
        // A held item is preferred over a new one, so a chisel from the desk or a block won by
        // chipping is the very object that gets used. With several of one name the last is
        // returned.
        for (engine::GameObject* held : me->inventory->GetItems())
            if (held->GetName() == name) go = held;
        if (!go) {
            go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
            EXPECT_NE(go, nullptr) << name;
            if (!go || !pocket->AddItemToFirstAvailableSpot(go)) return nullptr;
        }
        // An item already in hand is returned as it is, without a second round of unequipping and
        // equipping.
        if (go->GetComponent<ItemObject>()->IsEquipped()) return go->GetComponent<ItemObject>();
        player->UnequipCurrentlyEquippedItem();
        // Equipping works on the current slot, so the slot is chosen first. It is looked up by
        // name, so the pocket should hold one item of that name; otherwise the equipped item and
        // the returned one may differ.
        pocket->SetCurrentIndex(pocket->GetItemIndexFromName(name));
        player->bFistSelected = false;
        EXPECT_TRUE(player->EquipCurrentlySelectedItem()) << name;
        return go->GetComponent<ItemObject>();
    }
    // Places the player directly, with no walking and no collision on the way, then runs two
    // frames so that the game has taken in the new place before a test asks what lies in front.
    void StandAt(int x, int y, Character::eDirection facing) {
        player->GetGameObject()->GetTransform()->SetPosition(Centre(x, y));
        me->FaceDirection(facing);
        level.Frames(2);
    }
    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more at the end, so one met by the last frame still counts. It is called repeatedly and
    // should change nothing.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) level.Frames(1);
        return done();
    }
    // One use through to its end (the timed use's 2.55 s).
    bool UseThrough(ItemObject* tool) {
        // Meant for timed uses: an item whose use is over at once, like the wall block, never
        // shows as in use here and would give false.
        if (!player->UseEquipedItem() || !tool->bItemInUse) return false;
        return Until([&] { return !tool->bItemInUse; }, 400);
    }
    // The event is only queued and takes effect in a later frame. A key sent down stays down until
    // its up event is sent too.
    static void Key(int code, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = code;
        engine::InputModule::Get()->Queue(e);
    }
    // Asks at the middle of the square, so rounding at an edge cannot pick a neighbour.
    Pellan::Tile* TileAt(int x, int y) { return world->GetTileAt(Flat(Centre(x, y))); }
    int Count(const char* name) {
        int n = 0;
        for (engine::GameObject* go : me->inventory->GetItems()) n += go->GetName() == name;
        return n;
    }
    // Blocked nodes must be accepted in the search. Otherwise a walled square would answer with
    // its closest free neighbour and look walkable.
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
    // Without the environment variable nothing is written, so an ordinary run leaves no files.
    void Shot(const char* name) {
        if (const char* folder = std::getenv("CELLBREAK_WALL_SHOTS"))
            engine::RenderModule::Get()->SaveScreenshot(std::string(folder) + "/" + name);
    }
    // The picture the tile's object shows now.
    static std::shared_ptr<engine::Sprite> Shown(const Pellan::Tile* tile) {
        const engine::GameObject* go = tile->TileObject.Get();
        const auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer ? renderer->GetSprite() : nullptr;
    }
    // A broken tile shows its gap picture (named by the tileset), not the whole wall or fence.
    static void ShowsItsGap(const Pellan::Tile* tile) {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        const auto gap = tile->GetSpriteFromTileIndex(tile->GetNoHealthSprite());
        ASSERT_NE(gap, nullptr) << "the tileset names a picture for the gap";
        // If both pictures were the same, the check below could not tell a gap from a whole tile.
        EXPECT_NE(gap, tile->TileSprite);
        EXPECT_EQ(Shown(tile), gap);
    }
    // INVALID also stands for a level without towers, so the tests look for the manager before
    // they compare the cause.
    Cause TowersHeard() const {
        const GuardTowersManager* towers = GuardTowersManager::GetInstance();
        return towers ? towers->m_eSolitaryReason : Cause::INVALID;
    }

    // Owns the running game. The raw pointers below are borrowed from it and are valid from SetUp
    // until it is destroyed; being declared first, it is destroyed after them.
    test::FirstPrisonLevel level;
    Player* player = nullptr;
    Character* me = nullptr;
    GameWorldManager* world = nullptr;
    SolitaryManager* solitary = nullptr;
    EscapeWatcher* watcher = nullptr;
};

// Follows one tile through its whole life: health 20, then 5, then 0 with the block in the pocket,
// then 40 with the block back in the wall.
TEST_F(WallsOnVulmo, TheCellWallIsChippedThroughWalkedAndMendedWithItsBlock) {
    ASSERT_TRUE(TakeFromOwnDesk("Chisel"));
    ItemObject* chisel = Hold("Chisel");
    ASSERT_NE(chisel, nullptr);
    // A chip of this strength takes 15 off, and the healths below depend on that.
    ASSERT_EQ(chisel->GetChipValue(), ItemChipEnum::Medium);
    Pellan::Tile* wall = TileAt(kWallX, kWallY);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->Chippable());
    // 20 makes the first chip leave 5 and the second one fatal: 5 - 15 would be -10, but the
    // health stops at 0.
    wall->SetTileHealth(20);
    const engine::Vector2 hole = Flat(Centre(kWallX, kWallY));
    ASSERT_FALSE(Walkable(hole)) << "the wall blocks the way";
    StandAt(kWallX - 1, kWallY, Character::eDirection::Right);

    // 20 - 15: not yet through, an escape attempt only.
    ASSERT_TRUE(chisel->IsUseFunctionalityValid());
    ASSERT_TRUE(player->UseEquipedItem());
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    // The escape attempt is raised as the use starts, but the health drops at its end, so it is
    // read after the wait.
    ASSERT_TRUE(Until([&] { return !chisel->bItemInUse; }, 400));
    EXPECT_EQ(wall->TileHealth(), 5);
    EXPECT_EQ(Count("WallBlock"), 0);

    // The fatal chip reports and registers the hole at its start, the block comes at its end.
    ASSERT_TRUE(player->UseEquipedItem());
    EXPECT_EQ(watcher->seen, 1) << "a fatal chip is reported to the towers instead";
    if (GuardTowersManager::GetInstance()) {
        EXPECT_EQ(TowersHeard(), Cause::Wall);
    }
    ASSERT_EQ(solitary->GetWallHoles().size(), 1u);
    EXPECT_TRUE(solitary->IsWallHole(hole));
    // The path graph opens together with the registered hole, while the chip is still running and
    // before the block is handed over.
    EXPECT_TRUE(Walkable(hole));
    ASSERT_TRUE(Until([&] { return !chisel->bItemInUse; }, 400));
    EXPECT_EQ(wall->TileHealth(), 0);
    EXPECT_EQ(Count("WallBlock"), 1);
    ShowsItsGap(wall);

    // The collider lost that square: nothing chippable is left in front.
    StandAt(kWallX - 1, kWallY, Character::eDirection::Right);
    Shot("wall-chipped.png");
    EXPECT_FALSE(chisel->IsUseFunctionalityValid()) << "nothing chippable left in the gap";

    // The block goes back: 40 %, a 1 x 1 chippable patch, the hole unregistered, the block used up.
    ItemObject* block = Hold("WallBlock");
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->IsUseFunctionalityValid());
    player->UseEquipedItem();
    // Placing the block is not a timed use: two frames are enough, with no wait for bItemInUse.
    level.Frames(2);
    EXPECT_EQ(wall->TileHealth(), 40);
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    EXPECT_FALSE(Walkable(hole));
    EXPECT_EQ(Count("WallBlock"), 0);
    // The repaired square gets an object of its own, because the big wall collider no longer
    // covers it. Its tag and parent put it among the chippable things, which the last check relies
    // on.
    engine::GameObject* patch = engine::GameObject::Find("Replaced Wall Tile");
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(patch->CompareTag("Chippable"));
    EXPECT_EQ(patch->GetTransform()->GetParent(),
              world->GetCurrentFloor()->GetChippableCollisionLayer()->GetTransform());
    EXPECT_EQ(Flat(patch->GetTransform()->GetPosition()), hole);
    EXPECT_EQ(Shown(wall), wall->TileSprite) << "the whole wall again";
    Shot("wall-repaired.png");
    EXPECT_TRUE(Hold("Chisel")->IsUseFunctionalityValid()) << "the mended wall can be chipped again";
}

TEST_F(WallsOnVulmo, AFatalChipNeedsRoomInThePocketAndOneCutShortTakesItsHoleBack) {
    ItemObject* chisel = Hold("Chisel");
    ASSERT_NE(chisel, nullptr);
    Pellan::Tile* wall = TileAt(kWallX, kWallY);
    ASSERT_NE(wall, nullptr);
    // 15 - 15 is exactly 0, which already counts as through, so the very next chip is the fatal
    // one.
    wall->SetTileHealth(15);
    const engine::Vector2 hole = Flat(Centre(kWallX, kWallY));
    StandAt(kWallX - 1, kWallY, Character::eDirection::Right);

    ItemInventory* pocket = player->playersInventory.Get();
    std::vector<engine::GameObject*> socks;
    // Fills whatever room is left, however many slots that is. The ASSERT inside also ends the
    // loop if a sock cannot be added.
    while (!pocket->IsFull()) {
        engine::GameObject* sock = ItemManager::GetInstance()->InstantiateItemByName("Sock", false);
        ASSERT_TRUE(sock && pocket->AddItemToFirstAvailableSpot(sock));
        socks.push_back(sock);
    }
    player->UseEquipedItem();
    EXPECT_EQ(MessageShown(), "Your inventory is full.");
    EXPECT_FALSE(chisel->bItemInUse) << "nothing starts";
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    // The refusal comes before anything is reported: no attempt raised, no hole registered, no use
    // begun.
    EXPECT_EQ(watcher->seen, 0);
    for (engine::GameObject* sock : socks) {
        // The socks must leave the pocket again, or the chip below would be refused for lack of
        // room as well.
        me->inventory->RemoveItem(sock, false, true);
        engine::Destroy(sock);
    }
    level.Frames(2);

    // Knocked out mid-chip: the wall stands, so its hole and the path graph are as before.
    ASSERT_TRUE(player->UseEquipedItem());
    ASSERT_TRUE(chisel->bItemInUse);
    ASSERT_TRUE(solitary->IsWallHole(hole));
    // The flag is set directly, with no fight, and three frames give the running use time to
    // notice it and stop.
    me->isKnockedOut = true;
    level.Frames(3);
    me->isKnockedOut = false;
    EXPECT_FALSE(chisel->bItemInUse);
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    EXPECT_FALSE(Walkable(hole));
    // Waits on after the knock-out, in case the dropped chip still lands late.
    level.Frames(200);
    EXPECT_EQ(wall->TileHealth(), 15) << "the dropped chip took nothing off";
    EXPECT_EQ(Count("WallBlock"), 0);
}

// Unlike the wall, the fence breaks at the start of the fatal use: health, picture, hole and path
// change at once, and the remaining time merely keeps the cutters busy.
TEST_F(WallsOnVulmo, TheYardFenceIsCutThroughAtOnceAndWalkedThrough) {
    ASSERT_TRUE(TakeFromOwnDesk("Wire Cutters"));
    ItemObject* cutters = Hold("Wire Cutters");
    ASSERT_NE(cutters, nullptr);
    // A cut of this strength takes 25 off: 30 leaves 5, and the next cut stops at 0.
    ASSERT_EQ(cutters->GetCutValue(), ItemCutEnum::High);
    Pellan::Tile* fence = TileAt(kFenceX, kFenceY);
    ASSERT_NE(fence, nullptr);
    fence->SetTileHealth(30);
    const engine::Vector2 hole = Flat(Centre(kFenceX, kFenceY));
    ElectricFenceManager* fences = ElectricFenceManager::GetInstance();
    StandAt(kFenceX, kFenceY - 1, Character::eDirection::Down);

    // 30 - 25: not through, an escape attempt only.
    ASSERT_TRUE(cutters->IsUseFunctionalityValid());
    ASSERT_TRUE(UseThrough(cutters));
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_EQ(fence->TileHealth(), 5);
    EXPECT_TRUE(solitary->GetFenceHoles().empty());

    // Through: the piece goes and the hole is registered before the use ends.
    ASSERT_TRUE(player->UseEquipedItem());
    ASSERT_TRUE(cutters->bItemInUse);
    // Read while the cutters are still in use, which proves that the damage does not wait for the
    // end.
    EXPECT_EQ(fence->TileHealth(), 0);
    ShowsItsGap(fence);
    EXPECT_TRUE(solitary->IsFenceHole(hole));
    EXPECT_TRUE(Walkable(hole));
    if (GuardTowersManager::GetInstance()) {
        EXPECT_EQ(TowersHeard(), Cause::Fence);
    }
    if (fences) {
        for (const auto& removed : fences->RemovedElectricFenceTiles)
            EXPECT_TRUE(removed.empty()) << "the yard's fence is not electric";
    }
    // Still the 1 from the first cut: cutting through goes to the towers and raises no further
    // attempt.
    EXPECT_EQ(watcher->seen, 1);
    ASSERT_TRUE(Until([&] { return !cutters->bItemInUse; }, 400));
    EXPECT_LT(cutters->iItemHealth, 100) << "the cutters wear once per cut";

    // Nothing cuttable is left in front, and the down arrow walks the player out through the gap.
    StandAt(kFenceX, kFenceY - 1, Character::eDirection::Down);
    EXPECT_FALSE(cutters->IsUseFunctionalityValid()) << "nothing cuttable left in the gap";
    Shot("fence-cut.png");
    const int down = engine::MapLegacyKey(static_cast<int>(engine::KeyCode::DownArrow)).sdlKeys[0];
    Key(down, true);
    // The player starts at y -45.5 and the gap spans -46 to -47, so passing -47.2 puts his middle
    // beyond the fence and not just inside the gap.
    const bool out = Until([&] { return player->GetTransform()->GetPosition().y < -(kFenceY + 1.2f); }, 240);
    // Released before the check, so the key does not stay down whether or not he got out.
    Key(down, false);
    EXPECT_TRUE(out) << "stopped at y " << player->GetTransform()->GetPosition().y;
}

// The flag picks the tile, the side the player stands on and the list the hole belongs to.
struct FillerCase {
    const char* item;
    bool fence;
};

class FillersOnVulmo : public WallsOnVulmo, public ::testing::WithParamInterface<FillerCase> {};

TEST_P(FillersOnVulmo, AFillerGoesOnlyIntoARegisteredGapAndTakesItsHole) {
    const FillerCase c = GetParam();
    const int x = c.fence ? kFenceX : kWallX, y = c.fence ? kFenceY : kWallY;
    const engine::Vector2 gap = Flat(Centre(x, y));
    Pellan::Tile* tile = TileAt(x, y);
    ASSERT_NE(tile, nullptr);
    // Breaks the tile directly, without a tool, so no hole is registered yet.
    tile->SetTileHealth(0);
    ItemObject* filler = Hold(c.item);
    ASSERT_NE(filler, nullptr);
    if (c.fence) {
        StandAt(x, y - 1, Character::eDirection::Down);
    } else {
        StandAt(x - 1, y, Character::eDirection::Right);
    }

    // Broken but not registered: refused, the filler stays in the pocket.
    EXPECT_FALSE(filler->IsUseFunctionalityValid());
    player->UseEquipedItem();
    level.Frames(2);
    EXPECT_EQ(Count(c.item), 1);

    if (c.fence) {
        // Registration is the one thing that changes between the refusal above and the acceptance
        // below.
        solitary->AddFenceHole(gap);
    } else {
        solitary->AddWallHole(gap);
    }
    ASSERT_TRUE(filler->IsUseFunctionalityValid());
    const int health = filler->iItemHealth;
    player->UseEquipedItem();
    level.Frames(2);
    // The filler leaves the pocket but is not destroyed: the same object now stands in the gap, so
    // its health, place and active state can still be read below.
    EXPECT_EQ(Count(c.item), 0) << "out of the pocket";
    EXPECT_TRUE(c.fence ? solitary->GetFenceHoles().empty() : solitary->GetWallHoles().empty());
    EXPECT_FALSE(Walkable(gap));
    EXPECT_LT(filler->iItemHealth, health) << "decayed as it was placed";
    EXPECT_EQ(Flat(filler->GetGameObject()->GetTransform()->GetPosition()), gap);
    EXPECT_TRUE(filler->GetGameObject()->ActiveInHierarchy());
}

// The item names serve as test name suffixes, where spaces are not allowed; both of these are
// single words.
INSTANTIATE_TEST_SUITE_P(Gaps, FillersOnVulmo,
                         ::testing::Values(FillerCase{"FakeWallBlock", false}, FillerCase{"FakeFence", true}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
