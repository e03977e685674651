// The character's and the player's save records: what each format brings back, the mid-action
// state of the typed text, the followers and heat of the player, and values that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "SaveLevel.h"
#include "ToolRun.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIMinion.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/SaveGame.h"
#include "framework/SaveGuard.h"
#include "framework/SavePlayer.h"
#include "frontend/GameCustomisationData.h"
#include "jobs/eJobEnum.h"

namespace {

using Format = SaveGame::SaveType;
using Dir = Character::eDirection;

// Saves characters and the player as XML and as typed text, changes the live state, loads the text
// back and checks what returned, what stayed and what was logged. Put writes a whole set of Played
// values into a character and Held reads them back as strings, so one comparison covers them all.
// The character list and the guards' statics, heat among them, outlive a single test, so the
// fixture clears them before and after. Guard and ThePlayer register the records that Save writes;
// Load applies the text to the same live objects.
class CharacterRecord : public savetest::SaveLevel {
protected:
    // The base goes first here and last in TearDown, so the statics are cleared while the base's
    // level is still in place.
    void SetUp() override {
        SaveLevel::SetUp();
        Character::ClearAllCharacters();
        AICharacter_Guards::ResetStatics();
    }
    void TearDown() override {
        Character::ClearAllCharacters();
        AICharacter_Guards::ResetStatics();
        SaveLevel::TearDown();
    }

    // A guard with stats and a fight, registered under "Guard_" + id.
    Character* Guard(const std::string& id) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        auto* c = go->AddComponent<Character>();
        // Set before Register, so the id is in place when the record's key is formed from it.
        c->characterID = id;
        go->AddComponent<SaveGuard>()->Register();
        return c;
    }

    // Builds the player like a guard, with the tag and the Player part on top. Tests use
    // player->character straight away, with no frame in between, so the Character is added before
    // the Player.
    Player* ThePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        auto* c = go->AddComponent<Character>();
        c->characterID = "Prisoner04";
        auto* p = go->AddComponent<Player>();
        go->AddComponent<SavePlayer>()->Register();
        return p;
    }

    // Writes the live state as text. A failed write is only noted as a failure and the text is
    // still returned, so the test goes on. The routine matters on loading: a LightsOut save leaves
    // positions alone and sends the player to bed.
    std::string Save(Format format,
                     RoutineManager::RoutineSubTypes when = RoutineManager::RoutineSubTypes::LunchTime) {
        std::string text, error;
        // Set on each call, so a LightsOut save does not carry over into the next one.
        m_Save->m_SavedInRoutine = when;
        EXPECT_TRUE(m_Save->WriteSaveText(format, text, error)) << error;
        return text;
    }

    // Applies a save to the live objects; a format other than Original is read as typed text. The
    // ASSERT leaves only this helper, so the calling test carries on after a failed load.
    void Load(Format format, const std::string& text) {
        std::string error;
        const bool loaded = format == Format::Original ? m_Save->LoadXmlText(text, "save.xml", error)
                                                       : m_Save->LoadBasicJSonText(text, error);
        ASSERT_TRUE(loaded) << error;
    }

    // Edits a save by regular expression, changing all matches; "with" may refer to groups such as
    // $2. The search beforehand makes a pattern that no longer fits fail the test, which could
    // otherwise pass on an unedited save.
    static std::string Replace(const std::string& text, const std::string& pattern, const std::string& with) {
        const std::regex re(pattern);
        EXPECT_TRUE(std::regex_search(text, re)) << "the save holds no " << pattern;
        return std::regex_replace(text, re, with);
    }
};

// Every value of the record, set to something other than the level start's.
struct Played {
    std::string name = "Saved Name";
    // The fractions in this struct are halves and quarters, which a float holds exactly, so the
    // text comparison in Held meets no rounding.
    float hp = 61.5f, fat = 12.0f, str = 44.0f, spd = 33.0f, intellect = 70.0f, walked = 812.5f;
    // Eight different digits, so two counters swapped in the record show up. The order is that of
    // the setters in Put and the getters in Held.
    int counters[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    engine::Vector3 pos{4.5f, -7.5f, 0.0f};
    StatModifierEnum resting = StatModifierEnum::Reading;
    int vendor = 3;
    float talk = 2.5f;
    bool teamMate = true, giftTimer = true, giftTimeout = true;
    int giftAmount = 17;
    float giftProgress = 0.75f;
    TimeStamp naked{3, 4000};
    int sorting = 321;
    bool following = true, walking = true, leftJobArea = true, disguised = true, food = true;
    Dir facing = Dir::Right;
    float attack = 0.25f;
    int door = 2;
};

// Writes the values straight into the character, which must already have its stats. Bound and
// knocked-out states, their timers, money and heat are not part of Played; tests that need them
// set them separately.
void Put(Character& c, const Played& p) {
    c.characterName = p.name;
    CharacterStats& s = *c.stats;
    s.health(p.hp);
    s.fatigue(p.fat);
    s.strength(p.str);
    s.speed(p.spd);
    s.intellect(p.intellect);
    s.distanceWalked = p.walked;
    s.SetNumberOfFavoursCompleted(p.counters[0]);
    s.SetNumberOfFavoursFailed(p.counters[1]);
    s.SetNumberOfJobQuotasMet(p.counters[2]);
    s.SetNumberOfTimesAttendedRoutine(p.counters[3]);
    s.SetNumberOfTimesThrownInSolitary(p.counters[4]);
    s.SetNumberOfTimesBeatenUp(p.counters[5]);
    s.SetNumberOfItemsCrafted(p.counters[6]);
    s.SetNumberOfUsedItems(p.counters[7]);
    s.restingModifier = p.resting;
    c.GetTransform()->SetPosition(p.pos);
    c.m_VendorHandle = p.vendor;
    c.talkWaitTimer = p.talk;
    c.isTeamMate = p.teamMate;
    c.m_bStartGiftOpinionTimer = p.giftTimer;
    c.m_CurrentOpinionGiftAmount = p.giftAmount;
    c.m_bGiftOpinionTimeout = p.giftTimeout;
    c.m_GiftOpinionTimeoutprogress = p.giftProgress;
    c.nakedTimestamp = p.naked;
    c.m_BaseSortingOrder = p.sorting;
    c.isFollowingPlayer = p.following;
    c.isWalking = p.walking;
    c.facingDirection = p.facing;
    c.checkForLeftJobArea = p.leftJobArea;
    c.attackAnimOffTimer = p.attack;
    c.isDisguised = p.disguised;
    c.isUsingDoor = p.door;
    c.shouldHaveFood = p.food;
}

// The record's values as the character holds them now, for comparing.
std::vector<std::string> Held(const Character& c) {
    const CharacterStats& s = *c.stats;
    auto f = [](float v) { return std::to_string(v); };
    // Only x and y are compared; z is left out.
    const engine::Vector3 pos = c.GetTransform()->GetPosition();
    // Each string starts with a label, so a failed comparison tells which value differs. The
    // counters are joined without a separator, which stays unambiguous while each is a single
    // digit: Played gives "counters 12345678". The gift entry joins timer, amount, timeout and
    // progress, so 1, 17, 1 and 0.75 become "gift 11710.750000".
    return {"NAME " + c.characterName,
            "HP " + f(s.health()),
            "FAT " + f(s.fatigue()),
            "STR " + f(s.strength()),
            "SPD " + f(s.speed()),
            "INT " + f(s.intellect()),
            "walked " + f(s.distanceWalked),
            "counters " + std::to_string(s.GetNumberOfFavoursCompleted()) +
                std::to_string(s.GetNumberOfFavoursFailed()) + std::to_string(s.GetNumberOfJobQuotasMet()) +
                std::to_string(s.GetNumberOfTimesAttendedRoutine()) +
                std::to_string(s.GetNumberOfTimesThrownInSolitary()) +
                std::to_string(s.GetNumberOfTimesBeatenUp()) + std::to_string(s.GetNumberOfItemsCrafted()) +
                std::to_string(s.GetNumberOfUsedItems()),
            "POS " + f(pos.x) + "," + f(pos.y),
            "resting " + std::to_string(static_cast<int>(s.restingModifier)),
            "vendor " + std::to_string(c.m_VendorHandle),
            "talk " + f(c.talkWaitTimer),
            "teamMate " + std::to_string(c.isTeamMate),
            "gift " + std::to_string(c.m_bStartGiftOpinionTimer) +
                std::to_string(c.m_CurrentOpinionGiftAmount) + std::to_string(c.m_bGiftOpinionTimeout) +
                f(c.m_GiftOpinionTimeoutprogress),
            "naked " + std::to_string(c.nakedTimestamp.day) + "/" + std::to_string(c.nakedTimestamp.seconds),
            "sorting " + std::to_string(c.m_BaseSortingOrder),
            "flags " + std::to_string(c.isFollowingPlayer) + std::to_string(c.isWalking) +
                std::to_string(c.checkForLeftJobArea) + std::to_string(c.isDisguised) +
                std::to_string(c.shouldHaveFood),
            "facing " + std::to_string(static_cast<int>(c.facingDirection)),
            "attack " + f(c.attackAnimOffTimer),
            "door " + std::to_string(c.isUsingDoor)};
}

// The level start's values for everything the record holds.
Played LevelStart() {
    // Starts from the played values and overwrites all of them. A field added to Played needs its
    // own value here too, or the round trip could not notice that it was lost.
    Played start;
    start.name = "Level Start";
    start.hp = 50.0f;
    start.fat = 0.0f;
    start.str = start.spd = start.intellect = 10.0f;
    start.walked = 0.0f;
    for (int& n : start.counters) n = 0;
    start.pos = {0.5f, -0.5f, 0.0f};
    start.resting = StatModifierEnum::None;
    start.vendor = -1;
    start.talk = 0.0f;
    start.teamMate = start.giftTimer = start.giftTimeout = false;
    start.giftAmount = 0;
    start.giftProgress = 0.0f;
    start.naked = TimeStamp();
    start.sorting = 4;
    start.following = start.walking = start.leftJobArea = start.disguised = start.food = false;
    start.facing = Dir::Down;
    start.attack = 0.0f;
    start.door = 0;
    return start;
}

// Both expected vectors are read back from the character, not taken from Played, so whatever the
// setters do to a value applies to both sides of the comparison.
TEST_F(CharacterRecord, EveryValueComesBackAsSavedInEachFormat) {
    Character* guard = Guard("Guard01");
    Put(*guard, LevelStart());
    const std::vector<std::string> levelStart = Held(*guard);
    Put(*guard, Played{});
    const std::vector<std::string> played = Held(*guard);
    // Proves only that the two sets differ somewhere, not in each entry.
    ASSERT_NE(played, levelStart);
    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        // Put again for each format, so the second save does not depend on what the first load
        // restored.
        Put(*guard, Played{});
        const std::string save = Save(format);
        // Without this step a load that restores nothing would pass, since the played values would
        // still be there.
        Put(*guard, LevelStart());
        Load(format, save);
        const std::vector<std::string> after = Held(*guard);
        EXPECT_EQ(after, played);
    }
}

// Both records in both formats, byte for byte: a bound guard with every value played and the
// player with money, heat and the same values.
TEST_F(CharacterRecord, BothRecordsMatchTheirGoldenFiles) {
    Character* guard = Guard("Guard01");
    Put(*guard, Played{});
    // Being bound is not part of Played, so the flag and its time are added by hand to get them
    // into the golden files.
    guard->isBound = true;
    guard->boundTimer = 7.25f;
    Player* player = ThePlayer();
    // The player differs from the guard in name, position and disguise, which helps to tell the
    // two records apart in the files.
    Played mine;
    mine.name = "Elwin";
    mine.pos = {20.5f, -10.5f, 0.0f};
    mine.disguised = false;
    Put(*player->character, mine);
    player->character->stats->money = 123;
    AICharacter_Guards::TurnUpTheHeat(35.0f, 1.0f);
    AICharacter_Guards::totalHeatOverTheGame = 140.0f;
    test::ExpectGolden("saves/character_records.xml", Save(Format::Original));
    test::ExpectGolden("saves/character_records.bjsn.txt", Save(Format::BasicJSon));
}

// Knocked out and bound people resume with their time left; a bound one at its recovery health.
TEST_F(CharacterRecord, KnockedOutAndBoundResumeWithTheirTimeLeft) {
    Character* out = Guard("Guard01");
    Character* bound = Guard("Guard02");
    out->isKnockedOut = true;
    out->koTimer = 4.5f;
    bound->isBound = true;
    bound->boundTimer = 7.25f;
    // Three healths tell the sources apart: 40 is held at the save, 3 just before the load, and
    // the recovery health of 22 has to win over both.
    bound->combat->recoveryHealth = 22.0f;
    bound->stats->health(40.0f);
    const std::string save = Save(Format::BasicJSon);
    // Clears both states and both timers on each character, so whatever is set after the load came
    // from it.
    for (Character* c : {out, bound}) {
        c->isKnockedOut = c->isBound = false;
        c->koTimer = c->boundTimer = 0.0f;
    }
    bound->stats->health(3.0f);
    Load(Format::BasicJSon, save);
    EXPECT_TRUE(out->isKnockedOut);
    EXPECT_FALSE(out->isBound);
    EXPECT_FLOAT_EQ(out->koTimer, 4.5f);
    EXPECT_TRUE(bound->isBound);
    EXPECT_FALSE(bound->isKnockedOut);
    EXPECT_FLOAT_EQ(bound->boundTimer, 7.25f);
    EXPECT_FLOAT_EQ(bound->stats->health(), 22.0f);

    // A record of someone on his feet wakes a knocked-out or bound one.
    out->isKnockedOut = false;
    out->koTimer = 0.0f;
    bound->isBound = false;
    bound->boundTimer = 0.0f;
    const std::string standing = Save(Format::BasicJSon);
    // Both are put down again with 9 seconds left. No frame runs before the check, so only the
    // load can have got them up, not a timer running out.
    out->isKnockedOut = true;
    out->koTimer = 9.0f;
    bound->isBound = true;
    bound->boundTimer = 9.0f;
    Load(Format::BasicJSon, standing);
    EXPECT_FALSE(out->isKnockedOut);
    EXPECT_FALSE(bound->isBound);
}

TEST_F(CharacterRecord, ALightsOutSaveKeepsTheLevelStartsPlaces) {
    Character* guard = Guard("Guard01");
    guard->GetTransform()->SetPosition({9.5f, -3.5f, 0.0f});
    const std::string save = Save(Format::BasicJSon, RoutineManager::RoutineSubTypes::LightsOut);
    // The guard stood at 9.5 when saved and stands at 1.5 now. The load must leave 1.5, the place
    // a freshly started level would have given him.
    guard->GetTransform()->SetPosition({1.5f, -1.5f, 0.0f});
    Load(Format::BasicJSon, save);
    EXPECT_FLOAT_EQ(guard->GetTransform()->GetPosition().x, 1.5f);
}

// Values the record cannot use: stats and counters keep the level start's, the ranged entries
// take their defaults; each record logs one error naming the save, the record and the entries.
struct BadValueCase {
    const char* name;
    Format format;
    // A regular expression for Replace, run over the text of the whole save.
    const char* pattern;
    // Replacement text, which may use the pattern's groups; empty removes the entry.
    const char* with;
    // What is logged, besides the save and the record.
    const char* logged;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.name;
}

class CharacterBadValues : public CharacterRecord, public ::testing::WithParamInterface<BadValueCase> {};

// Saves health 61 and 5 crafted items, spoils the text, then changes the live values to 48 and 2
// before loading. An entry that cannot be used leaves the live value; the intact ones take the
// saved value. With only HP spoiled the guard ends at 48 and 5, with both spoiled at 48 and 2.
TEST_P(CharacterBadValues, KeepASafeValueAndAreLogged) {
    const BadValueCase& c = GetParam();
    Character* guard = Guard("Guard01");
    guard->stats->health(61.0f);
    guard->stats->SetNumberOfItemsCrafted(5);
    // Left is both the saved and the live direction, so ending up at Down can only be the default.
    guard->facingDirection = Dir::Left;
    const std::string save = Replace(Save(c.format), c.pattern, c.with);
    guard->stats->health(48.0f);
    guard->stats->SetNumberOfItemsCrafted(2);
    // Created after the save, so the count below covers the load alone.
    engine::MemoryLogSink log;
    Load(c.format, save);
    // The expected log text doubles as the list of spoiled entries: the checks below search it for
    // a name to decide which value should have survived.
    const std::string what = c.logged;
    EXPECT_FLOAT_EQ(guard->stats->health(), what.find("HP") != std::string::npos ? 48.0f : 61.0f);
    EXPECT_EQ(guard->stats->GetNumberOfItemsCrafted(), what.find("ItemCrafted") != std::string::npos ? 2 : 5);
    if (what.find("Facing") != std::string::npos) EXPECT_EQ(guard->facingDirection, Dir::Down);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "record \"Guard_Guard01\"")) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, what)) << c.name;
}

// Typed entries read Name:T{value}, and [^}]* stops at the first closing brace, so a pattern takes
// one entry. In the case with two bad values, $2 puts back the text between them and both get the
// tag S in place of F and I. The leading space in the XML health pattern keeps it from matching
// the end of a longer attribute name. The lambda turns the case names into test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterBadValues,
    ::testing::Values(BadValueCase{"TypedHealthMissing", Format::BasicJSon, "HP:F\\{[^}]*\\}", "", "HP"},
                      BadValueCase{"TypedHealthAndCounterNotNumbers", Format::BasicJSon,
                                   "HP:F\\{([^}]*)\\}(.*)ItemCrafted:I\\{[^}]*\\}",
                                   "HP:S{lots}$2ItemCrafted:S{x}", "HP, ItemCrafted"},
                      BadValueCase{"XmlHealthMissing", Format::Original, " HP=\"[^\"]*\"", "", "HP"},
                      BadValueCase{"XmlCounterUnreadable", Format::Original, "ItemCrafted=\"[^\"]*\"",
                                   "ItemCrafted=\"five\"", "ItemCrafted"},
                      BadValueCase{"FacingOutOfRange", Format::BasicJSon, "Facing:I\\{[^}]*\\}",
                                   "Facing:I{7}", "Facing"},
                      BadValueCase{"LastJobOutOfRange", Format::BasicJSon, "LastJob:I\\{[^}]*\\}",
                                   "LastJob:I{40}", "LastJob"},
                      BadValueCase{"AvatarOutsideTheFolder", Format::BasicJSon, "AVATAR:S\\{[^}]*\\}",
                                   "AVATAR:S{../../secret}", "AVATAR"}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterRecord, LastJobNoneOrWithoutJobsLeavesNoJob) {
    Character* guard = Guard("Guard01");
    for (const char* job : {"11", "5"}) {
        SCOPED_TRACE(job);
        const std::string save =
            Replace(Save(Format::BasicJSon), "LastJob:I\\{[^}]*\\}", std::string("LastJob:I{") + job + "}");
        // The test creates no job for the guard to get back, so both numbers must load without
        // error and leave lastJob empty.
        Load(Format::BasicJSon, save);
        EXPECT_FALSE(guard->lastJob);
    }
}

// ---------------------------------------------------------------- the player's record

TEST_F(CharacterRecord, ThePlayersMoneyHeatAndTotalComeBackAndEachSaveClosesTheDayOnce) {
    Player* player = ThePlayer();
    Character* c = player->character.Get();
    ASSERT_NE(c, nullptr);
    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        // Gives both formats the same start; otherwise the second round would build on the heat
        // the first one loaded.
        AICharacter_Guards::ResetStatics();
        c->stats->money = 35;
        AICharacter_Guards::TurnUpTheHeat(40.0f, 1.0f);
        AICharacter_Guards::totalHeatOverTheGame = 100.0f;
        // The mean of 10 and 30 is 20, so closing the day takes the total from 100 to 120.
        AICharacter_Guards::heatPerHour = std::vector<float>{10.0f, 30.0f};
        // Closes the day; its text is dropped. The second save must find the day closed and leave
        // the total at 120, not raise it to 140.
        Save(format);
        const std::string save = Save(format);
        EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 120.0f) << "the day's mean, once";
        // Money, heat and total are all moved away from their saved values, so the checks below
        // see only what the load brought.
        c->stats->money = 1;
        AICharacter_Guards::ResetHeat();
        AICharacter_Guards::totalHeatOverTheGame = 0.0f;
        Load(format, save);
        EXPECT_EQ(c->stats->money, 35);
        EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 40.0f);
        EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 120.0f);
    }
}

TEST_F(CharacterRecord, APlayerRecordWithoutHeatKeepsTheCurrentHeatAndLogsIt) {
    ThePlayer();
    AICharacter_Guards::TurnUpTheHeat(25.0f, 1.0f);
    const std::string save = Replace(Save(Format::BasicJSon), "Heat:F\\{[^}]*\\}", "");
    AICharacter_Guards::ResetHeat();
    // A heat other than the 25 held at the save, so 5 afterwards means that the load neither
    // restored the old heat nor reset it to zero.
    AICharacter_Guards::TurnUpTheHeat(5.0f, 1.0f);
    engine::MemoryLogSink log;
    Load(Format::BasicJSon, save);
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Heat"));
}

// An intellect of 101 in the record stands for a character not played yet. Loading it replaces all
// the stats with starting values, so the strength of 80 and the fatigue of 50 do not come back
// either.
TEST_F(CharacterRecord, AnUnplayedCharacterStartsFresh) {
    Player* player = ThePlayer();
    Character* c = player->character.Get();
    c->stats->intellect(101.0f);
    c->stats->strength(80.0f);
    c->stats->fatigue(50.0f);
    for (Format format : {Format::Original, Format::BasicJSon}) {
        // The load brings intellect down to 30, so the value is set again for the second format.
        c->stats->intellect(101.0f);
        Load(format, Save(format));
        EXPECT_FLOAT_EQ(c->stats->intellect(), 30.0f);
        EXPECT_FLOAT_EQ(c->stats->strength(), 30.0f);
        EXPECT_FLOAT_EQ(c->stats->speed(), 30.0f);
        EXPECT_FLOAT_EQ(c->stats->fatigue(), 0.0f);
        EXPECT_FLOAT_EQ(c->stats->health(), 15.0f);
    }
}

TEST_F(CharacterRecord, ALightsOutSavePutsThePlayerToBed) {
    Player* player = ThePlayer();
    Load(Format::BasicJSon, Save(Format::BasicJSon, RoutineManager::RoutineSubTypes::LightsOut));
    EXPECT_TRUE(player->bStartSleeping);
    // Cleared by hand, so the second load, from a LunchTime save, has to leave it off by itself.
    player->bStartSleeping = false;
    Load(Format::BasicJSon, Save(Format::BasicJSon));
    EXPECT_FALSE(player->bStartSleeping);
}

// The followers: joining once, and after a load only those still there with their follower part.
TEST_F(CharacterRecord, FollowersComeBackUnlessGoneOrNoLongerFollowers) {
    Player* player = ThePlayer();
    // These inmates have no save record of their own; after the load they are reached only through
    // the player's list of followers.
    auto inmate = [](const std::string& id) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Character>()->characterID = id;
        go->AddComponent<AIMinion>();
        return go;
    };
    engine::GameObject* stays = inmate("Inmate01");
    engine::GameObject* leaves = inmate("Inmate02");
    engine::GameObject* vanishes = inmate("Inmate03");
    for (engine::GameObject* go : {stays, leaves, vanishes}) EXPECT_TRUE(player->AddMinion(go, true));
    EXPECT_FALSE(player->AddMinion(stays, true)) << "already following";
    EXPECT_FALSE(player->AddMinion(engine::GameObject::Create("Chair"), true)) << "no follower part";
    EXPECT_EQ(player->GetNumMinions(), 3);
    EXPECT_TRUE(stays->GetComponent<Character>()->isFollowingPlayer);

    const std::string save = Save(Format::BasicJSon);
    // Empties the list and clears the following flags, so both have to come back from the record.
    player->RemoveAllMinions();
    EXPECT_EQ(player->GetNumMinions(), 0);
    EXPECT_FALSE(stays->GetComponent<Character>()->isFollowingPlayer);
    // Removed at once, because no frame runs before the load. The inmate can still be found by its
    // id but no longer has the part that makes it a follower.
    engine::DestroyImmediate(leaves->GetComponent<AIMinion>());
    // The object stays in the scene, but its id no longer matches the one saved. Followers are
    // looked up by id, so this one counts as gone.
    vanishes->GetComponent<Character>()->characterID = "Transferred01";
    Load(Format::BasicJSon, save);
    // Of the three saved followers only the untouched one returns, and it moves up to index 0 with
    // no gaps for the others.
    ASSERT_EQ(player->GetNumMinions(), 1);
    EXPECT_EQ(player->NPCMinions[0].Get(), stays);
    EXPECT_TRUE(stays->GetComponent<Character>()->isFollowingPlayer);
}

// The look index from the body's controller: one-based numbers in the names, none leaves it.
TEST_F(CharacterRecord, TheLookIndexComesFromTheControllersNumber) {
    const std::string root = m_Dir / "looks";
    const std::string folder = root + "/Resources/Looks";
    std::filesystem::create_directories(folder);
    // Lets Resources::Load find the files written below under "Looks/"; the root is removed again
    // at the end so that later tests do not search it.
    engine::DataRoots::AddBundleRoot(root);
    // A small controller with one layer whose entry names its only state. The index comes from the
    // file name, so the same content serves all the cases.
    const char* kController =
        "<AnimatorController><Layer name=\"Base\" entry=\"Idle\"><State name=\"Idle\" "
        "/></Layer></AnimatorController>";
    Player* player = ThePlayer();
    auto* body = player->GetGameObject()->AddComponent<engine::Animator>();
    player->character->characterAnimator = body;
    struct Case {
        const char* controller;
        int index;
    };
    // The stored index is the number less one: 1 gives 0 and 6 gives 5, while 0 stays at 0 instead
    // of becoming -1. The order matters for the last case: a name without a number leaves the 5
    // stored just before it.
    for (const Case& c : {Case{"avatar_1_anims", 0}, Case{"avatar_0_anims", 0}, Case{"avatar_6_anims", 5},
                          Case{"plain_anims", 5}}) {
        SCOPED_TRACE(c.controller);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(folder + "/" + c.controller + ".controller") << kController;
        engine::AnimatorController* controller =
            engine::Resources::Load<engine::AnimatorController>(std::string("Looks/") + c.controller);
        ASSERT_NE(controller, nullptr);
        body->SetController(controller);
        player->StoreAnimationIndex();
        EXPECT_EQ(GameCustomisationData::AnimationIndex, c.index);
    }
    engine::DataRoots::RemoveBundleRoot(root);
}

}  // namespace
