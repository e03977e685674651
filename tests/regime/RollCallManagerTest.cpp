// The roll calls' shakedown targets: the draw, the two lists used in turn, and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ToolRun.h"
#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/RollCallManager.h"
#include "tests/framework/SaveLevel.h"

namespace {

using Lists = std::vector<std::vector<std::string>>;
using Format = SaveGame::SaveType;

// Inmates "Inmate1" .. "InmateN".
NamesManager* Names(int inmates) {
    // Ids start at 1 and the prefix has six letters, so substr(6) on an id gives its number back.
    // With 0 inmates the loop adds nothing and the manager stays empty.
    auto* names = engine::GameObject::Create("Names")->AddComponent<NamesManager>();
    for (int i = 1; i <= inmates; ++i)
        names->AddName("Inmate" + std::to_string(i), "Name " + std::to_string(i), "Inmate");
    return names;
}

bool IsInmate(const NamesManager& names, const std::string& id) {
    for (const auto& [inmate, name] : names.InmateNames)
        if (inmate == id) return true;
    return false;
}

class RollCallDraw : public savetest::SaveLevel {};

// Who is drawn, by the number of inmates and the player's chance; no case hangs.
TEST_F(RollCallDraw, ThePlayerWithHisChanceElseAnInmateThenAnotherInmate) {
    test::QuietLog quiet;
    // Each entry in expected is one complete draw, primary first, so {{}} means a single possible
    // draw with nobody in it. With one inmate and a chance of 0, Inmate1 is primary and no second
    // inmate is left; the player does not fill the gap, and the list has one name.
    struct Case {
        const char* name;
        int inmates;
        float chance;
        Lists expected;  // every possible draw
    } cases[] = {
        {"one inmate, the player primary", 1, 1.0f, {{"Prisoner04", "Inmate1"}}},
        {"one inmate as primary: no secondary", 1, 0.0f, {{"Inmate1"}}},
        {"no inmates", 0, 0.0f, {{}}},
        {"no inmates, the player primary", 0, 1.0f, {{"Prisoner04"}}},
        {"two inmates", 2, 0.0f, {{"Inmate1", "Inmate2"}, {"Inmate2", "Inmate1"}}},
    };
    for (const Case& c : cases) {
        NamesManager* names = Names(c.inmates);
        // A fixed seed makes the fifty draws repeatable, and setting it again for each case keeps
        // one case from shifting the numbers of the next.
        engine::Random::InitState(7);
        for (int i = 0; i < 50; ++i) {
            const std::vector<std::string> drawn =
                RollCallManager::DrawTargets(names, "Prisoner04", c.chance);
            EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), drawn), c.expected.end()) << c.name;
        }
        // Every case brings its own names object, so the old one is destroyed and a frame is run
        // before the next is made.
        engine::Destroy(names->GetGameObject());
        m_App->Frames(1);
    }
}

// Over 2,000 draws among 11 inmates: the player primary about once in twenty; the secondary always
// an inmate other than the primary, each inmate about as often.
TEST_F(RollCallDraw, OverManyDrawsThePlayerIsPrimaryWithHisChance) {
    NamesManager* names = Names(11);
    // The bounds are shares of 2000 draws: 0.035 to 0.065 is 70 to 130 draws, 0.085 to 0.115 is
    // 170 to 230. A map chance of 1.7 is cut to 1, so there the player must be primary every time.
    struct Case {
        float chance;
        double low, high;
    } cases[] = {
        {RollCallManager::ChanceInUse(0.0f, RollCallManager::kDefaultChancePlayerIsPicked), 0.035, 0.065},
        {RollCallManager::ChanceInUse(0.1f, RollCallManager::kDefaultChancePlayerIsPicked), 0.085, 0.115},
        {RollCallManager::ChanceInUse(1.7f, RollCallManager::kDefaultChancePlayerIsPicked), 1.0, 1.0},
    };
    for (const Case& c : cases) {
        engine::Random::InitState(11);
        int player = 0;
        // Twelve slots let inmates 1 to 11 be used directly as indexes; slot 0 stays unused.
        std::vector<int> secondaries(12, 0);
        constexpr int kDraws = 2000;
        for (int i = 0; i < kDraws; ++i) {
            const std::vector<std::string> drawn =
                RollCallManager::DrawTargets(names, "Prisoner04", c.chance);
            ASSERT_EQ(drawn.size(), 2u);
            // The comparison counts as 1 or 0, which makes this the number of draws with the
            // player as primary.
            player += drawn[0] == "Prisoner04";
            ASSERT_NE(drawn[1], drawn[0]);
            // Has to stop the test before the number is read: "Prisoner04" from its seventh
            // character on is "er04", on which std::stoi would throw.
            ASSERT_TRUE(IsInmate(*names, drawn[1])) << drawn[1];
            ++secondaries[static_cast<size_t>(std::stoi(drawn[1].substr(6)))];
        }
        const double share = static_cast<double>(player) / kDraws;
        EXPECT_GE(share, c.low) << "chance " << c.chance;
        EXPECT_LE(share, c.high) << "chance " << c.chance;
        // An even spread gives each inmate about 181 of the 2000 draws. The bound is half of that,
        // 90 in whole numbers, wide enough for chance but not for an inmate who is hardly ever
        // drawn.
        for (int inmate = 1; inmate <= 11; ++inmate)
            EXPECT_GT(secondaries[static_cast<size_t>(inmate)], kDraws / 11 / 2) << "Inmate" << inmate;
    }
}

// A level with the bus, the names, the player and the manager, started as the loader starts them.
class RollCallLevel : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<LoadingManager>();
        managers->AddComponent<AIWorldEventMan>();
        names = Names(11);
        engine::GameObject* go = engine::GameObject::Create("Player");
        auto* c = go->AddComponent<Character>();
        // The same id is expected as primary in the tests below when the chance is 1, so the two
        // must stay equal.
        c->characterID = "Prisoner04";
        go->AddComponent<Player>()->character = c;
        manager = engine::GameObject::Create("AIManagers")->AddComponent<RollCallManager>();
        engine::Random::InitState(5);
    }
    // The map's values are written before StartManagers, because the manager takes its chance and
    // the tutorial setting from them. The default mapChance of 0 stands for a map that gives none,
    // which leaves the manager on its own default.
    void Start(float mapChance = 0.0f, bool tutorial = false) {
        m_Maps->MapsInfo[0].m_fChancePlayersDeskIsSearched = mapChance;
        m_Maps->MapsInfo[0].IsTutorial = tutorial;
        m_App->Frames(1);
        LoadingManager::StartManagers();
    }
    // Returns copies of both lists, so a result kept in a variable can be compared with the
    // manager's state after later events.
    Lists Targets() const { return *manager->m_ShakedownTargetsArray; }
    NamesManager* names = nullptr;
    RollCallManager* manager = nullptr;
};

TEST_F(RollCallLevel, TheChanceInUseIsTheMapsWhenItGivesOneAndAtMostOne) {
    Start(1.7f);
    // The map's 1.7 is above 1 and is capped, the same rule that the two ChanceInUse checks below
    // apply without a level.
    EXPECT_EQ(manager->m_fChancePlayerIsPicked, 1.0f);
    EXPECT_EQ(Targets(), (Lists{{}, {}})) << "both lists empty until drawn";
    // A map value of 0 counts as not given and yields the fallback 0.05; 0.1 counts as given and
    // wins over it.
    EXPECT_EQ(RollCallManager::ChanceInUse(0.0f, 0.05f), 0.05f);
    EXPECT_EQ(RollCallManager::ChanceInUse(0.1f, 0.05f), 0.1f);
}

// Roll call k uses list i; when it ends list i stays as it was and list 1 - i is drawn afresh. A
// second RollCall within one roll call flips once; PreLoad draws once.
TEST_F(RollCallLevel, EachRollCallUsesOneListAndItsEndDrawsTheOther) {
    // A chance of 1 makes the player certain to be primary, so the first draw can be checked by
    // name.
    Start(1.0f);
    AIWorldEventMan::TriggerPreLoad();
    const Lists first = Targets();
    ASSERT_EQ(first[0].size(), 2u);
    EXPECT_EQ(first[0][0], "Prisoner04") << "the player, with a chance of 1";
    EXPECT_TRUE(first[1].empty());
    EXPECT_EQ(manager->GetShakedownTargetID(0), first[0][0]);
    EXPECT_EQ(manager->GetShakedownTargetID(1), first[0][1]);
    EXPECT_EQ(manager->GetShakedownTargetID(2), "");
    AIWorldEventMan::TriggerPreLoad();
    EXPECT_EQ(Targets(), first) << "PreLoad draws once";
    // No RollCall came before this end, so the manager has nothing to finish and stays on list 0.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(manager->m_CurrentArrayIndex, 0) << "only a roll call's end flips";

    // From here on a fresh draw starts with an inmate, while the kept list 0 starts with the
    // player. That difference shows which of the two lists was redrawn.
    manager->m_fChancePlayerIsPicked = 0.0f;
    AIWorldEventMan::TriggerRollCall();
    // The end after a RollCall moves the index from 0 to 1 and fills list 1; list 0 is not
    // touched.
    AIWorldEventMan::TriggerRoutineEnded();
    const Lists second = Targets();
    EXPECT_EQ(manager->m_CurrentArrayIndex, 1);
    EXPECT_EQ(second[0], first[0]) << "the list just searched is kept";
    ASSERT_EQ(second[1].size(), 2u);
    EXPECT_TRUE(IsInmate(*names, second[1][0])) << "a chance of 0 names an inmate";
    // The lookup follows the index, so the same position 0 now answers from list 1.
    EXPECT_EQ(manager->GetShakedownTargetID(0), second[1][0]);

    // The index goes from 1 to 0 at the one end that follows. Counting both RollCalls would flip
    // it twice and land on 1 again.
    AIWorldEventMan::TriggerRollCall();
    AIWorldEventMan::TriggerRollCall();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(manager->m_CurrentArrayIndex, 0);
    EXPECT_EQ(Targets()[1], second[1]);
    // The end above used up the roll call, so this further end flips nothing.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(manager->m_CurrentArrayIndex, 0) << "a second RollCall in one roll call flips once";
}

// The chance of 1 would make the player certain in a normal level; here PreLoad and a whole roll
// call pass and both lists stay empty.
TEST_F(RollCallLevel, TheTutorialDrawsNothing) {
    Start(1.0f, true);
    AIWorldEventMan::TriggerPreLoad();
    AIWorldEventMan::TriggerRollCall();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(Targets(), (Lists{{}, {}}));
    EXPECT_EQ(manager->GetShakedownTargetID(0), "");
    EXPECT_EQ(manager->GetShakedownTargetID(1), "");
}

class RollCallRecord : public RollCallLevel, public ::testing::WithParamInterface<Format> {};

// The record in both formats: byte for byte, and read back exactly (ids, order, index).
TEST_P(RollCallRecord, RoundTripsExactly) {
    Start();
    // The lists differ in length and the index is not 0, so a record that swapped the lists, lost
    // an entry or dropped the index would not match.
    manager->m_ShakedownTargetsArray = Lists{{"Prisoner04", "Inmate7"}, {"Inmate2"}};
    manager->m_CurrentArrayIndex = 1;
    const std::string text = Write(GetParam());
    test::ExpectGolden(
        GetParam() == Format::Original ? "saves/roll_call_record.xml" : "saves/roll_call_record.bjsn.txt",
        text);
    // Other ids, the opposite lengths and the other index: whatever Load failed to replace, or
    // merely appended to, would show in the checks below.
    manager->m_ShakedownTargetsArray = Lists{{"Inmate9"}, {"Inmate3", "Inmate5"}};
    manager->m_CurrentArrayIndex = 0;
    Load(GetParam(), text);
    EXPECT_EQ(Targets(), (Lists{{"Prisoner04", "Inmate7"}, {"Inmate2"}}));
    EXPECT_EQ(manager->m_CurrentArrayIndex, 1);
    // Writing again after the load must give the same text, which shows that nothing was lost or
    // reordered on the way in.
    EXPECT_EQ(Write(GetParam()), text);
}

// A saved index outside the lists loads and answers from list 0; a save without the record (an
// older game) keeps what PreLoad drew.
TEST_P(RollCallRecord, AnIndexOutsideTheListsIsListZeroAndAMissingRecordKeepsTheDraw) {
    Start();
    const bool xml = GetParam() == Format::Original;
    // Both texts hold the same record: index 5, two ids in Queue0 and no Queue1. The missing queue
    // loads as an empty list, and the index, valid only as 0 or 1, becomes 0, so positions 0 and 1
    // answer Inmate1 and Inmate2.
    Load(GetParam(), xml ? "<?xml version=\"1.0\"?><Save SaveGameVersionNumber=\"1\"><RollCallManager "
                           "CurrentIndex=\"5\"><Queue0 Count=\"2\"><Target ID=\"Inmate1\" /><Target "
                           "ID=\"Inmate2\" /></Queue0></RollCallManager></Save>"
                         : "Prison:{SaveGameVersionNumber:I{1}RollCallManager:{CurrentIndex:I{5}"
                           "Queue0:S[ID:S{Inmate1}ID:S{Inmate2}]}}");
    EXPECT_EQ(Targets(), (Lists{{"Inmate1", "Inmate2"}, {}}));
    EXPECT_EQ(manager->GetShakedownTargetID(0), "Inmate1");
    EXPECT_EQ(manager->GetShakedownTargetID(1), "Inmate2");
    EXPECT_EQ(manager->m_CurrentArrayIndex, 0);

    AIWorldEventMan::TriggerPreLoad();
    // Taken just before the load, so the comparison shows that a save without the record neither
    // clears nor redraws the lists.
    const Lists drawn = Targets();
    Load(GetParam(), xml ? "<?xml version=\"1.0\"?><Save SaveGameVersionNumber=\"1\"></Save>"
                         : "Prison:{SaveGameVersionNumber:I{1}}");
    EXPECT_EQ(Targets(), drawn);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RollCallRecord, ::testing::Values(Format::BasicJSon, Format::Original),
                         [](const auto& info) {
                             return info.param == Format::Original ? "Xml" : "TypedText";
                         });

}  // namespace
