// Digging on the four-floor fixture: the braces a tunnel needs, the hole register and the escape
// attempt, the soil a dig through leaves, a dig cut short, placing braces and filling holes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "characters/CharacterStats.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/SolitaryManager.h"
#include "regime/TunnelBraceObject.h"
#include "world/MapsConfiguration.h"

namespace {

using Fn = ItemFunctionEnum;
using worldtest::Centre;

// Counts how often the escape attempt event is raised. It is a component so that it can live on
// the managers' object, and it ignores which object the event names.
struct EscapeWatcher : engine::Component {
    int seen = 0;
    void Seen(engine::GameObject*) { ++seen; }
};

// The player stands on tile (4, 3) facing down at (4, 4); the underground is earth with a tunnel
// tile at (3, 3). The shipped item templates stand in the registry, for the soil.
class Digging : public ::testing::Test {
protected:
    Digging() {
        maps = MapsConfiguration::GetInstance();
        // An instance left by earlier code is reused, so a second one is not created beside it.
        if (!maps) maps = engine::GameObject::Create("LevelSelectConfig")->AddComponent<MapsConfiguration>();
        maps->MapsInfo.resize(1);
        // No rocks are wanted here, so the tests can expect exact results from a dig.
        maps->MapsInfo[0].m_ChanceOfRocks = 0.0f;
        maps->LevelIndex = 0;
        stats = level.playerObject->AddComponent<CharacterStats>();
        level.character->stats = stats;
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        solitary = managers->AddComponent<SolitaryManager>();
        managers->AddComponent<ItemManager>()->LoadItemPrefabs();
        watcher = managers->AddComponent<EscapeWatcher>();
        // The event is static and outlives the fixture, so this subscription has to be undone in
        // the destructor.
        AIWorldEventMan::EscapeAttempt.Subscribe(watcher, &EscapeWatcher::Seen);
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        UIPanelManager::Instance()->m_MessageBoxSmallTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
        // Floor 1 is where the player starts and floor 0 is the underground beneath it.
        level.world->SetPlayersFloor(1, true);
        level.player->EnableInput();
        level.app.Frames(1);
    }
    // The destructor's body runs before the members are destroyed, so the watcher, which lives in
    // the level, still exists when it is unsubscribed.
    ~Digging() override { AIWorldEventMan::EscapeAttempt.Unsubscribe(watcher, &EscapeWatcher::Seen); }

    // Built by hand so that a test can choose the digging strength. It takes up one pocket slot,
    // which matters to the test with the full pocket.
    ItemObject* Trowel(ItemDigEnum dig) {
        engine::GameObject* go = engine::GameObject::Create("Trowel");
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = "Trowel";
        item->eItemFunction = {Fn::Dig};
        item->eDigValue = dig;
        item->iUsageDecay = 10;
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return item;
    }
    ItemObject* Shipped(const char* name) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
        EXPECT_NE(go, nullptr) << name;
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return go->GetComponent<ItemObject>();
    }
    void Underground() {
        level.world->SetPlayersFloor(0, true);
        level.app.Frames(1);
    }
    // The facing picks the target tile: from (4, 3), Down means (4, 4) and Left means the tunnel
    // at (3, 3).
    void Face(Character::eDirection direction) { level.character->facingDirection = direction; }
    int Health(int floor, int x, int y) { return level.Floor(floor).GetTileHealth({x, y}); }
    int Soil() {
        int n = 0;
        // The comparison adds 1 for an item named "Soil" and 0 for others.
        for (engine::GameObject* go : level.character->inventory->GetItems()) n += go->GetName() == "Soil";
        return n;
    }
    std::string MessageShown() {
        level.app.Frames(1);
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        return boxes.empty() ? "" : boxes[0]->m_label_message->GetText();
    }
    // The timed use's 2.55 s and a little more.
    void FinishTimedUse() { level.app.Frames(160); }
    // Holes are registered by world position, so the tile is turned into its centre point before
    // asking.
    bool HoleAt(int x, int y) const {
        const engine::Vector3 c = Centre(x, y);
        return solitary->IsHoleAtPos({c.x, c.y});
    }

    worldtest::WorldLevel level;
    MapsConfiguration* maps = nullptr;
    CharacterStats* stats = nullptr;
    SolitaryManager* solitary = nullptr;
    EscapeWatcher* watcher = nullptr;
};

constexpr const char* kTunnelSupports = "The tunnel needs a brace nearby before you dig any further.";

struct BraceCase {
    const char* name;
    int braceX, braceY;
    // Whether the dig is expected to start with the brace at this place.
    bool digs;
};
void PrintTo(const BraceCase& c, std::ostream* os) {
    *os << c.name;
}

// Digging is already a test fixture, so the parameter comes in through the interface class instead
// of TestWithParam, which would bring in a second test base.
class TunnelBraces : public Digging, public ::testing::WithParamInterface<BraceCase> {};

TEST_P(TunnelBraces, UndergroundABraceWithinThreeTilesOfTheTargetAllowsTheDig) {
    const BraceCase& c = GetParam();
    Underground();
    // Distance is counted in steps along the axes from the target (4, 4). A brace at (6, 5) is 2 +
    // 1 = 3 away and is enough; one at (6, 6) is 2 + 2 = 4 away and is not, though in a straight
    // line it would be under 3.
    level.Floor(0).AddBracePoint({c.braceX, c.braceY});
    ItemObject* trowel = Trowel(ItemDigEnum::Low);
    trowel->UseFunctionality();
    EXPECT_EQ(trowel->bItemInUse, c.digs);
    EXPECT_EQ(MessageShown(), c.digs ? "" : kTunnelSupports);
    EXPECT_EQ(watcher->seen, 0) << "tunnelling sideways raises nothing";
    EXPECT_TRUE(solitary->GetHoles().empty());
}

// The target is (4, 4).
INSTANTIATE_TEST_SUITE_P(Digging, TunnelBraces,
                         ::testing::Values(BraceCase{"ThreeAwayTwoAcrossOneAlong", 6, 5, true},
                                           BraceCase{"OnTheTargetItself", 4, 4, true},
                                           BraceCase{"FourAwayDiagonally", 6, 6, false},
                                           BraceCase{"FourAwayInLine", 4, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Digging, ADigDownThatOnlyWearsTheFloorRegistersTheHoleAndLeavesNoSoil) {
    ItemObject* trowel = Trowel(ItemDigEnum::Low);
    // No brace is needed here, because the player stands above ground and digs down.
    trowel->UseFunctionality();
    ASSERT_TRUE(trowel->bItemInUse);
    EXPECT_TRUE(HoleAt(4, 4)) << "registered when the dig starts";
    EXPECT_EQ(watcher->seen, 1);
    FinishTimedUse();
    // The floor starts at 100 and a Low dig takes 15 from it. The tile is not broken through, so
    // no soil is given.
    EXPECT_EQ(Health(1, 4, 4), 85);
    EXPECT_EQ(Soil(), 0);
    EXPECT_TRUE(HoleAt(4, 4)) << "a worn floor stays evidence";
}

TEST_F(Digging, ADigThroughOpensTheTunnelAndPocketsTheSoil) {
    // This strength takes the whole 100 in one use, which opens the floor and makes the earth
    // below it walkable.
    Trowel(ItemDigEnum::Cheating)->UseFunctionality();
    FinishTimedUse();
    EXPECT_EQ(Health(1, 4, 4), 0);
    EXPECT_TRUE(level.Floor(0).IsTileWalkable({4, 4}));
    EXPECT_EQ(Soil(), 1);
    EXPECT_TRUE(HoleAt(4, 4));
}

TEST_F(Digging, ADigThroughWithAFullPocketIsRefusedAndTheNextFunctionTried) {
    ItemObject* trowel = Trowel(ItemDigEnum::Cheating);
    trowel->eItemFunction = {Fn::Dig, Fn::EngeryBoost};
    trowel->eEngeryValue = ItemEnergyEnum::Low;
    // Five socks and the trowel fill the pocket, leaving no room for the soil. The refusal comes
    // before the hole is registered and before the escape attempt is raised.
    for (int i = 0; i < 5; ++i) Shipped("Sock");
    stats->fatigue(50.0f);
    trowel->UseFunctionality();
    EXPECT_FALSE(trowel->bItemInUse);
    EXPECT_EQ(MessageShown(), "Your inventory is full.");
    EXPECT_TRUE(solitary->GetHoles().empty());
    EXPECT_EQ(watcher->seen, 0);
    // The functions are tried in the order of the list. The refused dig passes the turn to the
    // next one, which lowers the fatigue from 50.
    EXPECT_LT(stats->fatigue(), 50.0f) << "the snack function after the dig was used";
}

TEST_F(Digging, AKnockOutMidDigChangesNoTileSoilOrRegister) {
    ItemObject* trowel = Trowel(ItemDigEnum::Cheating);
    trowel->UseFunctionality();
    ASSERT_TRUE(HoleAt(4, 4));
    // Sixty frames are well short of the 160 that finish the use, so the knock-out falls in the
    // middle of the dig.
    level.app.Frames(60);
    level.character->isKnockedOut = true;
    // Long enough to keep the player down for the rest of the test.
    level.character->koTimer = 100.0f;
    FinishTimedUse();
    EXPECT_FALSE(trowel->bItemInUse);
    EXPECT_EQ(Health(1, 4, 4), 100);
    EXPECT_EQ(Soil(), 0);
    EXPECT_TRUE(solitary->GetHoles().empty()) << "the untouched floor takes its hole back";
    // The pending soil must be dropped together with the dig, or it could be handed out after a
    // later use.
    EXPECT_FALSE(trowel->bAddDirtAfterDig);
}

TEST_F(Digging, DiggingUpOutOfATunnelRegistersTheHole) {
    Underground();
    // An underground dig asks for a brace whichever way it goes, and one on the target tile is
    // enough.
    level.Floor(0).AddBracePoint({3, 3});
    Face(Character::eDirection::Left);
    Trowel(ItemDigEnum::Low)->UseFunctionality();
    EXPECT_TRUE(HoleAt(3, 3));
    EXPECT_EQ(watcher->seen, 1);
}

TEST_F(Digging, ABraceGoesDownOnTheTunnelInFrontAndLeavesThePocket) {
    Underground();
    Face(Character::eDirection::Left);
    ItemObject* brace = Shipped("TimberBrace");
    brace->UseFunctionality();
    // The brace is taken out of the pocket but not destroyed, since the same object now stands in
    // the tunnel.
    EXPECT_TRUE(level.Floor(0).IsPointBraced({3, 3}));
    EXPECT_EQ(level.character->inventory->Count(), 0);
    EXPECT_TRUE(brace->GetGameObject()->ActiveSelf()) << "it stands as the brace";

    // Down faces (4, 4), which is still solid earth, so the second brace has no place to go and
    // stays in the pocket.
    Face(Character::eDirection::Down);
    ItemObject* second = Shipped("TimberBrace");
    second->UseFunctionality();
    EXPECT_EQ(level.character->inventory->Count(), 1) << "no tunnel in front: nothing placed";
}

TEST_F(Digging, FillingAHoleRestoresBothFloorsAndUsesUpTheFiller) {
    Trowel(ItemDigEnum::Cheating)->UseFunctionality();
    FinishTimedUse();
    ASSERT_TRUE(HoleAt(4, 4));
    // Clears away the trowel and the soil, so that the count of 0 at the end speaks for the filler
    // alone.
    level.character->inventory->RemoveAllItems(true);
    level.app.Frames(1);
    ItemObject* filler = Shipped("FakeFloorTile");
    filler->UseFunctionality();
    EXPECT_FALSE(HoleAt(4, 4));
    // Filling brings the floor back to its full health, not just above zero, and closes the way
    // down.
    EXPECT_EQ(Health(1, 4, 4), level.Floor(1).GetTile({4, 4})->MaxTileHealth());
    EXPECT_FALSE(level.Floor(1).IsValidTransitionPoint({4, 4}, TransitionDirection::Down));
    EXPECT_EQ(level.character->inventory->Count(), 0) << "the filler is used up";
}

TEST_F(Digging, FillingFromBelowNeedsABraceBesidesTheOneOnTheHole) {
    // The hole is registered directly, without a dig, so the floor itself is undamaged and the
    // test is about the brace rule.
    solitary->AddHole({Centre(4, 4).x, Centre(4, 4).y});
    Underground();
    // For a dig, a brace on the target would be enough. For filling from below, the one on the
    // hole itself does not count, so the filler is refused.
    level.Floor(0).AddBracePoint({4, 4});
    ItemObject* filler = Shipped("FakeFloorTile");
    filler->UseFunctionality();
    EXPECT_EQ(MessageShown(), kTunnelSupports);
    EXPECT_TRUE(HoleAt(4, 4));
    EXPECT_EQ(level.character->inventory->Count(), 1) << "the filler stays";

    // One tile from the hole, this brace meets the rule, and the same filler now works because the
    // refusal did not use it up.
    level.Floor(0).AddBracePoint({4, 5});
    filler->UseFunctionality();
    EXPECT_FALSE(HoleAt(4, 4));
}

}  // namespace
