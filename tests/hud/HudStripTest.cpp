// The HUD strip on the first prison: the counters and their animations, the ticker's text in job
// time, after a language change and in a lockdown, the save and warning icons, and the bell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "hud/ActivityIndicators.h"
#include "hud/BellAnimation.h"
#include "hud/InformationTicker.h"
#include "hud/UIIllegalActivityInfo.h"
#include "hud/UIPlayerStats.h"
#include "input_ui/UIPanelManager.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

// Runs the real HUD strip in a loaded prison with a fixed frame of 0.02 s, so waiting is counted
// in frames and 50 of them make one second. The tests change the game state directly, through
// player stats, the clock, a lockdown or the save event, let frames pass, and then read the
// labels, tweens, icons and bell that follow from it. SetUp collects the strip's components, and
// Clock runs frames because the routine follows the time only as the level updates. The last test
// builds a bare HUD without a level to check how set-up errors are handled.
constexpr double kFrame = 0.02;
// Frames of one real second.
constexpr int kSecond = 50;

class HudStrip : public ::testing::Test {
protected:
    test::FirstPrisonLevel level{kFrame};

    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "the first prison did not finish loading";
        strip = engine::GameObject::Find("HudStrip");
        ASSERT_TRUE(strip) << "GameScene's UI root has no HUD strip";
        stats = strip->GetComponent<UIPlayerStats>();
        indicators = strip->GetComponent<ActivityIndicators>();
        ticker = InformationTicker::Instance();
        bell = strip->GetComponentInChildren<BellAnimation>(true);
        Player* player = Player::GetInstance();
        ASSERT_TRUE(stats && indicators && ticker && bell && player && player->character);
        me = player->character->stats.Get();
        ASSERT_TRUE(me);
        level.Frames(1);
    }
    // The language is a global setting, so a test that switches to French would otherwise pass it
    // on to the next one. gtest runs this even after a failed ASSERT in the test body.
    void TearDown() override { Localization::language("English"); }

    // Looks the label up by its path under the strip. A missing counter gives a readable text, so
    // the comparison fails with a hint and not with a null pointer.
    std::string Shown(const char* counter) const {
        const engine::Transform* t = strip->GetTransform()->Find(std::string("Stats/") + counter + "/Label");
        return t ? t->GetGameObject()->GetComponent<engine::UILabel>()->GetText() : "<no label>";
    }
    // Sets the clock and lets the routine take the period of that hour.
    void Clock(int h, int m) {
        WorldTime::GetInstance()->SetTime(h, m);
        level.Frames(2);
    }
    // Counts how often the trigger was set, leaving out other kinds of entry for the same name.
    // The history is not cleared between checks, so the numbers in a test add up: 1, then 2, then
    // 3.
    int BellRings() const {
        int rings = 0;
        for (const auto& e : bell->BellAnimator->GetTriggerHistory())
            rings += e.name == "BellAnim" && e.kind == engine::AnimatorTriggerEvent::Kind::Set;
        return rings;
    }

    engine::GameObject* strip = nullptr;
    UIPlayerStats* stats = nullptr;
    ActivityIndicators* indicators = nullptr;
    InformationTicker* ticker = nullptr;
    BellAnimation* bell = nullptr;
    CharacterStats* me = nullptr;
};

// The coin is compared with its resting height from before the first bump. The first money value
// gets a full second to settle, so that the bump seen afterwards belongs to 10 -> 15 alone.
TEST_F(HudStrip, MoneyBumpsItsIconOnARiseOnlyAndARiseDuringABumpDoesNotRestartIt) {
    engine::TweenPosition* bump = stats->m_cash_icon_position_tween.Get();
    ASSERT_TRUE(bump) << "the coin has no bump tween";
    const float rest = bump->GetTransform()->GetLocalPosition().y;
    me->money = 10;
    level.Frames(kSecond);
    ASSERT_FALSE(bump->IsPlaying());
    me->money = 15;
    level.Frames(1);
    EXPECT_EQ(Shown("Money"), "15");
    EXPECT_TRUE(bump->IsPlaying()) << "10 -> 15 bumps the coin";
    EXPECT_FLOAT_EQ(bump->m_To.y - bump->m_From.y, UIPlayerStats::m_fTweenDeltaY);
    level.Frames(kSecond);
    EXPECT_FALSE(bump->IsPlaying());
    EXPECT_NEAR(bump->GetTransform()->GetLocalPosition().y, rest, 1e-3f) << "the bump comes back down";

    me->money = 12;
    level.Frames(1);
    EXPECT_EQ(Shown("Money"), "12");
    EXPECT_FALSE(bump->IsPlaying()) << "a fall does not bump";

    me->money = 20;
    level.Frames(5);
    // Five frames are 0.1 s into the bump. A restart would set the factor back towards 0, so a
    // larger factor one frame later shows that the same bump is still running.
    const float partWay = bump->GetTweenFactor();
    me->money = 30;
    level.Frames(1);
    EXPECT_EQ(Shown("Money"), "30");
    EXPECT_GT(bump->GetTweenFactor(), partWay) << "a rise during the bump does not restart it";
    // The start height must still be the resting one. Had the second rise taken the coin's raised
    // position as its start, each such rise would leave the coin a little higher.
    EXPECT_FLOAT_EQ(bump->m_From.y, rest);
}

// Fatigue is cut before the subtraction: 37.6 becomes 37 and 100 - 37 = 63, whereas cutting the
// difference 62.4 would show 62. Heat is cut directly, so 0.9 shows 0 and 12.7 shows 12.
TEST_F(HudStrip, CountersTruncateAndEachKeepsItsOwnCache) {
    AICharacter_Guards::heat = 0.9f;
    me->fatigue(37.6f);
    level.Frames(1);
    EXPECT_EQ(Shown("Heat"), "0") << "heat is cut, not rounded";
    EXPECT_EQ(Shown("Energy"), "63") << "energy is 100 - fatigue cut to a whole number";

    engine::TweenPosition* heatBump = stats->m_heat_icon_position_tween.Get();
    ASSERT_TRUE(heatBump);
    AICharacter_Guards::heat = 12.7f;
    level.Frames(1);
    EXPECT_EQ(Shown("Heat"), "12");
    EXPECT_TRUE(heatBump->IsPlaying()) << "rising heat bumps the gauge";

    // Below the player's health baseline, so his own recovery leaves it.
    me->money = 9;
    // Money has to be drawn as 9 before health becomes 9 too. If both counters compared with one
    // remembered value, health would look unchanged here and keep its old label.
    level.Frames(1);
    me->health(9.0f);
    level.Frames(1);
    EXPECT_EQ(Shown("Money"), "9");
    EXPECT_EQ(Shown("Health"), "9") << "health refreshes even when it equals the money";
}

// The slide belongs to the step between none and some, the pulse to any change of the number: 0 ->
// 1 slides in, 1 -> 2 only pulses, 2 -> 0 slides out. The second after each step lets both tweens
// finish, so what plays in the next step was started by that step.
TEST_F(HudStrip, FollowersSlideInAtOneAndOutAtZeroAndPulseAtEveryChange) {
    Player* player = Player::GetInstance();
    engine::TweenPosition* slide = stats->m_tween_minion_position.Get();
    engine::TweenScale* pulse = stats->m_tween_minion_scale.Get();
    ASSERT_TRUE(slide && pulse) << "the follower counter's tweens are missing";
    EXPECT_EQ(Shown("Followers"), "0");
    level.Frames(kSecond);
    const engine::Vector3 hidden = slide->GetTransform()->GetLocalPosition();

    struct Step {
        int followers;
        bool slides;
        bool forward;
    };
    const Step steps[] = {{1, true, true}, {2, false, true}, {0, true, false}};
    engine::GameObject* follower = engine::GameObject::Find("Player");
    for (const Step& step : steps) {
        // Only the length of the list matters to the counter, so the same object is entered as
        // often as needed.
        player->NPCMinions.assign(step.followers, engine::Ref<engine::GameObject>(follower));
        level.Frames(1);
        SCOPED_TRACE(step.followers);
        EXPECT_EQ(Shown("Followers"), std::to_string(step.followers));
        EXPECT_TRUE(pulse->IsPlaying()) << "every change pulses the counter";
        EXPECT_EQ(slide->IsPlaying(), step.slides);
        if (step.slides)
            EXPECT_EQ(slide->GetDirection() == engine::UITweener::Direction::Forward, step.forward);
        level.Frames(kSecond);
        EXPECT_FALSE(pulse->IsPlaying());
        EXPECT_NEAR(pulse->GetTransform()->GetLocalScale().x, 1.0f, 1e-3f) << "the pulse shrinks back";
    }
    EXPECT_NEAR(slide->GetTransform()->GetLocalPosition().y, hidden.y, 1e-3f) << "slid out again";
}

// The ticker is built from the time, the job's name, the period and the day, and the test changes
// one part at a time. The job is held as a key, which is why its text is looked up again when the
// language changes.
TEST_F(HudStrip, TickerShowsTheJobInJobTimeAndFollowsTheLanguage) {
    Clock(10, 30);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::JobTime);
    const std::string day = " (Day " + std::to_string(WorldTime::day) + ")";
    EXPECT_EQ(ticker->Text(), "10:30 - Work Period" + day)
        << "no job: nothing between the dash and the period";
    ticker->JobNameKey("Text.Test.Lists.JobLaundry");
    level.Frames(1);
    EXPECT_EQ(ticker->Text(), "10:30 - Laundry Work Period" + day);

    Localization::language("French");
    ASSERT_EQ(Localization::language(), "French");
    level.Frames(1);
    // The job's key has no French text: it falls back to English.
    EXPECT_EQ(ticker->Text(), "10:30 - Laundry Travail (Jour " + std::to_string(WorldTime::day) + ")");
    ticker->JobNameKey("");
    level.Frames(1);
    EXPECT_EQ(ticker->Text(), "10:30 - Travail (Jour " + std::to_string(WorldTime::day) + ")");

    // At 13:30 the period is no longer job time, so the job set on the next line must stay out of
    // the text although its key is known.
    Clock(13, 30);
    ticker->JobNameKey("Text.Test.Lists.JobLaundry");
    level.Frames(1);
    EXPECT_EQ(ticker->Text(), "13:30 - Déjeuner (Jour " + std::to_string(WorldTime::day) + ")")
        << "the job shows in job time only";
}

TEST_F(HudStrip, LockdownCountdownRunsRedUntilTheNextRoutineEnded) {
    Clock(14, 30);
    RoutineManager::LockdownStarted();
    level.Frames(2);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::Lockdown);
    EXPECT_TRUE(ticker->IsLockdown()) << "the RoutineEnded raised before Lockdown does not end it";
    // Read after the same frames that drew the ticker, with no frame in between, so both show the
    // same remaining time.
    const std::string red = " - [ff0000]" + WorldTime::GetLockdownTimerAsString();
    const std::string& text = ticker->Text();
    // The sizes are unsigned: with a shorter text the subtraction below would wrap round and
    // substr would throw, so the test stops here first.
    ASSERT_GE(text.size(), red.size());
    EXPECT_EQ(text.substr(text.size() - red.size()), red);
    EXPECT_NE(text.find("Lockdown"), std::string::npos) << text;
    // A picture of the strip in a lockdown, for a look, when asked for.
    if (const char* keep = std::getenv("CELLBREAK_SCREENSHOTS")) {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        level.Frames(8 * kSecond);  // past the level's fade-in
        EXPECT_TRUE(engine::RenderModule::Get()->SaveScreenshot(
            (std::filesystem::path(keep) / "hud_lockdown.png").string()));
    }

    AIWorldEventMan::TriggerRoutineEnded();
    level.Frames(1);
    EXPECT_FALSE(ticker->IsLockdown());
    EXPECT_EQ(ticker->Text().find("[ff0000]"), std::string::npos) << ticker->Text();
}

// The second save comes at 2 s. After 45 more frames, at 2.9 s, the icon is still there; after
// another 10, at 3.1 s, it is gone. Had the second save restarted the time, it would have stayed
// until 5 s.
TEST_F(HudStrip, ASaveHidesTheWarningForThreeRealSecondsThenItReturns) {
    engine::GameObject* warning = indicators->m_IllegalActivityIndicator.Get();
    engine::GameObject* save = indicators->m_SaveIndicator.Get();
    ASSERT_TRUE(warning && save);
    EXPECT_FALSE(save->ActiveSelf());
    SaveGame::Instance()->SetSaveEnabled(false);  // no autosave of its own
    Clock(14, 30);
    RoutineManager::LockdownStarted();
    level.Frames(3);
    // The warning can only come back later if the activity is still going on, so this is checked
    // before the save is raised.
    ASSERT_TRUE(IllegalActivityMonitor::Find() &&
                IllegalActivityMonitor::Find()->HasPerformedIllegalActivity())
        << "a lockdown should be an illegal activity";
    EXPECT_TRUE(warning->ActiveSelf());

    SaveGame::m_SaveGameEvent.Raise(RoutineManager::RoutineSubTypes::AfternoonFreeTime);
    // Checked without a frame in between: the icons switch while the event is being raised.
    EXPECT_TRUE(save->ActiveSelf());
    EXPECT_FALSE(warning->ActiveSelf());
    level.Frames(2 * kSecond);
    SaveGame::m_SaveGameEvent.Raise(RoutineManager::RoutineSubTypes::AfternoonFreeTime);
    level.Frames(kSecond - 5);
    EXPECT_TRUE(save->ActiveSelf()) << "a second save does not restart the icon";
    EXPECT_FALSE(warning->ActiveSelf());
    level.Frames(10);
    EXPECT_FALSE(save->ActiveSelf()) << "the icon goes after 3 s";
    EXPECT_TRUE(warning->ActiveSelf()) << "the activity goes on, so the warning returns";
}

// Follows one finding from the monitor to the panel: its title and remedy keys become the two
// texts, and its position and size set up a camera. That camera draws into the panel's texture,
// which the picture then shows.
TEST_F(HudStrip, TheWarningsPressOpensTheExplanationWithItsPreviewOnTheSpot) {
    SaveGame::Instance()->SetSaveEnabled(false);
    Clock(14, 30);
    RoutineManager::LockdownStarted();
    level.Frames(3);
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    ASSERT_TRUE(monitor && monitor->IllegalActivityInfo());
    // Taken as a copy, so the later checks use what was found at the time of the press even if the
    // monitor updates in the frame that follows.
    const IllegalActivityMonitor::ActivityInfo finding = *monitor->IllegalActivityInfo();
    UIIllegalActivityInfo* panel = indicators->m_IllegalActivityInfoPanel.Get();
    ASSERT_TRUE(panel) << "the HUD found the panel under the UI root";

    indicators->OnIllegalActivityInteract();
    level.Frames(1);
    EXPECT_EQ(UIPanelManager::Instance()->GetTopPanel(), panel);
    EXPECT_EQ(panel->m_TitleLabel->GetText(), Localization::Get(finding.m_TitleString));
    EXPECT_EQ(panel->m_ResolutionLabel->GetText(), Localization::Get(finding.m_RemedyString));
    const engine::Camera* camera = panel->m_PIPCamera.Get();
    ASSERT_TRUE(camera && panel->m_RenderTexture);
    EXPECT_EQ(camera->GetGameObject()->GetName(), UIIllegalActivityInfo::kCameraName);
    EXPECT_EQ(camera->GetTargetTexture(), panel->m_RenderTexture);
    EXPECT_EQ(panel->m_RenderTexture->Width(), 256);
    const engine::Vector3 at = camera->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(at.x, finding.m_Position.x);
    EXPECT_FLOAT_EQ(at.y, finding.m_Position.y);
    // Only x and y come from the finding; the camera's depth is fixed.
    EXPECT_FLOAT_EQ(at.z, -25.0f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), finding.m_OrthoSize);
    EXPECT_EQ(panel->m_PictureInPictureUI->GetMainTexture(), panel->m_RenderTexture);

    panel->OnCancel();
    level.Frames(1);
    EXPECT_NE(UIPanelManager::Instance()->GetTopPanel(), panel) << "cancel closes it";
}

// The ring count runs through the whole test. At about 2.5 s it is 0 and at about 3.5 s it is 1;
// four seconds later that ring is over, and the label's colour goes back from yellow to white
// along with the bell.
TEST_F(HudStrip, BellRingsAfterLoadingAndAtChangesButNotDeepInLightsOut) {
    engine::UILabel* tickerLabel = bell->tickerLabel.Get();
    ASSERT_TRUE(tickerLabel && bell->BellAnimator && bell->BellRenderer);
    Clock(13, 10);
    level.Frames(static_cast<int>(2.5 * kSecond));
    EXPECT_EQ(BellRings(), 0) << "the first 3 s after loading ring silently";
    level.Frames(kSecond);
    EXPECT_EQ(BellRings(), 1) << "about 3 s after loading the bell rings for the period";
    EXPECT_TRUE(bell->BellRenderer->IsEnabled());
    EXPECT_EQ(tickerLabel->GetColor(), engine::Color::yellow());
    level.Frames(4 * kSecond);
    EXPECT_FALSE(bell->BellRenderer->IsEnabled()) << "a ring lasts 3 s";
    EXPECT_EQ(tickerLabel->GetColor(), engine::Color::white());

    Clock(23, 30);
    level.Frames(kSecond);
    EXPECT_EQ(BellRings(), 1) << "no ring past lights out's first hour";

    // Without a reset the morning roll call after a roll call is no change of kind.
    Clock(8, 30);
    level.Frames(4 * kSecond);
    ASSERT_EQ(BellRings(), 2);
    // The player counts as present, so the roll call's end brings no lockdown (and no ring).
    ASSERT_TRUE(Player::GetInstance());
    Player::GetInstance()->wentToRollCall = true;
    Clock(7, 55);
    // Two clock settings step over 8:00, so the routine sees one period end and the next begin.
    // The count stays at 2.
    Clock(8, 1);
    level.Frames(kSecond);
    EXPECT_EQ(BellRings(), 2);
    // The same two clock settings follow as before, so the reset is the only difference between no
    // ring and the third one.
    AIWorldEventMan::TriggerWorldReset();
    Clock(7, 55);
    Clock(8, 1);
    level.Frames(kSecond);
    EXPECT_EQ(BellRings(), 3) << "after a world reset the first period rings";
}

// Incomplete editor data: both set-up errors are logged, nothing throws, and the counter whose
// label exists goes on working.
TEST(HudStripSetUp, MissingLabelsAndTweensAreLoggedAndTheRestWorks) {
    test::QuietLog quiet;
    // The sink is made before the app, so it is there for the first frame's errors, and being a
    // local it is destroyed after the app.
    engine::MemoryLogSink log;
    test::TestApp app;
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* money = player->AddComponent<CharacterStats>();
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    auto* stats = hud->AddComponent<UIPlayerStats>();
    engine::GameObject* cash = engine::GameObject::Create("Cash", hud->GetTransform());
    // The money label is the only one set; the other labels and the tweens stay unset, which is
    // what brings out both errors.
    stats->m_label_money = cash->AddComponent<engine::UILabel>();
    app.Frames(2);
    money->money = 7;
    app.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Please make sure that all of the public variables are set in the editor."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error finding minion count tweens for.Hud"));
    EXPECT_EQ(stats->m_label_money->GetText(), "7");
    // A second value shows that the counter keeps updating after the errors and was not just
    // filled in once.
    money->money = 8;
    app.Frames(1);
    EXPECT_EQ(stats->m_label_money->GetText(), "8");
}

}  // namespace
