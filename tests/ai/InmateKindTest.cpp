// The inmate kind: the first-sight attack of a hating inmate, fights into chases and back, the
// shared sight flag, the knock-out register, the desk watch, the pulled-off reactions, the map's
// settings at start and the opinion record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "TestPrimaryTask.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/KOManager.h"
#include "engine/core/Random.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "jobs/QuestManager.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

// Low enough to attack. The tests also use 20 for an attacker and 40 for one who holds back.
constexpr float kHating = 10.0f;

// Managers come first, then the player in view of the origin, where the tests place their inmate.
// A test that depends on a first sighting moves the player to (40, 0) before the first frame,
// since otherwise the start would already use that sighting up.
class InmateKind : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        LoadingManager::SetLoadingFinished();
        // A fixed seed gives the same draws on each run, which the test that counts attacks over
        // many sightings needs.
        engine::Random::InitState(7);
        managers = engine::GameObject::Create("Managers");
        ko = managers->AddComponent<KOManager>();
        player = MakePlayer({3, 0});
        player->currentOutfit = player->appropriateOutfit = Character::eOutfit::Inmate;
    }
    void TearDown() override { AILevel::TearDown(); }

    // The id serves as more than a name: the tests find it again as the desk's owner, as the
    // updater of the shared sight flag and at the end of a line's key. It is set before the inmate
    // component is added.
    AICharacter_Inmates* MakeInmate(const std::string& id, engine::Vector2 at) {
        Character* c = MakeAI(id, at);
        c->characterID = id;
        engine::GameObject* go = c->GetGameObject();
        go->AddComponent<AIOpinionHandler>();
        go->AddComponent<AIChase>();
        go->AddComponent<AIChat>();
        return go->AddComponent<AICharacter_Inmates>();
    }
    // Starts the level, then sets the opinion of the player (the start draws the map's).
    void StartWithOpinion(AICharacter_Inmates* inmate, float value) {
        Frames(1);
        inmate->opinion->SetOpinion(value);
    }
    void Period(RoutineManager::Routines type) {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::c_ActiveRoutine->RoutineType = type;
    }
    // Asks the combat list, so a called-off fight reads as no attack even if the inmate still has
    // the player in view.
    static bool Attacks(const AICharacter_Inmates* inmate, const Character* c) {
        const auto& list = inmate->combat->combatants;
        return std::any_of(list.begin(), list.end(),
                           [c](const auto& r) { return r.Get() == c->GetGameObject(); });
    }
    static std::vector<std::string> Said(const AICharacter_Inmates* inmate) {
        std::vector<std::string> keys;
        for (const auto& line : inmate->chat->saidLines) keys.push_back(line.key);
        return keys;
    }
    // The inmate's part written inside its record element, read back whole.
    static SaveXmlElement WriteXml(AICharacter_Inmates* inmate) {
        engine::XmlWriter w(false);
        w.WriteStartElement("Inmate_Prisoner01");
        SaveArchive writing = SaveArchive::Writing(w);
        inmate->DescribeSavePart(writing);
        w.WriteEndElement();
        std::string text;
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(w.ToString(text));
        engine::XmlReader reader;
        EXPECT_TRUE(reader.OpenString(text, "inmate.xml"));
        // Skips whatever comes before the first element, so that the reader stands on the record
        // itself when it is read whole.
        while (reader.Read() && reader.NodeType() != engine::XmlNodeType::Element) {
        }
        return SaveXmlElement::Read(reader);
    }
    // Moves him at once, but the inmate notices only when he next looks, so callers run a few
    // frames before checking.
    void MovePlayer(engine::Vector2 to) { player->GetTransform()->SetPosition({to.x, to.y, 0.0f}); }

    engine::GameObject* managers = nullptr;
    KOManager* ko = nullptr;
    Character* player = nullptr;
};

// ---------------------------------------------------------------- first sight

struct SightCase {
    const char* name;
    float opinion;
    bool lightsOut;
    bool attacks;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class InmateFirstSight : public InmateKind, public testing::WithParamInterface<SightCase> {};

TEST_P(InmateFirstSight, OnlyAHatingInmateAttacksAndNeverAtLightsOut) {
    const SightCase& c = GetParam();
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    MovePlayer({40, 0});
    StartWithOpinion(inmate, c.opinion);
    // Set after the start, which draws the map's chance over it. At 1 the dice are out of the test
    // and the opinion or the period decides.
    inmate->ChanceToAttackPlayer = 1.0f;
    if (c.lightsOut) Period(RoutineManager::Routines::LightsOut);
    Frames(5);
    MovePlayer({3, 0});
    Frames(5);
    // Asked in the peaceful cases too, so that a missing attack is the inmate's choice and not a
    // failure to see.
    EXPECT_TRUE(inmate->canSeePlayer);
    EXPECT_EQ(Attacks(inmate, player), c.attacks);
}
// A case that leaves out lightsOut gets false.
INSTANTIATE_TEST_SUITE_P(
    Cases, InmateFirstSight,
    testing::Values(SightCase{.name = "Hating", .opinion = kHating, .attacks = true},
                    SightCase{
                        .name = "HatingAtLightsOut", .opinion = kHating, .lightsOut = true, .attacks = false},
                    SightCase{.name = "Disliking", .opinion = 40.0f, .attacks = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InmateKind, AHaterKeepingThePlayerInSightAttacksOncePerSighting) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    MovePlayer({40, 0});
    StartWithOpinion(inmate, kHating);
    inmate->ChanceToAttackPlayer = 1.0f;
    Frames(5);
    MovePlayer({3, 0});
    Frames(5);
    ASSERT_TRUE(Attacks(inmate, player));
    // 10 - 15 would be -5, so this also shows the floor.
    EXPECT_NEAR(inmate->opinion->GetOpinion(), 0.0f, 0.01f) << "the attack costs 15, floored at 0";

    // Called off while still in view: no new attack however long he looks.
    inmate->combat->RemoveAllCombatants();
    // Back to the value that set off the first attack, so the unbroken sighting alone can hold him
    // back over the next fifty frames.
    inmate->opinion->SetOpinion(kHating);
    Frames(50);
    EXPECT_FALSE(Attacks(inmate, player)) << "no second attack within one sighting";

    // Out of view and back: a new sighting.
    MovePlayer({40, 0});
    // He must have looked and missed the player before the return can count as new.
    Frames(5);
    EXPECT_FALSE(inmate->canSeePlayer);
    MovePlayer({3, 0});
    Frames(5);
    EXPECT_TRUE(Attacks(inmate, player));
}

TEST_F(InmateKind, ADisguisedPlayerIsAttackedWithoutCostingOpinion) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    MovePlayer({40, 0});
    // At 20 the usual cost of 15 would leave 5, well away from both the floor and the expected
    // value.
    StartWithOpinion(inmate, 20.0f);
    inmate->ChanceToAttackPlayer = 1.0f;
    player->isDisguised = true;
    // The assertion after these frames makes sure that the disguise is still in force before the
    // inmate gets to see it.
    Frames(3);
    ASSERT_TRUE(player->IsDisguised());
    MovePlayer({3, 0});
    Frames(5);
    ASSERT_TRUE(Attacks(inmate, player));
    EXPECT_NEAR(inmate->opinion->GetOpinion(), 20.0f, 0.01f);
}

TEST_F(InmateKind, AboutThreeInTenFirstSightingsAttackAtLowFrequency) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    MovePlayer({40, 0});
    Frames(1);
    inmate->ChanceToAttackPlayer = 0.3f;
    // Without drift the opinion is the same at each look, so the share of attacks depends on the
    // chance alone.
    inmate->opinion->RateOfChangeOverTime = 0.0f;
    constexpr int kSightings = 300;
    int attacks = 0;
    for (int i = 0; i < kSightings; ++i) {
        // Needed in each round, because an attack in the round before has taken the opinion down.
        inmate->opinion->SetOpinion(kHating);
        MovePlayer({3, 0});
        // Four frames cover the longest gap between two looks, which is three steps.
        Frames(4);
        if (Attacks(inmate, player)) ++attacks;
        // Clears the fight before the player leaves, so the next round counts its own attack and
        // not this one.
        inmate->combat->RemoveAllCombatants();
        MovePlayer({40, 0});
        Frames(4);
    }
    // Accepts from 69 to 111 attacks in 300. The spread of a true 0.3 chance is about 0.026, so
    // the margin is over two and a half times that.
    EXPECT_NEAR(static_cast<float>(attacks) / kSightings, 0.3f, 0.07f) << attacks << " of " << kSightings;
}

// ---------------------------------------------------------------- fights

TEST_F(InmateKind, AFightBecomesAChaseAndItsEndResumesTheWaitingTaskOnce) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    Character* rival = MakeAI("Rival", {1, 1});
    auto* task = inmate->GetGameObject()->AddComponent<test::TestPrimaryTask>();
    Frames(1);
    // Begun before the fight, so that there is a waiting task for the end of the fight to come
    // back to.
    task->Begin(inmate->behaviourController.Get());
    inmate->combat->AddCombatant(rival->GetGameObject());
    Frames(2);
    EXPECT_TRUE(inmate->inCombat);
    EXPECT_EQ(inmate->chase->GetTarget(), rival->GetGameObject());
    EXPECT_TRUE(AIBehaviourController::IsSet(inmate->behaviourController->DoCombatBehaviour));
    ASSERT_FALSE(inmate->chat->saidLines.empty());
    EXPECT_EQ(inmate->chat->saidLines.back().key, "Text.Inmates.Attacked");
    EXPECT_EQ(inmate->chat->saidLines.back().target.Get(), rival) << "aimed at the opponent";
    // Keeps the fight going over more updates, where a line tied to each update and not to the
    // start of the fight would pile up.
    Frames(5);
    EXPECT_EQ(inmate->chat->saidLines.size(), 1u) << "said once per fight";

    inmate->combat->RemoveAllCombatants();
    // One frame would do for a single return; three show that the task is not resumed again on the
    // later ones.
    Frames(3);
    EXPECT_FALSE(inmate->inCombat);
    EXPECT_EQ(inmate->chase->GetTarget(), nullptr);
    EXPECT_FALSE(AIBehaviourController::IsSet(inmate->behaviourController->DoCombatBehaviour));
    EXPECT_EQ(task->returns, 1);
}

// ---------------------------------------------------------------- the shared sight flag

TEST_F(InmateKind, TheSharedFlagClearsWhenNoInmateSeesThePlayerEvenAfterTheUpdaterGoes) {
    // Both inmates have the player in view, so the flag can stay up when this one is destroyed.
    // The pointer is dead after that and must not be used again.
    AICharacter_Inmates* first = MakeInmate("Prisoner01", {0, 0});
    MakeInmate("Prisoner02", {0, 2});
    Frames(6);
    EXPECT_TRUE(AICharacter_Inmates::CanAnyInmateSeeThePlayer());
    EXPECT_EQ(AICharacter_Inmates::UpdaterId, "Prisoner01");

    engine::DestroyImmediate(first->GetGameObject());
    // Long enough for the second inmate to find the cycle without its updater and to run it
    // himself.
    Frames(6);
    EXPECT_TRUE(AICharacter_Inmates::CanAnyInmateSeeThePlayer());
    EXPECT_EQ(AICharacter_Inmates::UpdaterId, "Prisoner02") << "the cycle is taken over";
    MovePlayer({40, 0});
    Frames(6);
    EXPECT_FALSE(AICharacter_Inmates::CanAnyInmateSeeThePlayer());
}

TEST_F(InmateKind, AGuardHeatsUpForADisguisedPlayerSeenOnlyByAnInmate) {
    // Too far off to see the player at either of his two places, so heat can come only through the
    // inmates' shared flag.
    Character* guardChar = MakeAI("Guard", {40, 40});
    guardChar->GetGameObject()->SetTag("Guard");
    guardChar->GetGameObject()->AddComponent<AIOpinionHandler>();
    guardChar->GetGameObject()->AddComponent<AIChat>();
    // No decay, so the later check can ask for exactly the same value.
    guardChar->GetGameObject()->AddComponent<AICharacter_Guards>()->heatDecayRate = 0.0f;
    MakeInmate("Prisoner01", {0, 0});
    Frames(1);
    player->isDisguised = true;
    Frames(50);
    // The flag holds on the steps the inmate looked (every 1 to 3), so the rise is up to half a
    // point a second.
    const float seen = AICharacter_Guards::GetHeat();
    // If the inmate looked on one step in three, about a third of the half point, 0.17, would
    // still come through, which clears the lower bound. The upper one allows the full half point
    // and a little rounding.
    EXPECT_GT(seen, 0.1f);
    EXPECT_LE(seen, 0.51f);
    MovePlayer({40, 0});
    // The flag needs a few steps to fall after the player leaves, so the reference value is read
    // after these and not at once.
    Frames(5);
    const float gone = AICharacter_Guards::GetHeat();
    Frames(50);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), gone) << "out of the inmate's view no more heat";
}

// ---------------------------------------------------------------- knock-outs

TEST_F(InmateKind, AKnockedOutThenBoundInmateStaysRegisteredUntilReleased) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    Character* self = inmate->CharComponent.Get();
    Frames(1);
    // The inmate has entered himself with the manager by the end of his first frame, before
    // anything has happened to him.
    EXPECT_EQ(ko->GetNumberOfInmates(), 1);
    self->LoseConsciousness();
    Frames(2);
    ASSERT_EQ(ko->GetInmates().size(), 1u);
    // Bound while still down, so the entry must pass from one state to the other without a gap
    // that would drop it.
    self->BindCharacter(100.0f);
    Frames(5);
    EXPECT_EQ(ko->GetInmates().size(), 1u) << "bound still counts";
    self->ReleaseFromBondage();
    Frames(2);
    EXPECT_TRUE(ko->GetInmates().empty());
    // The inmate's own flag must fall together with the register entry.
    EXPECT_FALSE(inmate->WasKnockedOut);
}

// ---------------------------------------------------------------- desk and pulled off

TEST_F(InmateKind, OnlyATheftFromTheOwnDeskInSightCostsOpinion) {
    auto* desks = managers->AddComponent<GenericItemContainerManager>();
    engine::GameObject* own = Box("OwnDesk", {1, 1}, {1, 1});
    // Ownership goes by id, and it is this string that ties the desk to the inmate made below.
    own->AddComponent<ItemContainer>()->SetOwnerID("Prisoner01");
    engine::GameObject* other = Box("OtherDesk", {2, 1}, {1, 1});
    other->AddComponent<ItemContainer>()->SetOwnerID("Prisoner02");
    desks->AddGameObjectToContainer(own);
    desks->AddGameObjectToContainer(other);
    // The desks are registered and sorted before the inmate exists, because he looks up his own
    // when he starts.
    desks->Sort();
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    StartWithOpinion(inmate, 50.0f);
    ASSERT_EQ(inmate->myDesk.Get(), own);

    // The event names the thief but not the desk; which one is being robbed is read from the
    // player's current target.
    player->interactionTarget = other;
    AIWorldEventMan::TriggerThieving(player->GetGameObject());
    EXPECT_FLOAT_EQ(inmate->opinion->GetOpinion(), 50.0f);
    EXPECT_TRUE(Said(inmate).empty());

    player->interactionTarget = own;
    AIWorldEventMan::TriggerThieving(player->GetGameObject());
    // 50 - 5 = 45, with no frame run in between, so the loss comes from the event itself.
    EXPECT_FLOAT_EQ(inmate->opinion->GetOpinion(), 45.0f);
    EXPECT_EQ(Said(inmate), std::vector<std::string>{"Text.Inmates.Desk.Alert"});

    MovePlayer({40, 0});
    Frames(1);
    // The target is still his own desk, so being out of view is the one thing that has changed. A
    // frame has passed, hence the tolerance for the drift of the opinion.
    AIWorldEventMan::TriggerThieving(player->GetGameObject());
    EXPECT_NEAR(inmate->opinion->GetOpinion(), 45.0f, 0.01f) << "out of sight";
}

TEST_F(InmateKind, PulledOffCostsTenAndRestartsMovedOffByAnNPCOnlyRestarts) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    MovePlayer({40, 0});
    int restarts = 0;
    StartWithOpinion(inmate, 50.0f);
    // Stops the drift, so that 50 and 40 can be compared exactly after several frames.
    inmate->opinion->RateOfChangeOverTime = 0.0f;
    // Counts restarts through the controller's own event. The lambda keeps a reference to the
    // local counter, which outlives its use here.
    inmate->behaviourController->RestartBehaviour.Add([&restarts] { ++restarts; });
    Character* self = inmate->CharComponent.Get();

    // Set for two frames but answered once, so the inmate must use the flag up.
    self->wasForciblyRemovedByAi = true;
    Frames(2);
    EXPECT_EQ(restarts, 1);
    EXPECT_FLOAT_EQ(inmate->opinion->GetOpinion(), 50.0f);

    self->wasForciblyRemoved = true;
    Frames(2);
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(self->wasForciblyRemoved);
    // Pulled off by hand he loses ten, 50 - 10 = 40, while the removal by an NPC above cost
    // nothing.
    EXPECT_FLOAT_EQ(inmate->opinion->GetOpinion(), 40.0f);
    EXPECT_EQ(Said(inmate), std::vector<std::string>{"Text.Inmates.PlayerRep2.Prisoner01"})
        << "his own line for his opinion, said before it drops";
}

// ---------------------------------------------------------------- start

struct MapCase {
    // Pairs the map's setting with the attack chance that an inmate should have after his start.
    const char* name;
    FightFrequency frequency;
    float chance;
};
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class InmateMapStart : public InmateKind, public testing::WithParamInterface<MapCase> {};

TEST_P(InmateMapStart, TheMapSetsTheAttackChanceAndTheFavoursAreRegistered) {
    const MapCase& c = GetParam();
    auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    MapData map;
    map.MapID = 0;
    map.ePlayerFightFreq = c.frequency;
    map.eInmateOpinion = Opinion::Highest;
    maps->MapsInfo.push_back(map);
    // Points at the one entry just added. All of this has to be in place before the first frame,
    // when the inmate reads the map.
    maps->LevelIndex = 0;
    auto* quests = managers->AddComponent<QuestManager>();
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(inmate->ChanceToAttackPlayer, c.chance);
    // The opinion is drawn at random from a band, so the test checks the lower edge of the highest
    // one and not a fixed value.
    EXPECT_GE(inmate->opinion->GetOpinion(), 80.0f) << "the map's opinion band";
    EXPECT_TRUE(quests->IsQuestGiver(inmate->CharComponent.Get()));
    ASSERT_EQ(quests->m_questSubjects.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Cases, InmateMapStart,
                         testing::Values(MapCase{"Low", FightFrequency::Low, 0.3f},
                                         MapCase{"Medium", FightFrequency::Medium, 0.5f},
                                         MapCase{"High", FightFrequency::High, 0.7f},
                                         MapCase{"Unknown", static_cast<FightFrequency>(9), 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the record

TEST_F(InmateKind, TheOpinionRecordRoundTripsAndMissingOrBadValuesAreHandled) {
    AICharacter_Inmates* inmate = MakeInmate("Prisoner01", {0, 0});
    Frames(1);
    AIOpinionHandler* opinion = inmate->opinion.Get();

    // This value has an exact binary form, so it can go through text and back and still be
    // compared for equality.
    opinion->SetOpinion(61.5f);
    BasicJSon written("Inmate_Prisoner01");
    SaveArchive writing = SaveArchive::Writing(written);
    // One function describes the part for writing and for reading in both formats, so a change to
    // it affects the four paths tested here.
    inmate->DescribeSavePart(writing);
    const SaveXmlElement xml = WriteXml(inmate);
    ASSERT_EQ(xml.children.size(), 1u);
    EXPECT_EQ(xml.children[0].name, "InmateAI");

    for (int format = 0; format < 2; ++format) {
        // Reset before each reading, or the 61.5 left by the first format would make the second
        // pass without reading anything.
        opinion->SetOpinion(10.0f);
        SaveArchive reading = format == 0 ? SaveArchive::Reading(static_cast<const BasicJSon&>(written))
                                          : SaveArchive::Reading(static_cast<const SaveXmlElement&>(xml));
        inmate->DescribeSavePart(reading);
        EXPECT_EQ(opinion->GetOpinion(), 61.5f) << (format == 0 ? "typed text" : "XML");
        // The state has to follow the loaded number: it was hating at 10 and must be liking at
        // 61.5.
        EXPECT_EQ(opinion->GetOpinionState(), AIOpinionHandler::opinionEnum::Like);
    }

    // A record without the value: -1 from typed text, 0 from XML, both hating.
    BasicJSon noValue("Inmate_Prisoner01");
    // The section is there but empty, so this tests a missing value and not a missing section.
    noValue.AddObject(std::make_unique<BasicJSon>("InmateAI"));
    SaveArchive textReading = SaveArchive::Reading(static_cast<const BasicJSon&>(noValue));
    inmate->DescribeSavePart(textReading);
    // Stored as it comes, below the floor of 0 that an attack respects, and still read as hating.
    EXPECT_EQ(opinion->GetOpinion(), -1.0f);
    EXPECT_EQ(opinion->GetOpinionState(), AIOpinionHandler::opinionEnum::Hate);
    SaveXmlElement bare{.name = "Inmate_Prisoner01", .children = {{.name = "InmateAI"}}};
    SaveArchive xmlReading = SaveArchive::Reading(bare);
    inmate->DescribeSavePart(xmlReading);
    EXPECT_EQ(opinion->GetOpinion(), 0.0f);

    for (const char* bad : {"nan", "inf"}) {
        // A known finite value set before each bad record. If the text were taken over, it would
        // no longer be 42.
        opinion->SetOpinion(42.0f);
        SaveXmlElement record{.name = "Inmate_Prisoner01",
                              .children = {{.name = "InmateAI", .attributes = {{"Opinion", bad}}}}};
        SaveArchive reading = SaveArchive::Reading(record);
        inmate->DescribeSavePart(reading);
        EXPECT_EQ(opinion->GetOpinion(), 42.0f) << bad << " is refused";
    }
}

}  // namespace
