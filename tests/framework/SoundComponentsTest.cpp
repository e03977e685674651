// Area music, custom music and jingles, and random ambient sounds, on the null audio output.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "framework/ChangeTunes.h"
#include "framework/PlayCustomMusic.h"
#include "framework/PlayRandomSounds.h"
#include "framework/SoundManager.h"

namespace sound_components_test {

using engine::AudioSource;
using engine::GameObject;

// Plays generated clips on the null audio output and follows volumes and playing states while the
// app runs in fixed time steps. AreaScene sets up a camera sound and an area with its own music,
// and its tests call the trigger handlers directly instead of moving a player. The CustomMusic
// tests start a SoundManager with title music and then enable an object that lowers or replaces
// it. The last test follows one random sound through several turns.
std::unique_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 30.0f) {
    const auto frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::Create(name, std::vector<int16_t>(frames, 1000), 1);
}

// Sets the source up but does not start it.
AudioSource* Looping(GameObject* go, engine::AudioClip* clip) {
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(true);
    return s;
}

// The yard sound on the main camera, the chapel's own music in a trigger area, and the player.
struct AreaScene {
    // The clips and the app are members, so they exist before this body uses them. The app is
    // declared first and is therefore destroyed after the clips.
    explicit AreaScene(double dt) : app(dt) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        yardSound = Looping(cam, yard.get());
        yardSound->Play();
        GameObject* area = GameObject::Create("Chapel");
        chapelSound = Looping(area, chapel.get());
        // Keeps the chapel silent until someone enters the area.
        chapelSound->SetPlayOnAwake(false);
        tunes = area->AddComponent<ChangeTunes>();
        tunes->TargetAudio = chapelSound;
        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        body = player->AddComponent<engine::BoxCollider2D>();
        GameObject* guard = GameObject::Create("Guard");
        // Has a collider like the player but not the tag, to show that the tag decides.
        stranger = guard->AddComponent<engine::BoxCollider2D>();
        // ChangeTunes picks up the camera's sound in this frame, so CurrentAudio is set by the
        // time a test begins.
        app.Frames(1);
    }
    // Runs frames for about that many seconds.
    void Run(double seconds) { app.Frames(static_cast<int>(std::lround(seconds / app.Dt()))); }

    test::TestApp app;
    std::unique_ptr<engine::AudioClip> yard = Clip("Yard");
    std::unique_ptr<engine::AudioClip> chapel = Clip("Chapel");
    AudioSource* yardSound = nullptr;
    AudioSource* chapelSound = nullptr;
    ChangeTunes* tunes = nullptr;
    engine::Collider2D* body = nullptr;
    engine::Collider2D* stranger = nullptr;
};

struct FrameRateCase {
    const char* name;
    double dt;
};
// Found by the test library, which then shows the case's name in messages instead of its raw
// bytes.
void PrintTo(const FrameRateCase& c, std::ostream* os) {
    *os << c.name;
}
class AreaFade : public testing::TestWithParam<FrameRateCase> {};

TEST_P(AreaFade, LastsOneSecondAtAnyFrameRate) {
    AreaScene s(GetParam().dt);
    EXPECT_EQ(s.tunes->CurrentAudio.Get(), s.yardSound) << "taken from the main camera";
    s.tunes->OnTriggerEnter2D(s.stranger);
    EXPECT_FALSE(s.tunes->isInside) << "only the player counts";
    s.tunes->OnTriggerEnter2D(s.body);
    EXPECT_TRUE(s.tunes->isInside);
    EXPECT_TRUE(s.chapelSound->IsPlaying());
    s.Run(0.5);
    // The tolerance is a little more than one step at the lowest rate, where a frame of 0.05 s
    // moves the volume by 0.05.
    EXPECT_NEAR(s.chapelSound->GetVolume(), 0.5f, 0.07f);
    EXPECT_NEAR(s.yardSound->GetVolume(), 0.5f, 0.07f);
    // Makes 1.1 s in all, a little past the end of the one-second fade.
    s.Run(0.6);
    EXPECT_FLOAT_EQ(s.chapelSound->GetVolume(), 1.0f);
    EXPECT_FALSE(s.yardSound->IsPlaying()) << "the faded-out sound stops";

    s.tunes->OnTriggerExit2D(s.body);
    EXPECT_FALSE(s.tunes->isInside);
    // The sound coming back is started at once, before a frame has run; the fade then just raises
    // its volume.
    EXPECT_TRUE(s.yardSound->IsPlaying());
    s.Run(1.1);
    EXPECT_FLOAT_EQ(s.yardSound->GetVolume(), 1.0f);
    EXPECT_FALSE(s.chapelSound->IsPlaying());
}

// The same second takes 200, 50 or 20 frames, so a fade that counted frames instead of time would
// fail.
INSTANTIATE_TEST_SUITE_P(FrameRates, AreaFade,
                         testing::Values(FrameRateCase{"fps200", 0.005}, FrameRateCase{"fps50", 0.02},
                                         FrameRateCase{"fps20", 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeTunes, LeavingDuringTheFadeInEndsItAndTheCameraSoundStays) {
    AreaScene s(1.0 / 60.0);
    s.tunes->OnTriggerEnter2D(s.body);
    // Entering twice, and leaving twice below, must act like doing it once.
    s.tunes->OnTriggerEnter2D(s.body);
    s.Run(0.5);
    s.tunes->OnTriggerExit2D(s.body);
    s.tunes->OnTriggerExit2D(s.body);
    // The first fade would have ended half a second into this stretch and stopped the yard sound.
    // Running on for 1.5 s goes past that moment and past the end of the second fade.
    s.Run(1.5);
    EXPECT_TRUE(s.yardSound->IsPlaying()) << "the first fade's end must not stop the camera's sound";
    EXPECT_FLOAT_EQ(s.yardSound->GetVolume(), 1.0f);
    EXPECT_FALSE(s.chapelSound->IsPlaying());
}

TEST(ChangeTunes, FadesGoOnWhileTheGameIsPaused) {
    AreaScene s(0.05);
    // Scaled time stands still at 0, so the fade can finish only on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    s.tunes->OnTriggerEnter2D(s.body);
    s.Run(1.1);
    EXPECT_FLOAT_EQ(s.chapelSound->GetVolume(), 1.0f);
    // The scale is shared by the whole program, so it is put back for later tests.
    engine::Time::SetTimeScale(1.0f);
}

class CustomMusic : public testing::Test {
protected:
    void SetUp() override {
        sound = GameObject::Create("Persist")->AddComponent<SoundManager>();
        sound->StartupClip = title.get();
        // Three seconds, enough for the title's two-second fade-in to end. The tests then start
        // from steady music at full volume.
        app.Frames(30);
    }
    test::TestApp app{0.1};
    std::unique_ptr<engine::AudioClip> title = Clip("Title");
    std::unique_ptr<engine::AudioClip> jingle = Clip("Jingle", 2.0f);
    SoundManager* sound = nullptr;
};

TEST_F(CustomMusic, AJingleLowersTheMusicWhileItsObjectIsEnabled) {
    ASSERT_EQ(sound->GetCurrentMusic(), title.get());
    GameObject* results = GameObject::Create("Results");
    auto* speaker = results->AddComponent<AudioSource>();
    // Lets the jingle be heard at its full volume of 1, whatever the listener's volume is.
    speaker->SetIgnoreListenerVolume(true);
    auto* custom = results->AddComponent<PlayCustomMusic>();
    custom->m_Music = jingle.get();
    custom->m_fFadeMusicPercentage = 0.25f;
    // The component was added to an active object before its fields were set. Switching off and on
    // enables it again, now with the music and the percentage in place.
    results->SetActive(false);
    results->SetActive(true);
    EXPECT_FLOAT_EQ(custom->m_fPreviousMusicVolume, 1.0f);
    // The previous volume of 1 times 0.25. The volume before the change is kept in
    // m_fPreviousMusicVolume, to be given back later.
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->CurrentAudio()->GetVolume(), 0.25f);
    EXPECT_TRUE(speaker->IsPlaying());
    bool jingleHeard = false;
    for (const engine::PlayingSound& p : engine::AudioModule::Get()->GetAudibleSounds())
        jingleHeard |= p.clip == "Jingle" && p.oneShot && std::fabs(p.volume - 1.0f) < 1e-6f;
    EXPECT_TRUE(jingleHeard);
    results->SetActive(false);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f) << "given back when the object is disabled";
    EXPECT_FLOAT_EQ(sound->CurrentAudio()->GetVolume(), 1.0f);
}

TEST_F(CustomMusic, APercentageOfZeroCrossFadesToTheMusic) {
    GameObject* area = GameObject::Create("Escape");
    // Inactive while it is filled in, so that it is first enabled with its music set.
    area->SetActive(false);
    auto* custom = area->AddComponent<PlayCustomMusic>();
    custom->m_Music = jingle.get();
    // The percentage is left at its default. In this mode the clip becomes the manager's pending
    // music instead of a one-shot over the old music.
    area->SetActive(true);
    EXPECT_EQ(SoundManager::GetPendingMusic(), jingle.get());
    // Three seconds, longer than the two-second cross-fade.
    app.Frames(30);
    EXPECT_EQ(sound->GetCurrentMusic(), jingle.get());
}

TEST(PlayRandomSounds, ALongClipSkipsTheTurnsThatFindItPlaying) {
    test::TestApp app(0.1);
    auto ambience = Clip("Drip", 2.5f);
    GameObject* go = GameObject::Create("Pipes");
    auto* source = go->AddComponent<AudioSource>();
    auto* random = go->AddComponent<PlayRandomSounds>();
    // Equal limits take the chance out of the waiting time: turns come at about 1, 2, 3 and 4 s.
    // The clip started at 1 s lasts until 3.5 s, so the turns at 2 and 3 s find it playing and the
    // one at 4 s does not.
    random->minWait = 1.0f;
    random->maxWait = 1.0f;
    random->AudioList = {ambience.get()};
    app.Frames(13);  // the first turn played it a second after the start
    ASSERT_TRUE(source->IsPlaying());
    const float early = source->GetTime();
    app.Frames(20);  // the next two turns found it playing
    EXPECT_NEAR(source->GetTime(), early + 2.0f, 1e-3f) << "not restarted";
    app.Frames(12);  // it ended half a second before the fourth turn played it again
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->GetTime(), 1.0f) << "a new play";

    // Nothing to play and no source: turns pass quietly.
    auto* empty = GameObject::Create("Quiet")->AddComponent<PlayRandomSounds>();
    empty->minWait = 0.2f;
    empty->maxWait = 0.4f;
    // A second with waits of at most 0.4 s, so at least one turn passes with an empty list.
    app.Frames(10);
}

}  // namespace sound_components_test
