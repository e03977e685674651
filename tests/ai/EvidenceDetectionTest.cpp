// Guards noticing escape work: registered holes, open vents, loose evidence on the prison floor,
// the one floor observer of a level and the late-night bed check.
#include <gtest/gtest.h>

#include <memory>

#include "AITestUtil.h"
#include "ai/AITallowindDetection.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "regime/BedAltInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;

// The player is kept on another floor and far from the guards, so that only evidence can get him
// sent to solitary. Tests make a guard, run a frame so that it starts, place the evidence and then
// read the result through Sent.
class EvidenceDetection : public aitest::AILevel {
public:
    void SetUp() override {
        // Has to come first, since the lines below work on the world it provides.
        AILevel::SetUp();
        // The player is underground (floor 0); the prison floor is floor 1.
        m_World->Floors.insert(m_World->Floors.begin(), std::make_unique<GameFloor>());
        // The insertion moved the level's own floor from index 0 to 1. Setting 0 puts the player
        // on the new floor below it.
        m_World->uCurrentFloorIndex = 0;
        engine::GameObject* objects = engine::GameObject::Create("Objects");
        m_Floor = objects->AddComponent<ItemContainer>();
        m_Floor->iMaxNumItems = 100;
        // Makes this container the prison floor's object layer, so an item added to it counts as
        // lying on that floor.
        m_World->Floors[1]->ObjectsLayer = objects;
        m_Solitary = engine::GameObject::Create("Solitary")->AddComponent<SolitaryManager>();
        m_Player = MakePlayer({30.0f, 30.0f});
        // Started by hand, and only after the player has been made.
        m_Solitary->StartManager();
    }
    void TearDown() override { AILevel::TearDown(); }
    // The detection does not start until the next frame, so a test can still set its fields, as
    // the bed check does with playerBed.
    AITallowindDetection* MakeGuard(const std::string& name, engine::Vector2 at) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        return c->GetGameObject()->AddComponent<AITallowindDetection>();
    }
    engine::GameObject* LooseItem(const char* name, engine::Vector2 at, bool evidence = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        go->SetLayer(m_Prison);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        // The flag, like the tag, layer and position, is set before AddItem, because the floor's
        // observer lists the item during that call; the tests find it listed without running a
        // frame.
        go->AddComponent<ItemObject>()->bSolitaryable = evidence;
        m_Floor->AddItem(go, true, false, false);
        return go;
    }
    // Fences and walls are registered while the player stands on the prison floor.
    template <class F>
    void OnPrisonFloor(F&& register_) {
        // The floor is switched only for the duration of the call. Back on 0, the player is
        // underground again when the next frames run.
        m_World->uCurrentFloorIndex = 1;
        register_();
        m_World->uCurrentFloorIndex = 0;
    }
    // The cause counts only if the player was really sent, so a single comparison checks both the
    // sending and its reason. INVALID stands for not sent.
    Cause Sent() const { return m_Player->sentToSolitary ? m_Solitary->cause : Cause::INVALID; }

    ItemContainer* m_Floor = nullptr;
    SolitaryManager* m_Solitary = nullptr;
    Character* m_Player = nullptr;
};

struct EvidenceCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get
    // manager and fixture as arguments instead.
    void (*place)(SolitaryManager& register_, EvidenceDetection& level);
    Cause expected;
};

class SeenEvidence : public EvidenceDetection, public testing::WithParamInterface<EvidenceCase> {};

TEST_P(SeenEvidence, SendsThePlayerWithItsCause) {
    MakeGuard("Guard", {0.0f, 0.0f});
    // Lets the guard start before there is anything to see, so the evidence is noticed while he is
    // on duty.
    Frames(1);
    GetParam().place(*m_Solitary, *this);
    Frames(2);
    EXPECT_EQ(Sent(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SeenEvidence,
    testing::Values(EvidenceCase{"Hole",
                                 [](SolitaryManager& r, EvidenceDetection&) {
                                     r.AddHole({2.0f, 0.0f});
                                 },
                                 Cause::Hole},
                    EvidenceCase{"Fence",
                                 [](SolitaryManager& r, EvidenceDetection& l) {
                                     // Unlike the plain hole above, a fence hole needs the switch
                                     // to the prison floor. The inner lambda may capture because
                                     // OnPrisonFloor takes any callable.
                                     l.OnPrisonFloor([&] { r.AddFenceHole({2.0f, 0.0f}); });
                                 },
                                 Cause::Fence},
                    EvidenceCase{"Wall",
                                 [](SolitaryManager& r, EvidenceDetection& l) {
                                     l.OnPrisonFloor([&] { r.AddWallHole({2.0f, 0.0f}); });
                                 },
                                 Cause::Wall},
                    EvidenceCase{"Soil",
                                 [](SolitaryManager&, EvidenceDetection& l) {
                                     // No hole is registered here; the loose soil alone leads to
                                     // the same cause as a hole.
                                     l.LooseItem("Soil", {2.0f, 0.0f});
                                 },
                                 Cause::Hole},
                    EvidenceCase{"WallBlock",
                                 [](SolitaryManager&, EvidenceDetection& l) {
                                     // Differs from the soil case only in the item's name, so it
                                     // is the name that selects the cause.
                                     l.LooseItem("WallBlock", {2.0f, 0.0f});
                                 },
                                 Cause::Wall},
                    EvidenceCase{"HoleOutOfSight",
                                 [](SolitaryManager& r, EvidenceDetection&) {
                                     // The same call as in the first case with 20 units in place
                                     // of 2, so only the distance keeps it from being noticed.
                                     r.AddHole({20.0f, 0.0f});
                                 },
                                 Cause::INVALID},
                    EvidenceCase{"PlainItem",
                                 [](SolitaryManager&, EvidenceDetection& l) {
                                     // Within sight at 2 units, but with bSolitaryable off, so
                                     // nobody is sent.
                                     l.LooseItem("Spoon", {2.0f, 0.0f}, false);
                                 },
                                 Cause::INVALID}),
    [](const testing::TestParamInfo<EvidenceCase>& info) { return std::string(info.param.name); });

TEST_F(EvidenceDetection, ItemsLeavingTheFloorOrDestroyedAreForgotten) {
    MakeGuard("Guard", {0.0f, 0.0f});
    Frames(1);
    // Both items lie about 30 units from the guard, beyond the 20 that are already out of sight,
    // so they are listed without getting the player sent.
    engine::GameObject* far = LooseItem("Soil", {30.0f, 0.0f});
    engine::GameObject* taken = LooseItem("Soil", {31.0f, 0.0f});
    ASSERT_EQ(AITallowindDetection::SolitaryItems.size(), 2u);
    // Taking an item off the floor updates the list within the call, while the destroyed one below
    // is given two frames to disappear.
    m_Floor->RemoveItem(taken, false, true);
    EXPECT_EQ(AITallowindDetection::SolitaryItems.size(), 1u);
    engine::Destroy(far);
    Frames(2);
    EXPECT_TRUE(AITallowindDetection::SolitaryItems.empty());
    EXPECT_EQ(Sent(), Cause::INVALID);
}

TEST_F(EvidenceDetection, ALateGuardKeepsTheListAndAddsNoObserver) {
    MakeGuard("GuardA", {0.0f, 0.0f});
    Frames(1);
    LooseItem("Soil", {30.0f, 0.0f});
    // Counted once the first guard has subscribed, so the same number after the second guard's
    // start shows that he added none.
    const size_t observers = m_Floor->ContentsChanged.size();
    MakeGuard("GuardB", {0.0f, 5.0f});
    Frames(1);
    EXPECT_EQ(m_Floor->ContentsChanged.size(), observers);
    EXPECT_EQ(AITallowindDetection::SolitaryItems.size(), 1u)
        << "the late guard's start keeps what is listed";
    // With an observer for each guard this one item could be entered twice. The expected size is
    // the earlier item plus this one.
    LooseItem("Soil", {31.0f, 0.0f});
    EXPECT_EQ(AITallowindDetection::SolitaryItems.size(), 2u) << "one entry per item, not one per guard";
}

// One night: the hour, where the player is, whether a dummy lies in the bed, and whether a
// lockdown must follow.
struct BedCase {
    const char* name;
    int hour;  // lights out begins at 22
    Player::eLocation location;
    bool dummy;
    bool lockdown;
};

class BedCheck : public EvidenceDetection, public testing::WithParamInterface<BedCase> {};

TEST_P(BedCheck, EmptyBedLateAtNight) {
    const BedCase& c = GetParam();
    RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
    RoutineManager::c_ActiveRoutine->RoutineSubType = RoutineManager::RoutineSubTypes::LightsOut;
    // The period begins at 22, so hour 22 is still its first hour, in which an empty bed has no
    // consequence; at 23 it does.
    RoutineManager::c_ActiveRoutine->TimeOfRoutine.start = 22;
    WorldTime::hours = c.hour;
    engine::GameObject* bed = Box("Bed", {2.0f, 0.0f}, {1.0f, 1.0f});
    ItemContainer* sheets = bed->AddComponent<ItemContainer>();
    AITallowindDetection* guard = MakeGuard("Guard", {0.0f, 0.0f});
    // Set before the first frame, so the guard already knows the bed when he starts.
    guard->playerBed = bed->AddComponent<BedAltInteraction>();
    if (c.dummy) {
        engine::GameObject* dummy = engine::GameObject::Create("BedDummy");
        dummy->SetTag("GameItem");
        dummy->AddComponent<ItemObject>();
        // Room is made before the dummy is added to the bed's container.
        sheets->iMaxNumItems = 3;
        sheets->AddItem(dummy, true, false, true);
    }
    // The guard starts in this frame, before lights out is announced below.
    Frames(1);
    m_Player->GetGameObject()->GetComponent<Player>()->location = c.location;
    AIWorldEventMan::TriggerLightsOut();
    Frames(2);
    EXPECT_EQ(RoutineManager::m_bNeedToLockDown, c.lockdown);
    AIWorldEventMan::TriggerRoutineEnded();
    // Cleared by hand after the period has ended. Bed, hour and player are unchanged, so a check
    // that was still running would set it again within the two frames.
    RoutineManager::m_bNeedToLockDown = false;
    Frames(2);
    EXPECT_FALSE(RoutineManager::m_bNeedToLockDown) << "the check ends with the period";
}

// Only the case Later expects a lockdown. FirstHour, Dummy and InHisCell each change one thing
// about it: the hour, the dummy or the location. The last two use an hour after midnight.
INSTANTIATE_TEST_SUITE_P(
    Nights, BedCheck,
    testing::Values(BedCase{"FirstHour", 22, Player::eLocation::NowhereSpecial, false, false},
                    BedCase{"Later", 23, Player::eLocation::NowhereSpecial, false, true},
                    BedCase{"Dummy", 23, Player::eLocation::NowhereSpecial, true, false},
                    BedCase{"InHisCell", 23, Player::eLocation::PlayerCell, false, false},
                    BedCase{"InSolitary", 1, Player::eLocation::Solitary, false, false},
                    BedCase{"InInfirmary", 1, Player::eLocation::Infirmary, false, false}),
    [](const testing::TestParamInfo<BedCase>& info) { return std::string(info.param.name); });

}  // namespace
