// A guard in the player's cell on the first prison: a hole hidden under the desk is no evidence,
// the same hole beside it is, and so is the vent cover over the desk once it is removed, and soil
// or a wall block the player dropped on the floor.
#include <gtest/gtest.h>

#include <string>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;

engine::Vector2 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f};
}

// The player drops a new item of that name where he stands, in the cell's doorway side (20, 10).
void DropOnTheFloor(const char* name) {
    Player* player = Player::GetInstance();
    Character* me = player->character.Get();
    engine::GameObject* item = ItemManager::GetInstance()->InstantiateItemByName(name, false);
    ASSERT_NE(item, nullptr) << name;
    const engine::Vector2 at = Centre(20, 10);
    me->GetTransform()->SetPosition({at.x, at.y, me->GetTransform()->GetPosition().z});
    ASSERT_TRUE(player->playersInventory->AddItem(item));
    ASSERT_TRUE(me->DiscardItem(item)) << name;
}

struct EvidenceCase {
    const char* name;
    void (*place)(SolitaryManager& solitary);
    Cause expected;
};
void PrintTo(const EvidenceCase& c, std::ostream* os) {
    *os << c.name;
}

class VulmoEvidence : public testing::TestWithParam<EvidenceCase> {};

TEST_P(VulmoEvidence, AGuardInThePlayersCell) {
    test::QuietLog quiet;
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500)) << "loading never finished";
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    ASSERT_NE(solitary, nullptr);
    Character* guard = nullptr;
    for (Character* c : Character::allCharacters)
        if (!guard && c->CompareTag("Guard")) guard = c;
    ASSERT_NE(guard, nullptr);
    // He stands in the cell's free corner below the desk (20, 8), facing nothing in particular.
    auto stand = [&] {
        const engine::Vector2 at = Centre(21, 9);
        guard->GetTransform()->SetPosition({at.x, at.y, guard->GetTransform()->GetPosition().z});
    };
    stand();
    level.Frames(2);
    GetParam().place(*solitary);
    for (int i = 0; i < 10; ++i) {
        stand();
        level.Frames(1);
    }
    const Character* me = Player::GetInstance()->character.Get();
    EXPECT_EQ(me->sentToSolitary ? solitary->cause : Cause::INVALID, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    OnVulmo, VulmoEvidence,
    testing::Values(
        EvidenceCase{"HoleUnderTheDesk", [](SolitaryManager& s) { s.AddHole(Centre(20, 8)); },
                     Cause::INVALID},
        EvidenceCase{"HoleBesideTheDesk", [](SolitaryManager& s) { s.AddHole(Centre(20, 9)); }, Cause::Hole},
        EvidenceCase{"RemovedVentCover",
                     [](SolitaryManager& s) {
                         for (const auto& ref : s.GetVentCovers()) {
                             VentCover* cover = ref.Get();
                             const engine::Vector3 p = cover->GetTransform()->GetPosition();
                             const engine::Vector2 over = Centre(20, 7);
                             if (std::abs(p.x - over.x) < 0.1f && std::abs(p.y - over.y) < 0.1f)
                                 cover->OnZeroHealth();
                         }
                     },
                     Cause::Vent},
        EvidenceCase{"IntactVentCover", [](SolitaryManager&) {}, Cause::INVALID},
        EvidenceCase{"SoilOnTheFloor", [](SolitaryManager&) { DropOnTheFloor("Soil"); }, Cause::Hole},
        EvidenceCase{"WallBlockOnTheFloor", [](SolitaryManager&) { DropOnTheFloor("WallBlock"); },
                     Cause::Wall}),
    [](const testing::TestParamInfo<EvidenceCase>& info) { return std::string(info.param.name); });

}  // namespace
