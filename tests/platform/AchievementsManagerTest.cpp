// The achievement manager's reports, the debug panel and the older single-achievement manager.
#include <gtest/gtest.h>

#include <memory>

#include "QuietLog.h"
#include "RecordingGamesService.h"
#include "SignedOutProfile.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsDebugPanel.h"
#include "platform/AchievementsManager.h"
#include "platform/AchievementsManager_v1.h"
#include "platform/SocialAccountManager.h"

namespace {

// Each test starts with nobody signed in, which the base fixture provides along with the app, the
// recording service and the profile. On top of that come a manager, a stat system holding a single
// achievement, and the social account manager that passes a sign-in on.
class Achievements : public test::SignedOutProfile {
protected:
    void SetUp() override {
        test::SignedOutProfile::SetUp();
        manager = engine::GameObject::Create("Achievements")->AddComponent<AchievementsManager>();
        StatSystem* stats = StatSystem::TheInstance();
        // The two counts of 1 match the one stat and the one achievement created before InitDone.
        stats->InitStats(1, 1);
        stats->CreateStat("EscapeIDs", StatSystem::EscapeIDs, StatSystem::ST_ID_HOLDER);
        stats->CreateAchievement("EscapeVulmo", "ach.escapeVulmo", 1, 1, StatSystem::C_NA);
        stats->SetUpAchievement(1, StatSystem::EscapeIDs, 0, StatSystem::HAS_ID);
        stats->InitDone();
        social = engine::GameObject::Create("Social")->AddComponent<SocialAccountManager>();
    }
    // Runs frames until the condition holds; false after 60 s of frames.
    template <class F>
    bool Until(F f) {
        // The condition is tested before each frame, so one that already holds runs no frame. It
        // is called once more for the result and must therefore have no side effects.
        for (int i = 0; i < 120 && !f(); ++i) m_App->Frames(1);
        return f();
    }
    AchievementsManager* manager = nullptr;
    SocialAccountManager* social = nullptr;
};

TEST_F(Achievements, TheDebugPanelCompletesByNameAndLogsAnUnknownOne) {
    test::QuietLog quiet;
    engine::MemoryLogSink log;
    auto* panel = engine::GameObject::Create("Debug")->AddComponent<AchievementsDebugPanel>();
    panel->UnlockAchievement("NoSuchThing");
    EXPECT_TRUE(log.Contains("Unlocking achievement: NoSuchThing"));
    EXPECT_TRUE(log.Contains("No achivement found with ID: NoSuchThing"));
    EXPECT_TRUE(service->progress.empty());
    panel->UnlockAchievement("EscapeVulmo");
    panel->UnlockAchievement("EscapeVulmo");
    // Completing the same achievement twice sends two reports of 100; this path does not filter
    // repeats.
    EXPECT_EQ(service->PercentsOf("ach.escapeVulmo"), (std::vector<double>{100.0, 100.0}));
    panel->ResetAchievements();
    EXPECT_TRUE(log.Contains("Reseting achievements"));
    EXPECT_EQ(service->progress.size(), 2u) << "a reset only logs";
}

TEST_F(Achievements, TheOlderManagerWaitsForAUserThenSubmitsItsOneAchievement) {
    m_App->Frames(2);
    auto* v1 = engine::GameObject::Create("Older")->AddComponent<AchievementsManager_v1>();
    EXPECT_EQ(AchievementsManager_v1::instance(), v1);
    m_App->Frames(20);
    EXPECT_FALSE(v1->IsUpdating()) << "nothing starts it";
    // The default of -9 stands for a key that was not stored, which keeps it apart from a stored
    // 0.
    EXPECT_EQ(profile->GetInt("ach.escapeArtist", -9), -9);

    // Completed before Initialise and without a user, the state goes under the bare achievement
    // id.
    v1->CompleteAchievement(AchievementsManager_v1::EscapeArtist);
    EXPECT_EQ(profile->GetInt("ach.escapeArtist", -9), AchievementsManager_v1::Pending) << "offline state";
    v1->Initialise();
    m_App->Frames(2);
    EXPECT_TRUE(v1->IsWaiting());
    EXPECT_TRUE(service->progress.empty()) << "nobody is signed in";

    service->SignInNow("g:7");
    social->OnAuthenticate(true);
    ASSERT_TRUE(Until([&] { return v1->IsUpdating(); }));
    EXPECT_EQ(v1->PreviousUserID(), "g7");
    // The pending state moves to a key prefixed with the user's id, "g:7" having become "g7", and
    // the bare key drops to 0.
    EXPECT_EQ(profile->GetInt("g7ach.escapeArtist", -9), AchievementsManager_v1::Pending)
        << "offline state given";
    EXPECT_EQ(profile->GetInt("ach.escapeArtist", -9), 0);
    ASSERT_TRUE(Until([&] { return !v1->IsUpdating(); }));
    // Requiring a recorded report keeps a submission that has not begun from passing as finished.
    ASSERT_TRUE(Until([&] { return !service->progress.empty() && !v1->IsSubmitting(); }));
    EXPECT_EQ(service->PercentsOf("ach.escapeArtist"), (std::vector<double>{1.0}));
    EXPECT_EQ(profile->GetInt("g7ach.escapeArtist", -9), AchievementsManager_v1::Complete);
    EXPECT_FALSE(v1->IsSubmitting());
    // These extra frames give a repeated submission time to show up.
    m_App->Frames(14);
    EXPECT_FALSE(v1->IsWaiting());
    EXPECT_EQ(service->progress.size(), 1u) << "submitted once";
}

}  // namespace
