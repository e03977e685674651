// Music hand-offs between routine periods, the state machine's edge cases and the effects pause,
// on the null audio output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SoundManager.h"
#include "regime/RoutineManager.h"

namespace sound_manager_test {

using engine::GameObject;
using State = SoundManager::MusicState;
using Routines = RoutineManager::Routines;

// Steps a SoundManager through its states at ten frames a second and reads both music streams as
// short texts, so that a whole cross-fade can be compared frame by frame. Music is asked for in
// two ways: directly with SetPendingMusic, or by EnterPeriod, which acts as the routine manager
// and needs MakeLevel to have run. A request is taken up by later frames, so tests run frames or
// call Settle before they look. The last tests cover pausing effects and the volume limits.
std::unique_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 30.0f) {
    const auto frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::Create(name, std::vector<int16_t>(frames, 1000), 1);
}

// What a music stream plays: "Clip@volume", or "-" when idle.
std::string Heard(const engine::MusicStream* s) {
    // A null stream reads the same as a silent one.
    if (!s || !s->IsPlaying()) return "-";
    char buf[64];
    // Two decimals hide the small rounding errors that build up when a volume is raised in steps.
    std::snprintf(buf, sizeof buf, "%s@%.2f", s->GetClip()->GetName().c_str(), s->GetVolume());
    return buf;
}

// Ten frames a second; the sound manager on a persistent object, the level's AI managers apart.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject* persist = GameObject::Create("Persist");
        sound = persist->AddComponent<SoundManager>();
        // Set before the first frame, which is when the manager takes it up as the first music.
        sound->StartupClip = title.get();
    }

    engine::MusicStream* Stream(int i) { return &engine::AudioModule::Get()->GetMusicStream(i); }
    // Both streams, "current | next".
    std::string Music() { return Heard(sound->CurrentAudio()) + " | " + Heard(sound->NextAudio()); }

    // The managers must exist for a frame before a period is entered, or RoutineEnded would reach
    // no sound manager.
    void MakeLevel() {
        level = GameObject::Create("AIManagers");
        level->AddComponent<AIWorldEventMan>();
        level->AddComponent<RoutineManager>();
        app.Frames(1);  // the sound manager links to the level
    }
    // Makes a period of that kind with that music active and raises RoutineEnded, as the routine
    // manager does when the clock enters a new period.
    void EnterPeriod(Routines type, engine::AudioClip* music, float volume, float fadeIn, float fadeOut) {
        auto p = std::make_shared<RoutineManager::RoutinePeriod>();
        p->RoutineType = type;
        p->RoutineMusic = music;
        p->MusicVolume = volume;
        p->FadeInTime = fadeIn;
        p->FadeOutTime = fadeOut;
        // The event comes before the new period is set, so a handler that read the active routine
        // at once would still see the old one. The manager therefore waits for its next frame to
        // read it.
        AIWorldEventMan::TriggerRoutineEnded();
        RoutineManager::c_ActiveRoutine = p;
    }
    // Runs frames until the music plays steadily (at least two, at most 10 s).
    void Settle() {
        // Just after a request the state can still be Playing from the old music. Without these
        // frames the loop could stop before anything had begun.
        app.Frames(2);
        for (int i = 0;
             i < 100 && !(sound->GetMusicState() == State::Playing && !SoundManager::GetPendingMusic()); ++i)
            app.Frames(1);
    }

    test::TestApp app{0.1};
    std::unique_ptr<engine::AudioClip> title = Clip("Title");
    std::unique_ptr<engine::AudioClip> rollCall = Clip("RollCall");
    std::unique_ptr<engine::AudioClip> meal = Clip("MealTime");
    std::unique_ptr<engine::AudioClip> jingle = Clip("Jingle");
    SoundManager* sound = nullptr;
    GameObject* level = nullptr;
};

// A fade starts on the idle stream, and the two streams change roles when it is done. The title
// therefore ends up on stream 1.
TEST_F(SoundManagerTest, TitleMusicFadesInAtStartOnTheFirstStream) {
    app.Frames(1);
    EXPECT_EQ(sound->GetMusicState(), State::CrossFading) << "the fade begins in the frame after";
    EXPECT_EQ(Music(), "- | -");
    app.Frames(1);
    // A frame of 0.1 s is a twentieth of 2 s, so the volume rises by 0.05 a frame. The 19 frames
    // that follow bring it to 1.
    EXPECT_EQ(Music(), "- | Title@0.05") << "default fade-in: 2 s to volume 1";
    app.Frames(19);
    EXPECT_EQ(Music(), "Title@1.00 | -") << "the streams changed roles";
    EXPECT_EQ(sound->CurrentAudio(), Stream(1));
    EXPECT_EQ(sound->GetMusicState(), State::Playing);
    EXPECT_EQ(sound->GetCurrentMusic(), title.get());
    EXPECT_EQ(SoundManager::GetPendingMusic(), nullptr);
}

TEST_F(SoundManagerTest, RoutineHandOffCrossFadesOnTheFramesAfterRoutineEnded) {
    Settle();
    MakeLevel();
    EnterPeriod(Routines::RollCall, rollCall.get(), 0.8f, 1.0f, 0.5f);
    EXPECT_EQ(Music(), "Title@1.00 | -") << "the handler only marks the change";
    app.Frames(1);
    EXPECT_EQ(SoundManager::GetPendingMusic(), rollCall.get()) << "taken from the new period";
    EXPECT_EQ(sound->GetMusicState(), State::CrossFading);
    std::vector<std::string> frames;
    for (int i = 0; i < 11; ++i) {
        app.Frames(1);
        frames.push_back(Music());
    }
    // Fading out, the title loses 0.1 / 0.5 = 0.2 a frame and stops on the fifth. Fading in, the
    // new music gains 0.8 * 0.1 = 0.08 and is full on the tenth, when the streams change roles.
    // The eleventh shows that it stays there.
    const std::vector<std::string> expect = {
        "Title@0.80 | RollCall@0.08", "Title@0.60 | RollCall@0.16", "Title@0.40 | RollCall@0.24",
        "Title@0.20 | RollCall@0.32", "- | RollCall@0.40",          "- | RollCall@0.48",
        "- | RollCall@0.56",          "- | RollCall@0.64",          "- | RollCall@0.72",
        "RollCall@0.80 | -",          "RollCall@0.80 | -"};
    EXPECT_EQ(frames, expect) << "0.5 s fade-out, 1 s fade-in to the period's volume";
    EXPECT_EQ(sound->GetCurrentMusic(), rollCall.get());

    // The next period: the volume comes from the period, times the user's music volume.
    sound->SetMusicVolume(0.5f, false);
    EnterPeriod(Routines::MealTime, meal.get(), 1.0f, 0.0f, 0.0f);
    app.Frames(1);
    // The period's 0.8 times the user's 0.5. The meal below has a period volume of 1 and so plays
    // at 0.5.
    EXPECT_EQ(Music(), "RollCall@0.40 | -");
    app.Frames(1);
    EXPECT_EQ(Music(), "MealTime@0.50 | -") << "fades of 0 s cut and start at once";
    EXPECT_EQ(sound->GetCurrentMusic(), meal.get());
}

TEST_F(SoundManagerTest, APeriodWithTheMusicAlreadyPlayingChangesNothing) {
    Settle();
    MakeLevel();
    EnterPeriod(Routines::FreeTime, title.get(), 1.0f, 1.0f, 1.0f);
    // The first frame takes the music from the period; the second finds it already playing and
    // drops the request without a fade.
    app.Frames(1);
    app.Frames(1);
    EXPECT_EQ(SoundManager::GetPendingMusic(), nullptr) << "the request was cleared";
    EXPECT_EQ(sound->GetMusicState(), State::Playing);
    EXPECT_EQ(Music(), "Title@1.00 | -");
}

TEST_F(SoundManagerTest, TheNewestRequestDuringACrossFadeFollowsIt) {
    Settle();
    SoundManager::SetPendingMusic(rollCall.get());
    // Half a second in, with the default fade-in of 2 s far from done.
    app.Frames(5);
    ASSERT_EQ(sound->GetMusicState(), State::CrossFading);
    SoundManager::SetPendingMusic(jingle.get());
    // Waits for two fades in a row, since the loop goes on as long as a request is pending.
    Settle();
    EXPECT_EQ(sound->GetCurrentMusic(), jingle.get()) << "the request made during the fade is not lost";
    EXPECT_EQ(Music(), "Jingle@1.00 | -");
}

TEST_F(SoundManagerTest, MusicOffAndOnBringsTheLastMusicBackAtOnce) {
    Settle();
    sound->SetMusic(false);
    // The change takes effect inside the call; no frame has run yet.
    EXPECT_EQ(sound->GetMusicState(), State::Disabled);
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_EQ(Music(), "- | -");
    EXPECT_EQ(SoundManager::GetPendingMusic(), title.get()) << "kept to come back";
    app.Frames(10);
    EXPECT_EQ(Music(), "- | -");
    sound->SetMusic(true);
    // A normal fade-in would need twenty frames to reach full volume, so three frames can do it
    // only without one.
    app.Frames(3);
    EXPECT_EQ(Music(), "Title@1.00 | -") << "no fade-in after switching back on";

    // Switching off during a cross-fade silences the music coming in too.
    SoundManager::SetPendingMusic(meal.get());
    // Long enough that four frames, 0.4 s, end in the middle of the fade.
    sound->SetFadeIntTime(2.0f);
    app.Frames(4);
    ASSERT_EQ(sound->GetMusicState(), State::CrossFading);
    sound->SetMusic(false);
    app.Frames(2);
    EXPECT_EQ(Music(), "- | -");
    // Asks the audio module as well, so a sound left running outside the two streams would be
    // noticed.
    EXPECT_TRUE(engine::AudioModule::Get()->GetAudibleSounds().empty());
    sound->SetMusic(true);
    Settle();
    // The music that was coming in is the one that returns, not the title it was replacing.
    EXPECT_EQ(sound->GetCurrentMusic(), meal.get());
}

TEST_F(SoundManagerTest, FadesRunOnUnscaledTimeWhileTheGameIsPaused) {
    Settle();
    engine::Time::SetTimeScale(0.0f);
    SoundManager::SetPendingMusic(meal.get());
    // One frame to begin and eleven steps of 0.05 make 0.55. The steps go on although the time
    // scale is 0.
    app.Frames(12);
    EXPECT_EQ(Music(), "- | MealTime@0.55");
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundManagerTest, TitleMusicReturnsWhenALevelEndsInTheTitleScene) {
    Settle();
    MakeLevel();
    EnterPeriod(Routines::RollCall, rollCall.get(), 1.0f, 0.0f, 0.0f);
    Settle();
    ASSERT_EQ(sound->GetCurrentMusic(), rollCall.get());
    engine::Application& a = app.App();
    // The title scene has to be active before the level is destroyed, because the manager brings
    // the title back when it finds its level gone in that scene.
    a.SetActiveScene(a.CreateScene("TitleScene"));
    // Destroyed here and now, so that the next frame already sees it missing. The pointer is not
    // used again until MakeLevel sets it anew.
    engine::DestroyImmediate(level);
    app.Frames(1);
    EXPECT_EQ(SoundManager::GetPendingMusic(), title.get());
    Settle();
    EXPECT_EQ(sound->GetCurrentMusic(), title.get());

    // A new level links again: its bus emptied the old subscription.
    MakeLevel();
    EnterPeriod(Routines::MealTime, meal.get(), 1.0f, 0.0f, 0.0f);
    Settle();
    EXPECT_EQ(sound->GetCurrentMusic(), meal.get());
}

TEST_F(SoundManagerTest, ASecondSoundManagerRemovesItself) {
    // Gives the first manager a frame to become the instance before the second one appears.
    app.Frames(1);
    GameObject* second = GameObject::Create("Persist 2");
    auto* other = second->AddComponent<SoundManager>();
    // Turns false once the object is destroyed, which a plain pointer could not show.
    engine::Ref<GameObject> gone(second);
    app.Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(SoundManager::Instance(), sound);
    // Compares the addresses only; the second component went with its object and must not be used.
    EXPECT_NE(other, sound);
}

// Effects pause with the game; the music plays on; resuming goes on where the effect stopped.
TEST_F(SoundManagerTest, PauseKeepsTheEffectsPositionAndLeavesTheMusicPlaying) {
    Settle();
    GameObject* tap = GameObject::Create("Tap");
    auto* drip = tap->AddComponent<engine::AudioSource>();
    drip->SetClip(rollCall.get());
    drip->SetLoop(true);
    drip->Play();
    // Never started, so pausing must leave it alone instead of marking it paused.
    auto* idle = GameObject::Create("Idle")->AddComponent<engine::AudioSource>();
    idle->SetClip(meal.get());
    auto* off = GameObject::Create("Off")->AddComponent<engine::AudioSource>();
    off->SetClip(meal.get());
    off->Play();
    // Started and then disabled, so Pause and Unpause also meet a source that is switched off.
    off->SetEnabled(false);
    app.Frames(30);
    const float at = drip->GetTime();
    const float musicAt = sound->CurrentAudio()->GetTime();
    ASSERT_GT(at, 2.9f);

    sound->Pause();
    // A second pause must not lose track of the sources the first one stopped, or Unpause would
    // leave them silent.
    sound->Pause();
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_TRUE(drip->IsPaused());
    EXPECT_FALSE(idle->IsPaused());
    app.Frames(20);
    EXPECT_FLOAT_EQ(drip->GetTime(), at) << "the effect stands still";
    // Twenty frames are two seconds, in which the music moves on by 2.0 while the effect stays
    // where it was.
    EXPECT_NEAR(sound->CurrentAudio()->GetTime(), musicAt + 2.0f, 1e-3f) << "the music is never paused";

    sound->Unpause();
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_TRUE(drip->IsPlaying());
    EXPECT_FLOAT_EQ(drip->GetTime(), at) << "resumed where it stopped, not restarted";
    app.Frames(10);
    EXPECT_NEAR(drip->GetTime(), at + 1.0f, 1e-3f);
    // Without a pause before it, this must not disturb an effect that is playing.
    sound->Unpause();
    EXPECT_TRUE(drip->IsPlaying());

    // A source destroyed while paused is skipped.
    sound->Pause();
    // Takes the paused source away with its object, between the pause that stopped it and the call
    // that would resume it.
    engine::DestroyImmediate(tap);
    sound->Unpause();
    EXPECT_FALSE(sound->IsPaused());
}

TEST_F(SoundManagerTest, SoundVolumeScalesEffectsButNeverTheMusic) {
    Settle();
    auto* fx = GameObject::Create("Fx")->AddComponent<engine::AudioSource>();
    fx->SetClip(rollCall.get());
    fx->Play();
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.5f) << "until the profile is read";
    // The setters return the value they really used: -2 is raised to 0 here, and 3 and 1.5 are
    // lowered to 1 further down.
    EXPECT_FLOAT_EQ(sound->SetSoundVolume(-2.0f), 0.0f);
    app.Frames(1);
    int audible = 0;
    for (const engine::PlayingSound& p : engine::AudioModule::Get()->GetAudibleSounds()) {
        ++audible;
        EXPECT_EQ(p.clip, "Title") << "only the music is heard";
        // Full volume although the listener is at 0, so the music does not go through the
        // listener's volume.
        EXPECT_FLOAT_EQ(p.volume, 1.0f);
    }
    // Without the count, the loop would also pass if nothing were heard at all.
    EXPECT_EQ(audible, 1);
    EXPECT_FLOAT_EQ(sound->SetSoundVolume(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->SetMusicVolume(1.5f, false), 1.0f);
    sound->SetFadeOutTime(-1.0f);
    sound->SetFadeIntTime(-1.0f);
    SoundManager::SetPendingMusic(meal.get());
    app.Frames(3);
    EXPECT_EQ(Music(), "MealTime@1.00 | -") << "negative fade times act as 0";
    // Stops the music inside the call, with no fade and no frame in between.
    sound->StopMusic();
    EXPECT_EQ(Music(), "- | -");
}

}  // namespace sound_manager_test
