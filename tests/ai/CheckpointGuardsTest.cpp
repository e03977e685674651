// The gate guard and the patrol jeep on a small world built from their real templates: who is
// asked for papers and who fails them, and how often; papers handed in at the window; a player
// on another floor; the jeep's sight by place, while it drives and while a stinger stops it; and
// the engine starting once after the last of two stingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "ai/AICharacter_GateGuard.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Jeep.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/Checkpoint.h"
#include "regime/ObjectInteraction.h"
#include "regime/SolitaryManager.h"
#include "world/LocationManager.h"

namespace {

using worldtest::Centre;
using Cause = SolitaryManager::SolitaryCause;

// Counts calls for a guard and where they were made.
class CallLog : public engine::Component {
public:
    // One entry per call event, in order. The pointers are not owned and are only compared, so the
    // list can be cleared at will to start a new count.
    std::vector<engine::GameObject*> calls;
    // The subscription is made in Start and not on construction, so a call raised before this
    // component has started is not recorded.
    void Start() override { AIWorldEventMan::CallAGuard.Subscribe(this, &CallLog::Called); }
    void Called(engine::GameObject* at) { calls.push_back(at); }
};

// The constructor sets up the managers and a player in inmate clothes. A test then places him,
// dresses him up if it needs to, and only then calls BuildCheckpoint, because the guard's first
// check already falls within the two frames run there. The raw pointers refer to objects of the
// level and own nothing.
class Checkpoints : public ::testing::Test {
protected:
    Checkpoints() : level("world_floors.tmx", false) {
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        locations = managers->AddComponent<LocationManager>();
        solitary = managers->AddComponent<SolitaryManager>();
        calls = managers->AddComponent<CallLog>();
        // Worn and due outfit agree at the start. Disguise changes the worn one only, so from then
        // on the two differ.
        level.character->currentOutfit = Character::eOutfit::Inmate;
        level.character->appropriateOutfit = Character::eOutfit::Inmate;
    }
    // The heat and the jeep's player reference are static and outlive the level, so the next test
    // would begin with this one's values. The body runs before the members are destroyed, so the
    // level still exists here.
    ~Checkpoints() override {
        AICharacter_Guards::ResetHeat();
        AICharacter_Jeep::playerRef.Reset();
    }

    engine::GameObject* Make(const std::string& path, int x, int y) {
        engine::GameObject* go = worldtest::InstantiateAt(path, x, y);
        // The instance takes the name of its template, whatever name it was given when it was
        // made. A null instance is passed on to the caller.
        if (go) go->SetName(engine::Resources::Load<engine::Template>(path)->GetName());
        return go;
    }
    // The gate at 10,5, its window at 10,6 and the gate guard at 11,5.
    void BuildCheckpoint() {
        gate = Make("Prefabs/MapObjects/CheckpointGate", 10, 5)->GetComponent<Checkpoint>();
        window = Make("Prefabs/MapObjects/CheckpointWindow", 10, 6);
        guardObj = Make("Prefabs/Characters/GateGuard", 11, 5);
        guard = guardObj->GetComponent<AICharacter_GateGuard>();
        // Gate, window and guard all exist before the level starts, so none of them starts without
        // the others.
        level.Start();
        level.app.Frames(2);
    }
    // Converts to whole frames at 60 a second. The added 0.5 rounds to the nearest frame, so 5.8 s
    // gives 348 frames even if the product comes out slightly below that.
    void Seconds(double s) { level.app.Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The keys of the gate guard's lines, and whether each was forced.
    std::vector<std::string> Lines(bool forcedOnly = false) const {
        std::vector<std::string> out;
        // The list covers everything said since the guard was made, so expected results grow over
        // a test. Without forcedOnly the first half of the condition is true and each line passes.
        for (const auto& line : guardObj->GetComponent<AIChat>()->saidLines)
            if (!forcedOnly || line.forced) out.push_back(line.key);
        return out;
    }
    void Disguise() {
        // Outfit and flag are set together; appropriateOutfit stays Inmate. Tests call this before
        // BuildCheckpoint so that the very first check meets the disguise.
        level.character->currentOutfit = Character::eOutfit::Guard;
        level.character->isDisguised = true;
    }
    engine::GameObject* Item(const std::string& path) {
        const auto* t = engine::Resources::Load<engine::Template>(path);
        // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(t, nullptr) << path;
        engine::GameObject* go = engine::Instantiate(t);
        go->SetName(t->GetName());
        return go;
    }
    // The player hands his selected item in at the window (or nothing, with empty pockets).
    void UseWindow(const std::string& itemPath) {
        if (!itemPath.empty()) {
            // The item has to land in slot 0, which is selected next, so the helper relies on
            // pockets that were empty before. A failed ASSERT leaves only this helper, and the
            // calling test runs on.
            ASSERT_TRUE(level.character->item_inventory->AddItem(Item(itemPath)));
            level.character->item_inventory->SetCurrentIndex(0);
            level.player->bFistSelected = false;
        } else {
            // With the fist selected no item is in hand, which is how a test offers nothing.
            level.player->bFistSelected = true;
        }
        auto* interaction = window->GetComponent<ObjectInteraction>();
        ASSERT_TRUE(interaction->interactCallback);
        // Runs the window's own callback with the player as the user, so he need not stand at the
        // window. The two frames after it let the outcome reach gate, guard and call log.
        interaction->interactCallback(level.character);
        level.app.Frames(2);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    worldtest::WorldLevel level;
    LocationManager* locations = nullptr;
    SolitaryManager* solitary = nullptr;
    CallLog* calls = nullptr;
    // This and the three pointers below stay null until BuildCheckpoint has run; the jeep tests
    // never call it.
    Checkpoint* gate = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* guardObj = nullptr;
    AICharacter_GateGuard* guard = nullptr;
};

// The guard stands at x = 11, so x = 3 is 8 units away and x = 5 is 6. Nothing happens at the
// first distance and the full reaction comes at the second, which puts the limit between them.
TEST_F(Checkpoints, AnInmateNearTheGateIsAnIntruderEverySixSeconds) {
    level.PlacePlayer(3, 5);  // 8 units away
    BuildCheckpoint();
    EXPECT_FALSE(gate->IsOpen()) << "shut at start";
    Seconds(1);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "too far";
    level.PlacePlayer(5, 5);  // 6 units
    level.app.Frames(2);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
    ASSERT_EQ(calls->calls.size(), 1u);
    EXPECT_EQ(calls->calls[0], level.playerObject) << "called to the player";
    EXPECT_EQ(Lines(true), (std::vector<std::string>{AICharacter_GateGuard::kNoDisguiseKey}));
    // Cleared so that the 100 expected at the end can only come from the second check.
    AICharacter_Guards::ResetHeat();
    // 5.8 s ends just short of the 6 s interval and the further 0.4 s brings it to 6.2 s, so the
    // two counts enclose the moment of the repeat.
    Seconds(5.8);
    EXPECT_EQ(calls->calls.size(), 1u) << "not again within 6 s";
    Seconds(0.4);
    EXPECT_EQ(calls->calls.size(), 2u) << "again 6 s later";
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
    EXPECT_FALSE(gate->IsOpen());
}

TEST_F(Checkpoints, AGuardsDisguiseIsAskedForPapersAndSignedPapersOpenTheGate) {
    Disguise();
    level.PlacePlayer(5, 5);
    BuildCheckpoint();
    EXPECT_EQ(Lines(), (std::vector<std::string>{AICharacter_GateGuard::kPapersPleaseKey}));
    EXPECT_TRUE(Lines(true).empty()) << "asked, not forced";
    // The first question was asked during BuildCheckpoint, so 6.2 s more takes in one further
    // question and not two.
    Seconds(6.2);
    EXPECT_EQ(Lines().size(), 2u) << "asked again 6 s later";
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
    EXPECT_TRUE(calls->calls.empty());

    UseWindow("Prefabs/Items/SignedPapers");
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_FALSE(gate->GetComponent<engine::Collider2D>()->IsEnabled()) << "the way is free";
    EXPECT_EQ(Lines(true), (std::vector<std::string>{AICharacter_GateGuard::kYesDisguiseKey}));
    // The papers are now in the window's container, so handing them in moves them there.
    EXPECT_EQ(window->GetComponent<ItemContainer>()->GetItemCount("Signed Papers"), 1);
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FALSE(gate->IsOpen()) << "shut again by a world reset";
}

struct WrongPapersCase {
    const char* name;
    const char* item;  // "" for nothing offered
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of the struct.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const WrongPapersCase& c, std::ostream* os) {
    *os << c.name;
}
class WrongPapers : public Checkpoints, public ::testing::WithParamInterface<WrongPapersCase> {};

TEST_P(WrongPapers, FailOnce) {
    Disguise();
    level.PlacePlayer(5, 5);
    BuildCheckpoint();
    // The disguise keeps the first check from raising a call, so the single call counted below
    // must come from the window.
    ASSERT_TRUE(calls->calls.empty());
    UseWindow(GetParam().item);
    EXPECT_FALSE(gate->IsOpen());
    // Wrong papers have the same three results as an inmate seen near the gate: full heat, one
    // call and the forced line.
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
    EXPECT_EQ(calls->calls.size(), 1u);
    EXPECT_EQ(Lines(true), (std::vector<std::string>{AICharacter_GateGuard::kNoDisguiseKey}));
}

// The lambda names each case after its name field, which may therefore hold only letters, digits
// and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Checkpoint, WrongPapers,
                         ::testing::Values(WrongPapersCase{"UnsignedPapers", "Prefabs/Items/UnsignedPapers"},
                                           WrongPapersCase{"NothingOffered", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Checkpoints, APlayerUndergroundBelowTheGuardIsNotSeen) {
    level.PlacePlayer(11, 6);
    BuildCheckpoint();
    // The player is one unit from the guard, so BuildCheckpoint has already led to a reaction.
    // Heat and calls are cleared to count from zero; 6.5 s then holds exactly one repeat.
    AICharacter_Guards::ResetHeat();
    calls->calls.clear();
    Seconds(6.5);
    ASSERT_EQ(calls->calls.size(), 1u) << "on his floor he is an intruder";
    AICharacter_Guards::ResetHeat();
    // Only the floor changes, and the position on the map stays 11,6. The 13 s that follow would
    // hold two checks, so an unchanged count cannot be due to timing.
    level.world->SetPlayersFloor(0, true);
    Seconds(13);
    EXPECT_EQ(calls->calls.size(), 1u) << "one floor down, under the gate";
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
}

TEST_F(Checkpoints, ATiedUpGateGuardChecksNobody) {
    level.PlacePlayer(5, 5);
    BuildCheckpoint();
    ASSERT_EQ(calls->calls.size(), 1u);
    Character* self = guardObj->GetComponent<Character>();
    self->LoseConsciousness();
    self->BindCharacter(60.0f);
    // Makes sure the binding took hold; otherwise the quiet 13 s below would prove nothing about a
    // bound guard.
    ASSERT_TRUE(self->isBound);
    Seconds(13);
    EXPECT_EQ(calls->calls.size(), 1u);
    self->ReleaseFromBondage();
    // More than 6 s have passed since his last check, so the next one is due at once and half a
    // second is enough.
    Seconds(0.5);
    EXPECT_EQ(calls->calls.size(), 2u) << "free again";
}

// Uses the managers and player of the base fixture but no gate guard, so what happens to the
// player here comes from the jeep.
class Jeeps : public Checkpoints {
protected:
    // The jeep at 8,5 (no route: it stands), the player 4 units west of it.
    void BuildJeep() {
        jeepObj = Make("Prefabs/Vehicles/Jeep", 8, 5);
        jeep = jeepObj->GetComponent<AICharacter_Jeep>();
        // 8 - 4 = 4 units. Tests set the player's location before calling BuildJeep, because the
        // frames run here are enough for the jeep to look at him.
        level.PlacePlayer(4, 5);
        level.Start();
        level.app.Frames(2);
        ASSERT_EQ(locations->GetPlayersLocation(), LocationTypeEnum::Outdoors);
    }
    engine::GameObject* Stinger() {
        engine::GameObject* s = Item("Prefabs/Items/Stinger");
        // The item is put exactly where the jeep stands before it is discarded, so the jeep meets
        // it without having to drive.
        s->GetTransform()->SetPosition(jeepObj->GetTransform()->GetPosition());
        s->GetComponent<ItemObject>()->OnDiscardItem();
        return s;
    }
    // The clip tells the state of the engine: idleSound while a stinger holds the jeep,
    // engineLoopSound otherwise.
    engine::AudioClip* Playing() const { return jeepObj->GetComponent<engine::AudioSource>()->GetClip(); }

    engine::GameObject* jeepObj = nullptr;
    AICharacter_Jeep* jeep = nullptr;
};

TEST_F(Jeeps, SeenOutdoorsOutsideHisCellHeGoesToSolitary) {
    level.player->location = Player::eLocation::PlayerCell;
    BuildJeep();
    EXPECT_EQ(Playing(), jeep->engineLoopSound) << "the engine runs";
    level.app.Frames(10);
    EXPECT_EQ(solitary->cause, Cause::INVALID) << "in his cell";
    engine::GameObject* roof = engine::GameObject::Create("Indoors");
    roof->GetTransform()->SetPosition(Centre(4, 5));
    auto* box = roof->AddComponent<engine::BoxCollider2D>();
    // Three units wide around 4,5, so it reaches 1.5 units to each side. The player's later place
    // at 2,5 is 2 units from the centre and thus outside.
    box->SetSize({3.0f, 3.0f});
    locations->RegisterIndoorArea(box);
    // No frame runs between registering the roof and leaving the cell, so the jeep never finds him
    // outdoors and out of his cell too early.
    level.player->location = Player::eLocation::NowhereSpecial;
    level.app.Frames(10);
    EXPECT_EQ(solitary->cause, Cause::INVALID) << "indoors";
    level.PlacePlayer(2, 5);  // out of the box, 6 units away
    level.app.Frames(10);
    EXPECT_EQ(solitary->cause, Cause::SpottedByJeep) << "outdoors";
}

TEST_F(Jeeps, AStingerStopsItAMinuteAndItStillSees) {
    level.player->location = Player::eLocation::PlayerCell;
    BuildJeep();
    // A Ref turns false once its object is destroyed, so it can be tested after the jeep has used
    // the stinger up, where a raw pointer would dangle.
    const engine::Ref<engine::GameObject> stinger = Stinger();
    level.app.Frames(3);
    EXPECT_EQ(Playing(), jeep->idleSound) << "ticking over";
    // The pause counts down, so a few frames after a 60 s stop slightly less than 60 is left.
    EXPECT_GT(jeepObj->GetComponent<AIMovement>()->pauseTime, 59.0f) << "stands a minute";
    EXPECT_FALSE(stinger) << "used up";
    level.player->location = Player::eLocation::NowhereSpecial;
    level.app.Frames(5);
    EXPECT_EQ(solitary->cause, Cause::SpottedByJeep) << "also while it stands";
}

TEST_F(Jeeps, TwoStingersThirtySecondsApartStartTheEngineOnceAMinuteAfterTheSecond) {
    // Being in his cell keeps the player from being caught during the minute and a half this test
    // runs.
    level.player->location = Player::eLocation::PlayerCell;
    BuildJeep();
    Stinger();
    level.app.Frames(3);
    Seconds(30);
    Stinger();
    level.app.Frames(3);
    ASSERT_EQ(Playing(), jeep->idleSound);
    // About 61 s after the first stinger and 31 s after the second. A start still pending from the
    // first would have come by now.
    Seconds(31);
    EXPECT_EQ(Playing(), jeep->idleSound) << "the first stinger's start is replaced";
    // 31 + 29.5 = 60.5 s after the second stinger, just past its minute.
    Seconds(29.5);
    EXPECT_EQ(Playing(), jeep->engineLoopSound) << "60 s after the second";
}

}  // namespace
