// Statistics: rules and their reports, per-user profile records, loading and merging, writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingGamesService.h"
#include "SignedOutProfile.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/SocialAccountManager.h"
#include "platform/StatSystem.h"

namespace {
using S = StatSystem;

// Builds on the signed-out profile of the base class and defines a small set of rules, one for
// each kind of comparison plus one combined pair, so that the tests can calculate each report by
// hand.
class Stats : public test::SignedOutProfile {
protected:
    // The statistics and four achievements; loaded from the profile on the next frame.
    void Build() {
        engine::GameObject::Create("Achievements")->AddComponent<AchievementsManager>();
        stats = S::TheInstance();
        ASSERT_NE(stats, nullptr);
        stats->InitStats(4, 4);
        stats->CreateStat("DugTiles", S::DugTiles, S::ST_COUNTER);
        stats->CreateStat("Visits", S::Visits, S::ST_COUNTER);
        stats->CreateStat("EscapeIDs", S::EscapeIDs, S::ST_ID_HOLDER);
        stats->CreateStat("LovedUp", S::LovedUp, S::ST_COUNTER);
        // The first number identifies the achievement, and SetUpAchievement refers to it when
        // attaching a rule. The second is the number of rules: one here, two for "Both", which
        // accordingly gets two calls.
        stats->CreateAchievement("Dig", "ach.dig", 1, 1, S::C_NA);
        stats->SetUpAchievement(1, S::DugTiles, 10, S::GREATER_THAN_EQUAL);
        stats->CreateAchievement("Four", "ach.four", 2, 1, S::C_NA);
        stats->SetUpAchievement(2, S::Visits, 4, S::EQUAL);
        stats->CreateAchievement("Out", "ach.out", 3, 1, S::C_NA);
        stats->SetUpAchievement(3, S::EscapeIDs, 0, S::HAS_ID);
        // C_AND needs both rules at once, so this one completes only with at least 4 dug tiles and
        // at least 4 visits.
        stats->CreateAchievement("Both", "ach.both", 4, 2, S::C_AND);
        stats->SetUpAchievement(4, S::DugTiles, 4, S::GREATER_THAN_EQUAL);
        stats->SetUpAchievement(4, S::Visits, 4, S::GREATER_THAN_EQUAL);
        // Closes the definitions; the tests change statistics only after this call.
        stats->InitDone();
        social = engine::GameObject::Create("Social")->AddComponent<SocialAccountManager>();
    }
    void Loaded() {
        Build();
        m_App->Frames(3);
        ASSERT_TRUE(stats->HasLoaded());
        // Drops reports made while loading, so the lists compared in the tests hold only what the
        // test itself caused.
        service->progress.clear();
    }
    void SignIn(const std::string& id) {
        // The service gets its user before the manager is told, so that the new id is already
        // there when OnAuthenticate runs.
        service->SignInNow(id);
        social->OnAuthenticate(true);
    }
    // The fallback -99 marks a missing key; it has to differ from -1, which a merged record really
    // stores.
    int Int(const std::string& key) { return profile->GetInt(key, -99); }

    SocialAccountManager* social = nullptr;
    S* stats = nullptr;
};

TEST_F(Stats, CounterRulesCompleteAtTheirValueAndCapProgress) {
    Loaded();
    stats->IncStat(S::Visits, 2);
    EXPECT_EQ(service->PercentsOf("ach.four"), (std::vector<double>{50.0})) << "0.5 reports 50";
    stats->IncStat(S::Visits, 2);
    // At 5 of 4 the ratio 1.25 is capped at 1. The progress was already full at 4, and EQUAL no
    // longer holds, so this step reports nothing.
    stats->IncStat(S::Visits, 1);
    EXPECT_EQ(service->PercentsOf("ach.four"), (std::vector<double>{50.0, 100.0}))
        << "EQUAL completes at 4 only; at 5 the progress is full but neither reported nor complete";
    EXPECT_FLOAT_EQ(stats->FindAchievement("Four")->progress(), 1.0f);

    // This one change serves two achievements: 10 tiles complete "Dig", and with the 5 visits from
    // above both halves of "Both" are met.
    stats->IncStat(S::DugTiles, 10);
    stats->IncStat(S::DugTiles, 1);
    EXPECT_EQ(service->PercentsOf("ach.dig"), (std::vector<double>{100.0, 100.0}))
        << "complete again each change";
    EXPECT_EQ(service->PercentsOf("ach.both").back(), 100.0) << "C_AND: both rules hold";
}

TEST_F(Stats, HasIdChecksOnlyWhenItsOwnIdIsAdded) {
    Loaded();
    // The rule asks for id 0, so adding 3 reports nothing. After 0 has been added, the second 3
    // must not report again, although the set does hold 0 by then.
    stats->AddIDStat(S::EscapeIDs, 3);
    EXPECT_TRUE(service->PercentsOf("ach.out").empty());
    stats->AddIDStat(S::EscapeIDs, 0);
    stats->AddIDStat(S::EscapeIDs, 3);
    EXPECT_EQ(service->PercentsOf("ach.out"), (std::vector<double>{100.0}));
    EXPECT_EQ(stats->FindStat(S::EscapeIDs)->m_IDHolder.at(3), 2) << "the same id twice counts 2";
    // The total counts different ids and not additions: 3, 0 and 3 make two.
    EXPECT_EQ(stats->GetIDStatTotal(S::EscapeIDs), 2);
    // Index 0 gives id 0 although 3 was added first, so the order is not the order of adding. An
    // index past the end and a statistic that is no id set both give -1.
    EXPECT_EQ(stats->GetIDStatIDFromIndex(S::EscapeIDs, 0), 0);
    EXPECT_EQ(stats->GetIDStatIDFromIndex(S::EscapeIDs, 2), -1);
    EXPECT_EQ(stats->GetIDStatIDFromIndex(S::DugTiles, 0), -1);
}

TEST_F(Stats, CombinersWithoutRules) {
    S::Achievement a;
    // Without rules C_AND passes, because no rule fails, while C_OR and C_NA need one that holds.
    // The progress is 0 in each case, so a full pass does not imply full progress.
    for (auto [combiner, passes] : {std::pair{S::C_NA, false}, {S::C_OR, false}, {S::C_AND, true}}) {
        a.m_Combiner = combiner;
        EXPECT_EQ(a.Check(), passes) << combiner;
        EXPECT_EQ(a.CalcProgress(), 0.0f);
    }
}

TEST_F(Stats, UnknownIdsAndTheUnraisedStatistic) {
    Loaded();
    EXPECT_EQ(stats->IncStat(4242, 1), 0.0f);
    // DugTiles is a counter, so an id has no place in it; its value is checked to be still 0
    // below.
    stats->AddIDStat(S::DugTiles, 1);
    stats->AddIDStat(4242, 1);
    EXPECT_EQ(stats->GetIDStatIDFromIndex(4242, 0), -1);
    EXPECT_EQ(stats->GetStat(S::LovedUp), 0.0f);
    EXPECT_EQ(stats->GetStat(S::DugTiles), 0.0f);
}

TEST_F(Stats, SignedOutKeysHaveNoSuffix) {
    Loaded();
    stats->IncStat(S::DugTiles, 2);
    stats->AddIDStat(S::EscapeIDs, 4);
    // A key is the statistic's name, a field and its number, and for a signed-in player the
    // player's id after that. TYPE is 0 for a counter and 1 for an id set.
    EXPECT_EQ(Int("DugTiles_ID_1017"), 1017);
    EXPECT_EQ(Int("DugTiles_TYPE_1017"), 0);
    EXPECT_FLOAT_EQ(profile->GetFloat("DugTiles_V_1017", -1), 2.0f);
    EXPECT_EQ(Int("EscapeIDs_HS_1015"), 1);
    // The entries of an id set append their position to the number: 1015 and entry 0 give 10150.
    // KEY holds the id, V how often it was added, and HS above the number of entries.
    EXPECT_EQ(Int("EscapeIDs_KEY_10150"), 4);
    EXPECT_EQ(Int("EscapeIDs_V_10150"), 1);
    EXPECT_EQ(profile->GetString("PreviosusUser", "?"), "");
}

TEST_F(Stats, ChangesBeforeTheFirstLoadAddToTheStoredRecord) {
    // A record as an earlier run leaves it: 5 dug tiles, and an id set whose single entry is id 2,
    // counted once.
    profile->SetInt("DugTiles_ID_1017", 1017);
    profile->SetInt("DugTiles_TYPE_1017", 0);
    profile->SetFloat("DugTiles_V_1017", 5);
    profile->SetInt("EscapeIDs_ID_1015", 1015);
    profile->SetInt("EscapeIDs_TYPE_1015", 1);
    profile->SetInt("EscapeIDs_HS_1015", 1);
    profile->SetInt("EscapeIDs_KEY_10150", 2);
    profile->SetInt("EscapeIDs_V_10150", 1);
    Build();
    // The profile is not loaded yet, so these changes are held back. Storing them now would
    // overwrite the record with 2 instead of adding to it.
    stats->IncStat(S::DugTiles, 2);
    stats->AddIDStat(S::EscapeIDs, 2);
    EXPECT_FLOAT_EQ(profile->GetFloat("DugTiles_V_1017", -1), 5.0f) << "nothing stored before the load";
    m_App->Frames(3);
    ASSERT_TRUE(stats->HasLoaded());
    // The stored 5 and the held 2 make 7; in the same way the id's count goes from 1 to 2.
    EXPECT_FLOAT_EQ(stats->GetStat(S::DugTiles), 7.0f);
    EXPECT_FLOAT_EQ(profile->GetFloat("DugTiles_V_1017", -1), 7.0f);
    EXPECT_EQ(Int("EscapeIDs_V_10150"), 2);
    stats->LoadStats();
    // The second load reads the stored 7. Held changes that were not dropped after use would make
    // it 9.
    EXPECT_FLOAT_EQ(stats->GetStat(S::DugTiles), 7.0f) << "held changes apply once";
}

TEST_F(Stats, SignInMergesTheOfflineRecordOnce) {
    Loaded();
    stats->IncStat(S::DugTiles, 3);
    stats->AddIDStat(S::EscapeIDs, 0);
    SignIn("a:b:c");
    EXPECT_EQ(social->GetLocalPlayerId(), "abc");
    // Memory and the offline record hold the same 3, so adding one to the other would wrongly give
    // 6.
    EXPECT_FLOAT_EQ(stats->GetStat(S::DugTiles), 3.0f) << "no user record: offline 3 counted once";
    EXPECT_FLOAT_EQ(profile->GetFloat("DugTiles_V_1017abc", -1), 3.0f);
    EXPECT_EQ(Int("EscapeIDs_KEY_10150abc"), 0);
    // The number field becomes -1, which keeps a later sign-in from adding the same record again.
    EXPECT_EQ(Int("DugTiles_ID_1017"), -1) << "the offline record is marked merged";
    EXPECT_EQ(Int("EscapeIDs_ID_1015"), -1);
    EXPECT_EQ(profile->GetString("PreviosusUser", "?"), "abc");
    EXPECT_FALSE(service->PercentsOf("ach.dig").empty()) << "changed progress is reported";

    stats->IncStat(S::DugTiles, 1);
    service->progress.clear();
    // Signing in again as the same user loads the stored 4 and finds nothing to merge; with the
    // progress unchanged there is nothing to report.
    SignIn("a:b:c");
    EXPECT_FLOAT_EQ(stats->GetStat(S::DugTiles), 4.0f) << "the same user merges nothing";
    EXPECT_TRUE(service->progress.empty());

    service->SignOutNow();
    social->OnAuthenticate(false);
    // The user's 4 stays under the user's own keys. Signed out, the keys without a suffix apply,
    // and their record is marked as merged, so counting begins at 0.
    EXPECT_FLOAT_EQ(stats->GetStat(S::DugTiles), 0.0f) << "the merged offline record reads as none";
    EXPECT_EQ(profile->GetString("PreviosusUser", "?"), "");
}

TEST_F(Stats, CountersWaitForTheDeferredWriteAndIdSetsWriteAtOnce) {
    Loaded();
    int writes = 0;
    // Counts writes of the whole profile, whoever asked for them, which is what the last part of
    // this test needs.
    profile->m_SaveFile.Add([&] { ++writes; });
    stats->AddIDStat(S::EscapeIDs, 1);
    m_App->Frames(1);
    EXPECT_EQ(writes, 1) << "an id set is written at once";
    stats->IncStat(S::DugTiles, 1);
    m_App->Frames(58);  // 29.5 s after the write
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(stats->HasUnsavedChanges());
    // These few frames carry the clock past the interval that had not yet run out in the check
    // above.
    m_App->Frames(3);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(stats->HasUnsavedChanges());

    const float before = stats->GetLastSaveTime();
    stats->IncStat(S::DugTiles, 1);
    // A change that has nothing to do with the statistics causes this write. The waiting counter
    // change goes out with it, so nothing is left unsaved and the save time moves on.
    profile->SetInt("Other", 1);
    m_App->Frames(1);
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(stats->HasUnsavedChanges()) << "any profile write restarts the interval";
    EXPECT_GT(stats->GetLastSaveTime(), before);
}

}  // namespace
