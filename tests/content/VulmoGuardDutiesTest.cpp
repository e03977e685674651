// The first prison's guards clearing up: items on the main floor (contraband at once, anything
// else after a game day, the player alone reported for his drops), sheets on bars, blocked toilets
// and bound inmates; a world reset in the middle of a walk hands the target back to its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AIBedsheetRemoval.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIBondage.h"
#include "ai/AIChat.h"
#include "ai/AIItemsHandler.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "ai/AIToiletHandler.h"
#include "characters/Character.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/BarsInteraction.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"

namespace {

// The level below is stepped at 1.0 / kSecond, so 50 frames make one second of play and waits can
// be written in seconds: 3 * kSecond is 150 frames.
constexpr int kSecond = 50;

// Counts DroppedIllegalItem.
class DropListener : public engine::Component {
public:
    int heard = 0;
    // Holds the latest report alone; a later one overwrites it, so tests read it right after the
    // drop they ask about.
    engine::GameObject* offender = nullptr;
    void Heard(engine::GameObject* who) {
        ++heard;
        offender = who;
    }
};

// SetUp loads the level and unhooks the clean-up duties of all guards, so nothing is claimed until
// a test calls Free for the guard it wants. The pointers kept here are borrowed from the running
// level; the fixture deletes none of them.
class VulmoGuardDuties : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        for (AIItemsHandler* g : engine::FindObjectsOfType<AIItemsHandler>())
            guards.push_back(g->GetGameObject());
        ASSERT_EQ(guards.size(), 6u);
        // Only the guards a test frees look for clean-up work.
        for (engine::GameObject* g : guards) Duties(g, false);
        listener = engine::GameObject::Create("Listener")->AddComponent<DropListener>();
        AIWorldEventMan::DroppedIllegalItem.Subscribe(listener, &DropListener::Heard);
        // The watched container is static, one for all guards, so its item count and its observers
        // can be checked without going through a particular guard.
        floor = AIItemsHandler::ObservedContainer.Get();
        ASSERT_NE(floor, nullptr) << "the main floor is watched";
        player = Player::GetInstance()->character.Get();
    }

    // Switches the four clean-up duties of one guard on or off by hooking their sensing step into
    // his passive behaviour, or taking it out.
    static void Duties(engine::GameObject* g, bool on) {
        AIBehaviourController* ai = g->GetComponent<AIBehaviourController>();
        for (AIGuardDuty* duty : std::vector<AIGuardDuty*>{
                 g->GetComponent<AIItemsHandler>(), g->GetComponent<AIBedsheetRemoval>(),
                 g->GetComponent<AIToiletHandler>(), g->GetComponent<AIBondage>()}) {
            // Removing before adding keeps a repeated call from hooking a duty twice: the toilet
            // test frees guard 1 once per case, and the duty is still hooked from the first.
            ai->DoPassiveBehaviour.Remove(duty, &AIGuardDuty::DoSensingBehaviour);
            if (on) ai->DoPassiveBehaviour.Add(duty, &AIGuardDuty::DoSensingBehaviour);
        }
    }
    // Lets one guard look for work, free, at a map tile (x, row).
    engine::GameObject* Free(size_t i, float x, float row) {
        engine::GameObject* g = guards.at(i);
        AIBehaviourController* ai = g->GetComponent<AIBehaviourController>();
        // Whatever he was busy with is dropped first. The tests below read a set
        // DoPrimaryBehaviour as a guard still at work, so a leftover one would spoil those checks.
        ai->DoPrimaryBehaviour.Clear();
        ai->CombatBehaviourfinished.Clear();
        Duties(g, true);
        Stand(g, x, row);
        return g;
    }
    // Stops his walk and stands him at a map tile, at the depth he stands at in play.
    static void Stand(engine::GameObject* g, float x, float row) {
        // The path goes before the position changes, or he would go on following a route planned
        // from his old place.
        g->GetComponent<AIMovement>()->CancelCurrentPath();
        engine::Vector3 to = At(x, row);
        // At returns depth 0, which is not his own, so his present z is put back in.
        to.z = g->GetTransform()->GetPosition().z;
        g->GetTransform()->SetPosition(to);
    }
    // Gives the middle of a tile. Rows count downwards while y grows upwards, hence the minus:
    // tile (42, 14) is the point (42.5, -14.5, 0).
    static engine::Vector3 At(float x, float row) { return {x + 0.5f, -(row + 0.5f), 0.0f}; }
    static engine::GameObject* Make(const std::string& name) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // The character drops a new item where he stands.
    engine::GameObject* DropBy(Character* c, const std::string& name, float x, float row) {
        engine::GameObject* item = Make(name);
        // The character must stand on the tile before he discards, as the item falls at his feet.
        // He stays there afterwards, so tests that want the player out of the way move him again.
        c->GetTransform()->SetPosition(At(x, row));
        if (c == player) {
            // The item passes through his pockets first, so that the drop is a real discard with a
            // known owner. The player's goes in through his own inventory, another character's
            // through the one he carries.
            EXPECT_TRUE(Player::GetInstance()->playersInventory->AddItem(item));
        } else {
            EXPECT_TRUE(c->inventory->AddItem(item, true, false, true));
        }
        EXPECT_TRUE(c->DiscardItem(item)) << name;
        return item;
    }
    // The list is shared by all guards and holds unclaimed items: one that a guard has taken as
    // his target is no longer on it, even while it still lies on the floor.
    static bool Listed(const engine::GameObject* item) {
        for (const auto& r : AIItemsHandler::ItemsToDestroy)
            if (r.Get() == item) return true;
        return false;
    }
    bool OnFloor(const engine::GameObject* item) const {
        for (const engine::GameObject* i : floor->GetItems())
            if (i == item) return true;
        return false;
    }
    // Steps until the condition holds; false after the limit.
    template <class F>
    bool Until(F done, int seconds) {
        // The condition is tested before each frame and once more after the last, so a limit of 2
        // seconds means up to 100 frames and 101 tests. If it holds at the start, no frame is
        // played.
        for (int i = 0; i < seconds * kSecond; ++i) {
            if (done()) return true;
            level.Frames(1);
        }
        return done();
    }
    static AIBehaviourController* Ai(engine::GameObject* g) {
        return g->GetComponent<AIBehaviourController>();
    }
    // Characters without an id compare as the empty string, so they never match a real id; nullptr
    // means that nobody has it.
    Character* Inmate(const std::string& id) {
        for (Character* c : engine::FindObjectsOfType<Character>())
            if (c->characterID.value_or("") == id) return c;
        return nullptr;
    }

    test::FirstPrisonLevel level{1.0 / kSecond};
    std::vector<engine::GameObject*> guards;
    DropListener* listener = nullptr;
    ItemContainer* floor = nullptr;
    Character* player = nullptr;
};

// No guard is freed here, so nobody claims an item and the list shows just what the drops did. The
// listener's count runs on through the test: 0 after the key, 1 after the player's contraband, and
// still 1 to the end.
TEST_F(VulmoGuardDuties, FloorItemsAreListedByKindAndOnlyThePlayersContrabandIsReported) {
    const std::string key = ItemManager::GetInstance()->KeysForGuards.at(0);
    engine::GameObject* guardsKey = DropBy(player, key, 42, 14);
    EXPECT_FALSE(Listed(guardsKey)) << "a guard's key is never cleared";
    EXPECT_EQ(listener->heard, 0);

    engine::GameObject* his = DropBy(player, "CameraCover", 43, 14);
    EXPECT_TRUE(Listed(his));
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(listener->offender, player->GetGameObject());

    engine::GameObject* theirs = DropBy(Inmate("Prisoner05"), "CameraCover", 44, 14);
    EXPECT_TRUE(Listed(theirs));
    EXPECT_EQ(listener->heard, 1) << "another's drop blames nobody";

    engine::GameObject* sock = DropBy(player, "Sock", 45, 14);
    EXPECT_FALSE(Listed(sock));
    ItemObject* object = sock->GetComponent<ItemObject>();
    EXPECT_NEAR(object->ItemLifeThreshold, 1004.65f, 0.01f) << "a game day";
    // Ages the sock to 0.1 short of its limit, about 1004.55 of 1004.65, so that the half second
    // played next (25 frames) carries it over without playing a whole day.
    object->SetItemLifeTimer(object->ItemLifeThreshold - 0.1f);
    level.Frames(kSecond / 2);
    EXPECT_TRUE(Listed(sock)) << "after a day on the floor";
    EXPECT_EQ(listener->heard, 1);

    // A guard who starts late joins the one observer.
    const size_t observers = floor->ContentsChanged.size();
    engine::GameObject* late = engine::GameObject::Create("LateGuard");
    late->AddComponent<AIBehaviourController>();
    late->AddComponent<AIItemsHandler>();
    // Two frames let the new components start before the observers are counted again.
    level.Frames(2);
    EXPECT_EQ(floor->ContentsChanged.size(), observers);
    EXPECT_EQ(AIItemsHandler::ObservedContainer.Get(), floor);
}

TEST_F(VulmoGuardDuties, AGuardWhoSeesContrabandDestroysItAndGivesUpWhenThePlayerTakesIt) {
    engine::GameObject* item = DropBy(player, "CameraCover", 44, 14);
    player->GetTransform()->SetPosition(At(20, 10));
    // Counted after the drop, so the contraband is included and one fewer must lie there once it
    // is destroyed.
    const size_t lying = floor->GetItems().size();
    // Lights out at the start: guards see 4 units.
    engine::GameObject* guard = Free(0, 41, 14);
    auto* duty = guard->GetComponent<AIItemsHandler>();
    ASSERT_TRUE(Until([&] { return duty->Target() == item; }, 2)) << "seen and claimed";
    // Claiming takes the item off the shared list, which keeps a second guard from going for it.
    EXPECT_FALSE(Listed(item));
    // The reference turns empty when the object is destroyed, so the wait can test it where the
    // bare pointer would be left dangling.
    engine::Ref<engine::GameObject> gone(item);
    ASSERT_TRUE(Until([&] { return !gone; }, 15)) << "destroyed once he reached it";
    EXPECT_EQ(floor->GetItems().size(), lying - 1);
    EXPECT_EQ(duty->Target(), nullptr);
    EXPECT_FALSE(AIBehaviourController::IsSet(Ai(guard)->DoPrimaryBehaviour));

    // Another, picked up by the player while the guard walks to it.
    engine::GameObject* next = DropBy(player, "CameraCover", 48, 14);
    player->GetTransform()->SetPosition(At(20, 10));
    Stand(guard, 45, 14);
    // Having a target is not enough: he must also be walking, so that the pick-up falls in the
    // middle of his way.
    ASSERT_TRUE(Until([&] { return duty->Target() == next && duty->movingToTarget; }, 2));
    floor->RemoveItem(next, false, false);
    ASSERT_TRUE(Player::GetInstance()->playersInventory->AddItem(next));
    // No frame is played between the pick-up and these checks, so he must give up in answer to the
    // change itself and not at his next look round.
    EXPECT_EQ(duty->Target(), nullptr) << "he gives up at once";
    EXPECT_FALSE(duty->movingToTarget);
    EXPECT_FALSE(AIBehaviourController::IsSet(Ai(guard)->DoPrimaryBehaviour));
    // Three more seconds would bring out a destruction that was merely delayed.
    level.Frames(3 * kSecond);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(next)) << "nothing destroyed";
}

TEST_F(VulmoGuardDuties, ASheetOnTheBarsIsTakenDownByAGuardWhoHatesThePlayerOrByAnyInALockdown) {
    // The bars in the west wall of the first south cell, seen from inside it (the tile in front).
    BarsInteraction* bars = nullptr;
    for (BarsInteraction* b : engine::FindObjectsOfType<BarsInteraction>()) {
        const engine::Vector3 p = b->GetTransform()->GetPosition();
        // Picks the bars by place: row 17 covers y from -17 down to -18, and x below 7 leaves the
        // west wall.
        if (p.x < 7.0f && p.y < -17.0f && p.y > -18.0f) bars = b;
    }
    ASSERT_NE(bars, nullptr);
    auto hang = [&] { ASSERT_TRUE(bars->AddBedSheet(Make("Bed Sheet"))); };
    hang();
    ASSERT_EQ(AIBedsheetRemoval::BedSheets()->size(), 1u);
    engine::GameObject* guard = Free(0, 9, 17);
    auto* duty = guard->GetComponent<AIBedsheetRemoval>();
    auto* opinion = guard->GetComponent<AIOpinionHandler>();

    struct Case {
        const char* what;
        float opinion;
        bool lockdown;
        bool takenDown;
    };
    // The order matters. The first case leaves its sheet hanging for the second, the second takes
    // it down so that a new one is hung for the third, and the lockdown comes last because the
    // duty's flag stays set afterwards.
    for (const Case& c : {Case{"dislikes him", 40.0f, false, false}, Case{"hates him", 5.0f, false, true},
                          Case{"likes him, in a lockdown", 60.0f, true, true}}) {
        SCOPED_TRACE(c.what);
        if (!bars->HasBedSheet()) hang();
        Stand(guard, 9, 17);
        opinion->SetOpinion(c.opinion);
        if (c.lockdown) AIWorldEventMan::TriggerLockdown();
        // Where the sheet should stay, this waits out the full 10 seconds, 500 frames, before it
        // counts as left alone.
        EXPECT_EQ(Until([&] { return !bars->HasBedSheet(); }, 10), c.takenDown);
        EXPECT_EQ(AIBedsheetRemoval::BedSheets()->empty(), c.takenDown);
    }
    EXPECT_TRUE(duty->bLockdown);

    // Taken back by the player while the guard walks there: after his wait nothing is left to do.
    hang();
    AIWorldEventMan::TriggerLockdown();
    Stand(guard, 9, 17);
    // Held in view until he claims it: the lockdown walks him to his post and the cell's inmate
    // back into his cell, into the line of sight.
    ASSERT_TRUE(Until(
        [&] {
            // Tested before anything is moved, so once he has claimed the sheet he is not put back
            // and his walk can go on.
            if (duty->Target() == bars->GetGameObject()) return true;
            Stand(guard, 9, 17);
            for (Character* c : engine::FindObjectsOfType<Character>()) {
                const engine::Vector3 p = c->GetTransform()->GetPosition();
                if (c->role == Character::eRole::Inmate && p.x < 10.0f && p.y < -15.0f && p.y > -20.0f)
                    Stand(c->GetGameObject(), 40, 14);
            }
            return false;
        },
        5));
    engine::GameObject* sheet = bars->RemoveBedSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(Until([&] { return duty->Target() == nullptr; }, 10));
    EXPECT_TRUE(engine::Ref<engine::GameObject>(sheet)) << "the taken sheet is left alone";
    EXPECT_FALSE(bars->HasBedSheet());
}

TEST_F(VulmoGuardDuties, ABlockedToiletIsFixedAndContrabandInThePlayersOwnMeansSolitary) {
    struct Case {
        const char* owner;
        float x;
        bool solitary;
    };
    // The player's cell is the fourth of the north row, Prisoner05's the fifth.
    for (const Case& c : {Case{"Prisoner05", 24, false}, Case{"Prisoner04", 20, true}}) {
        SCOPED_TRACE(c.owner);
        ToiletInteraction* toilet = nullptr;
        for (ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
            if (t->GetOwnerID().value_or("") == c.owner) toilet = t;
        ASSERT_NE(toilet, nullptr);
        // Emptied first, so the contraband put in next is all the guard can find.
        toilet->GetItemContainer()->RemoveAllItems(true);
        ASSERT_TRUE(toilet->GetItemContainer()->AddItem(Make("CameraCover"), true, false, true));
        toilet->BlockToilet();
        engine::GameObject* guard = Free(1, c.x + 1, 9);
        auto* duty = guard->GetComponent<AIToiletHandler>();
        ASSERT_TRUE(Until([&] { return duty->Target() == toilet->GetGameObject(); }, 2));
        const auto& said = guard->GetComponent<AIChat>()->saidLines;
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().key, AIToiletHandler::kFloodLine);
        ASSERT_TRUE(Until([&] { return !duty->movingToTarget; }, 10)) << "arrived";
        // 2.8 seconds are 140 frames, just short of the 3 he spends there; the wait after it
        // allows one more second for the toilet to clear.
        level.Frames(static_cast<int>(2.8f * kSecond));
        EXPECT_TRUE(toilet->IsBlocked()) << "3 s at the toilet";
        ASSERT_TRUE(Until([&] { return !toilet->IsBlocked(); }, 1));
        EXPECT_TRUE(toilet->GetItemContainer()->GetItems().empty());
        EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());
        const SolitaryManager* solitary = SolitaryManager::GetInstance();
        // The case that leads to solitary comes second, so the first reads a cause not yet set by
        // it.
        EXPECT_EQ(solitary->cause == SolitaryManager::SolitaryCause::ContrabandInCell, c.solitary);
    }
}

TEST_F(VulmoGuardDuties, TwoGuardsGoToOneBoundInmateTheFirstUntiesHimTheSecondJustFinishes) {
    Character* inmate = Inmate("Prisoner05");
    inmate->GetTransform()->SetPosition(At(44, 14));
    inmate->LoseConsciousness();
    level.Frames(2);
    inmate->BindCharacter(600.0f);
    ASSERT_TRUE(inmate->isBound);
    engine::GameObject* near = Free(2, 43, 14);
    engine::GameObject* far = Free(3, 47, 14);
    auto* first = near->GetComponent<AIBondage>();
    auto* second = far->GetComponent<AIBondage>();
    // Unlike an item or a toilet, a bound inmate can be the target of two guards at once. The near
    // one starts one tile away and the far one three, which decides who arrives first.
    ASSERT_TRUE(Until([&] { return first->Target() && second->Target(); }, 2)) << "both go";
    ASSERT_TRUE(Until([&] { return !inmate->isBound; }, 10)) << "untied";
    ASSERT_TRUE(Until([&] { return !second->Target(); }, 10)) << "the second just finishes";
    EXPECT_FALSE(AIBehaviourController::IsSet(Ai(far)->DoPrimaryBehaviour));
    EXPECT_FALSE(inmate->isBound);
}

TEST_F(VulmoGuardDuties, AWorldResetMidWalkPutsTheTargetBackAndTheGuardClaimsAgain) {
    engine::GameObject* item = DropBy(player, "CameraCover", 48, 14);
    player->GetTransform()->SetPosition(At(20, 10));
    ToiletInteraction* toilet = nullptr;
    for (ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
        if (t->GetOwnerID().value_or("") == "Prisoner05") toilet = t;
    ASSERT_NE(toilet, nullptr);
    toilet->BlockToilet();
    engine::GameObject* itemGuard = Free(0, 45, 14);
    engine::GameObject* toiletGuard = Free(1, 25, 9);
    auto* items = itemGuard->GetComponent<AIItemsHandler>();
    auto* toilets = toiletGuard->GetComponent<AIToiletHandler>();
    ASSERT_TRUE(Until([&] { return items->movingToTarget && toilets->movingToTarget; }, 2));
    EXPECT_FALSE(Listed(item));
    EXPECT_TRUE(AIToiletHandler::BlockedToilets().empty());

    // The checks that follow run without a frame in between, so the reset itself must clear both
    // targets and refill both lists.
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_EQ(items->Target(), nullptr);
    EXPECT_EQ(toilets->Target(), nullptr);
    EXPECT_TRUE(Listed(item)) << "still on the floor: back on the list";
    EXPECT_EQ(AIToiletHandler::BlockedToilets().size(), 1u);

    // The guards are made free and stood near their targets again, so that their sensing can claim
    // from the refilled lists.
    for (engine::GameObject* g : {itemGuard, toiletGuard}) Ai(g)->DoPrimaryBehaviour.Clear();
    Stand(itemGuard, 46, 14);
    Stand(toiletGuard, 25, 9);
    EXPECT_TRUE(
        Until([&] { return items->Target() == item && toilets->Target() == toilet->GetGameObject(); }, 2))
        << "both claim again";
}

}  // namespace
