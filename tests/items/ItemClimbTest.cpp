// Climbing a roof edge with a rope on the four-floor fixture, and equipping the selection.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

using Fn = ItemFunctionEnum;

// The player stands on tile (4, 3) of the prison floor facing down, his centre at (4.7, -3.4):
// the ray in front runs down to -4.9.
class Climb : public ::testing::Test {
public:
    // Gives the world's player the stats and combat he needs, stands him on floor 1 and sets 16
    // pixels per unit, which makes a 16-pixel tile one unit. Tests that need another scale change
    // it later. The frame runs last, before any strip is laid.
    Climb() {
        level.playerObject->AddComponent<CharacterStats>();
        level.character->stats = level.playerObject->GetComponent<CharacterStats>();
        level.character->combat = level.playerObject->AddComponent<Combat>();
        level.world->SetPlayersFloor(1, true);
        level.map.PixelToUnits = 16;
        level.app.Frames(1);
    }

    // A strip one unit wide across the ray at that height (world y of its centre).
    engine::GameObject* Strip(const std::string& name, const char* tag, float centreY, float height) {
        // The strip spans x 4.0 to 5.0, so the ray at x 4.7 crosses it. In height it reaches half
        // its size to either side of the centre: 0.4 around -4.2 covers -4.0 to -4.4.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(engine::LayerMask::NameToLayer("PrisonTriggers"));
        go->GetTransform()->SetPosition({4.5f, centreY, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, height});
        box->SetIsTrigger(true);
        return go;
    }
    // An edge 0.4 high with a marker before it and one inside it.
    void Edge(const std::string& nearLevel, const std::string& farLevel) {
        // Going down, the ray enters the near marker at -3.75, the edge at -4.0 and the far marker
        // at -4.25. All three lie between the player at -3.4 and the ray's end at -4.9. The
        // strips' order along the ray is what tells near from far.
        Strip(nearLevel, "JumpLevels", -3.8f, 0.1f);
        Strip("RoofEdge", "RoofCollision", -4.2f, 0.4f);
        Strip(farLevel, "JumpLevels", -4.3f, 0.1f);
    }
    // Puts an equippable rope into the player's inventory, with the functions in the order they
    // are to be tried. The check on AddItem is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    ItemObject* Rope(std::vector<Fn> functions) {
        engine::GameObject* go = engine::GameObject::Create("Rope");
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = "Rope";
        item->bCanEquip = true;
        item->eItemFunction = std::move(functions);
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return item;
    }

    worldtest::WorldLevel level;
    // Declared after the level, so it is made before the constructor body runs and is gone before
    // the level is torn down.
    engine::MemoryLogSink log;
};

// The two markers are named in the order the ray meets them. up and down are the expected answers
// for the same edge, asked in each direction.
struct EdgeCase {
    const char* name;
    const char* nearLevel;
    const char* farLevel;
    // Adds one more strip on the ray, beyond the marker, edge and marker.
    bool fourthCollider;
    bool up;
    bool down;
};
// GoogleTest finds this by the argument's namespace and prints the case in words; without it a
// failure would show the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name << " (" << c.nearLevel << " then " << c.farLevel << ")";
}

class ClimbEdges : public Climb, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ClimbEdges, TheMarkersSayWhichWayTheRopeGoes) {
    const EdgeCase& c = GetParam();
    Edge(c.nearLevel, c.farLevel);
    // Covers -4.65 to -4.75, still short of the ray's end at -4.9, so the ray meets four colliders
    // instead of three.
    if (c.fourthCollider) Strip("Crate", "Untagged", -4.7f, 0.1f);
    // Has both climbing functions, so an answer of no comes from the edge and not from the rope.
    const ItemObject* rope = Rope({Fn::Climbup, Fn::Climbdown});
    // Starts away from zero, so a refusal must actually clear it to pass the check below.
    engine::Vector3 offset{9.0f, 9.0f, 9.0f};
    EXPECT_EQ(rope->CanPlayerClimb(level.character, true, offset), c.up) << "climbing up";
    // Checked before the second call, which writes to the same variable.
    if (!c.up) EXPECT_EQ(offset, engine::Vector3{}) << "no move when the edge cannot be climbed";
    EXPECT_EQ(rope->CanPlayerClimb(level.character, false, offset), c.down) << "climbing down";
}

// The numbers in the marker names decide: 1 then 2 goes up, 2 then 1 goes down, and equal numbers
// go neither way. "Roof" gives no number and refuses both. The last case repeats the markers of
// the first and is refused for its extra collider alone.
INSTANTIATE_TEST_SUITE_P(Markers, ClimbEdges,
                         ::testing::Values(EdgeCase{.name = "Upwards",
                                                    .nearLevel = "1",
                                                    .farLevel = "2",
                                                    .fourthCollider = false,
                                                    .up = true,
                                                    .down = false},
                                           EdgeCase{.name = "Downwards",
                                                    .nearLevel = "2",
                                                    .farLevel = "1",
                                                    .fourthCollider = false,
                                                    .up = false,
                                                    .down = true},
                                           EdgeCase{.name = "Level",
                                                    .nearLevel = "2",
                                                    .farLevel = "2",
                                                    .fourthCollider = false,
                                                    .up = false,
                                                    .down = false},
                                           EdgeCase{.name = "MarkerNoNumber",
                                                    .nearLevel = "1",
                                                    .farLevel = "Roof",
                                                    .fourthCollider = false,
                                                    .up = false,
                                                    .down = false},
                                           EdgeCase{.name = "FourColliders",
                                                    .nearLevel = "1",
                                                    .farLevel = "2",
                                                    .fourthCollider = true,
                                                    .up = false,
                                                    .down = false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The move is half of tile pixels over pixels per unit, plus the height of the edge. Facing down
// makes it negative in y and leaves x at 0.
TEST_F(Climb, TheMoveIsHalfATilePlusTheEdgeEvenForTilesUnderAUnit) {
    Edge("1", "2");
    const ItemObject* rope = Rope({Fn::Climbup});
    engine::Vector3 offset;
    ASSERT_TRUE(rope->CanPlayerClimb(level.character, true, offset));
    EXPECT_NEAR(offset.y, -(0.5f + 0.4f), 1e-5f)
        << "facing down: half a 16-pixel tile at 16 per unit plus the edge";
    EXPECT_EQ(offset.x, 0.0f);
    // 16-pixel tiles at 32 per unit are half a unit: a whole-number division would make it 0.
    level.map.PixelToUnits = 32;
    ASSERT_TRUE(rope->CanPlayerClimb(level.character, true, offset));
    EXPECT_NEAR(offset.y, -(0.25f + 0.4f), 1e-5f);
    // The zero must not reach the division. The climb is still allowed, and only the edge's 0.4 is
    // left of the move.
    level.map.PixelToUnits = 0;
    ASSERT_TRUE(rope->CanPlayerClimb(level.character, true, offset));
    EXPECT_NEAR(offset.y, -0.4f, 1e-5f) << "no pixels per unit: the tile counts 0";
}

TEST_F(Climb, ClimbingMovesAcrossToTheFarLevelAndEndsTheUseThere) {
    Edge("1", "2");
    ItemObject* rope = Rope({Fn::Climbup, Fn::Dig});
    // The fist has to be deselected first, as equipping is refused while it is selected.
    level.player->bFistSelected = false;
    ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
    ASSERT_TRUE(rope->IsUseFunctionalityValid()) << "the climb is offered";
    EXPECT_EQ(rope->contextIcon(), "Context_Climb");
    // Copied before the use, because the move happens at once and not at the end of the timed use.
    const engine::Vector3 before = level.playerObject->GetTransform()->GetPosition();
    ASSERT_TRUE(level.player->UseEquipedItem());
    EXPECT_TRUE(rope->IsInIllegalUse()) << "the climb runs as a timed use";
    EXPECT_TRUE(rope->bIsClimbing) << "the dig after it is not tried once the timed use started";
    EXPECT_EQ(level.world->GetCurrentFloorIndex(), 2) << "the far marker names the floor";
    const engine::Vector3 after = level.playerObject->GetTransform()->GetPosition();
    // The full move is 0.5 + 0.4 = 0.9. Half a tile by itself would not pass this check, so the
    // height of the edge must be in it.
    EXPECT_LT(after.y, before.y - 0.5f) << "moved across the edge";
    // Input stays off while the timed use runs and comes back when it ends, so the player cannot
    // walk away during the climb.
    EXPECT_FALSE(level.player->IsInputEnabled());
    // Enough frames to run the timed use out. The three checks after it cover all that the start
    // of the climb had set.
    level.app.Frames(40);
    EXPECT_FALSE(rope->IsItemInUse()) << "half a second";
    EXPECT_FALSE(rope->bIsClimbing);
    EXPECT_TRUE(level.player->IsInputEnabled());
}

TEST_F(Climb, AMarkerNamingNoFloorLeavesThePlayerWhereHeStood) {
    // The numbers alone allow a climb up, from 1 to 9, but the fixture has only four floors. The
    // refusal therefore comes later, when the floor is to be changed.
    Edge("1", "9");
    ItemObject* rope = Rope({Fn::Climbup});
    level.player->bFistSelected = false;
    ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
    const engine::Vector3 before = level.playerObject->GetTransform()->GetPosition();
    // The use still answers true, so the result alone does not tell a caller that the player
    // moved.
    ASSERT_TRUE(level.player->UseEquipedItem());
    EXPECT_EQ(level.world->GetCurrentFloorIndex(), 1);
    // An exact comparison: the position must not be touched at all, not moved and then put back
    // roughly.
    EXPECT_EQ(level.playerObject->GetTransform()->GetPosition(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "which the player cannot reach"))
        << "the map fault is logged";
    (void)rope;
}

// ---------------------------------------------------------------- equipping

struct EquipCase {
    const char* name;
    bool fistSelected;
    // Takes the item in hand before the attempt being tested, so that the attempt finds the hand
    // full.
    bool equipFirst;
    // The answer expected from the tested attempt, not from the earlier one that equipFirst makes.
    bool equips;
};
void PrintTo(const EquipCase& c, std::ostream* os) {
    *os << c.name;
}

class Equipping : public Climb, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(Equipping, OnlyTheSelectionWithoutTheFistAndWithAnEmptyHand) {
    const EquipCase& c = GetParam();
    // The only item in the inventory, so it is the current selection in every case.
    ItemObject* first = Rope({Fn::Climbup});
    level.player->bFistSelected = c.fistSelected;
    if (c.equipFirst) {
        // Getting the first item in hand needs the fist off whatever the case says; the case's own
        // setting is put back before the tested attempt.
        level.player->bFistSelected = false;
        ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
        level.player->bFistSelected = c.fistSelected;
    }
    EXPECT_EQ(level.player->EquipCurrentlySelectedItem(), c.equips);
    // A refused attempt must not empty the hand, so the player holds something if either attempt
    // succeeded.
    EXPECT_EQ(level.player->IsEquippedWithItem(), c.equips || c.equipFirst);
    if (c.equipFirst) EXPECT_EQ(level.player->EquippedItem_ItemObject.Get(), first) << "the first stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Equipping,
    ::testing::Values(
        EquipCase{.name = "Selection", .fistSelected = false, .equipFirst = false, .equips = true},
        EquipCase{.name = "FistSelected", .fistSelected = true, .equipFirst = false, .equips = false},
        EquipCase{.name = "AlreadyEquipped", .fistSelected = false, .equipFirst = true, .equips = false}),
    [](const auto& info) { return std::string(info.param.name); });

// True means that the item asked about is not in hand afterwards, not that something was taken
// off. Callers can pass any object, or null, without checking what is held.
TEST_F(Climb, UnequippingAnotherItemChangesNothingAndStillAnswersTrue) {
    ItemObject* rope = Rope({Fn::Climbup});
    level.player->bFistSelected = false;
    ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
    engine::GameObject* other = engine::GameObject::Create("Other");
    EXPECT_TRUE(level.player->UnequipItem(other, false));
    EXPECT_TRUE(level.player->UnequipItem(nullptr, false));
    EXPECT_EQ(level.player->EquippedItem_ItemObject.Get(), rope);
    EXPECT_TRUE(rope->IsEquipped());
    // Only the object that is really held clears both sides, the player's hand and the item's own
    // equipped flag.
    EXPECT_TRUE(level.player->UnequipItem(rope->GetGameObject(), false));
    EXPECT_FALSE(level.player->IsEquippedWithItem());
    EXPECT_FALSE(rope->IsEquipped());
}

}  // namespace
