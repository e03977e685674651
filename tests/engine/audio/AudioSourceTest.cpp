// Audio sources on the null output: playback state, positions, pauses, volumes, voices and data fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestUtil.h"
#include "TestApp.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFormat.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioSource;

// Drives audio sources on the null output and checks the state they report, without looking at a
// single sample. The tests make sources with Source, start them, step the app with Frames and then
// read the source, the audio module or the captured log. A frame is worth 1/60 s, so 30 frames
// move a playing clip on by 0.5 s. The clips are handed to the sources as plain pointers. They are
// declared after the app, so they are destroyed before it.
class AudioSourceTest : public testing::Test {
protected:
    AudioSource* Source(const char* name, engine::AudioClip* clip, float volume = 1.0f, bool loop = false) {
        auto* go = engine::GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetVolume(volume);
        s->SetLoop(loop);
        return s;
    }
    engine::AudioModule& Audio() { return *engine::AudioModule::Get(); }

    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    std::unique_ptr<engine::AudioClip> m_Long = audiotest::Tone("Long", 5.0f);
    std::unique_ptr<engine::AudioClip> m_Short = audiotest::Tone("Short", 0.5f);
    std::unique_ptr<engine::AudioClip> m_Blip = audiotest::Tone("Blip", 0.25f);
};

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
    AudioSource* s = Source("Radio", m_Long.get(), 1.0f, true);
    s->Play();
    m_App.Frames(30);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    m_App.Frames(60);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-3f) << "a paused source keeps its place";
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    // Positions follow unscaled time, like the real device.
    engine::Time::SetTimeScale(0.0f);
    m_App.Frames(30);
    // The position is the 0.5 s held through the pause plus 30/60 s since UnPause. The 60 paused
    // frames add nothing, and neither does the time scale of 0 take anything away.
    EXPECT_NEAR(s->GetTime(), 1.0f, 1e-3f);
    s->UnPause();
    EXPECT_NEAR(s->GetTime(), 1.0f, 1e-3f) << "a second UnPause changes nothing";
}

TEST_F(AudioSourceTest, NullOutputReportsWhatWouldBeAudible) {
    EXPECT_STREQ(Audio().GetOutput().GetName(), "null");
    engine::AudioListener::SetVolume(0.5f);
    AudioSource* a = Source("A", m_Long.get(), 0.8f);
    AudioSource* b = Source("B", m_Long.get(), 0.6f);
    b->SetIgnoreListenerVolume(true);
    AudioSource* c = Source("C", m_Long.get());
    AudioSource* d = Source("D", m_Long.get(), 0.0f);
    for (AudioSource* s : {a, b, c, d}) s->Play();
    // C is paused and D has volume 0, so both stay in the list of playing sounds but drop out of
    // the audible one. That leaves A, B, A's one-shot and the music: four audible out of six
    // playing.
    c->Pause();
    a->PlayOneShot(m_Blip.get(), 0.5f);
    Audio().GetMusicStream(1).Play(m_Short.get(), 0.7f);
    // One frame is short enough that the 0.25 s one-shot, which lasts 15 frames, is still sounding
    // when the lists are read.
    m_App.Frames(1);

    auto heard = Audio().GetAudibleSounds();
    ASSERT_EQ(heard.size(), 4u);
    // Captures heard by reference, so the same lambda looks into the new list each time heard is
    // assigned again below. Music is found with a null source.
    auto volumeOf = [&](const std::string& clip, AudioSource* src) {
        for (const auto& p : heard) {
            if (p.clip == clip && p.source == src) return p.volume;
        }
        // No volume expected below is negative, so a missing sound fails the comparison instead of
        // passing for a silent one.
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(volumeOf("Long", a), 0.4f) << "volume x listener";
    EXPECT_FLOAT_EQ(volumeOf("Long", b), 0.6f) << "ignores the listener";
    // 0.8 for the source x 0.5 for the one-shot x 0.5 for the listener = 0.2.
    EXPECT_FLOAT_EQ(volumeOf("Blip", a), 0.2f) << "one-shot: volume x scale x listener";
    EXPECT_FLOAT_EQ(volumeOf("Short", nullptr), 0.7f) << "music ignores the listener";
    EXPECT_EQ(Audio().GetPlayingSounds().size(), 6u) << "paused and silent sounds still play";

    engine::AudioListener::SetVolume(2.0f);
    // The listener volume is capped at 1, so A is next heard at its own 0.8 and not at 1.6. No
    // frame runs before the list is read again.
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    heard = Audio().GetAudibleSounds();
    EXPECT_FLOAT_EQ(volumeOf("Long", a), 0.8f) << "a listener change applies at once";
    engine::AudioListener::SetVolume(0.0f);
    heard = Audio().GetAudibleSounds();
    ASSERT_EQ(heard.size(), 2u) << "a listener volume of 0 silences all but the music and B";
}

TEST_F(AudioSourceTest, ClipsEndOrWrapAndOneShotsCount) {
    AudioSource* once = Source("Once", m_Short.get());
    AudioSource* loop = Source("Loop", m_Short.get(), 1.0f, true);
    once->Play();
    loop->Play();
    // The clip lasts 30 frames. The checks at 29 and 31 frames stand on either side of the end, so
    // rounding on frame 30 itself cannot decide the result.
    m_App.Frames(29);
    EXPECT_TRUE(once->IsPlaying());
    m_App.Frames(2);
    EXPECT_FALSE(once->IsPlaying()) << "a clip of 0.5 s has ended after 31 frames";
    EXPECT_FLOAT_EQ(once->GetTime(), 0.0f);
    EXPECT_TRUE(loop->IsPlaying());
    m_App.Frames(9);  // 40 frames = 0.667 s
    // The looping clip has wrapped once: 0.667 s played less its length of 0.5 s leaves about
    // 0.167 s.
    EXPECT_NEAR(loop->GetTime(), 40.0f / 60.0f - 0.5f, 1e-3f);

    once->PlayOneShot(m_Blip.get());
    EXPECT_TRUE(once->IsPlaying()) << "a one-shot counts as playing";
    once->Pause();
    // Twice the one-shot's 15 frames pass while it is paused. It would have ended here if the
    // pause held back the source's main clip alone. The 16 frames after UnPause then do run it
    // out.
    m_App.Frames(30);
    once->UnPause();
    EXPECT_TRUE(once->IsPlaying()) << "a paused one-shot waits";
    m_App.Frames(16);
    EXPECT_FALSE(once->IsPlaying());
    loop->PlayOneShot(m_Blip.get());
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying()) << "Stop ends one-shots too";
    EXPECT_TRUE(Audio().GetPlayingSounds().empty());
}

TEST_F(AudioSourceTest, SetTimeSeeksOrSetsTheStart) {
    AudioSource* s = Source("Seek", m_Long.get());
    // No voice exists yet, so the time is kept as the starting point for Play. 15 frames later the
    // position is 1.25 + 0.25 = 1.5 s.
    s->SetTime(1.25f);
    EXPECT_NEAR(s->GetTime(), 1.25f, 1e-4f);
    s->Play();
    m_App.Frames(15);
    EXPECT_NEAR(s->GetTime(), 1.5f, 1e-3f) << "Play starts where the time was set";
    // A time past the end is pulled back to just inside the 5 s clip, so the source goes on
    // playing. A negative time becomes 0.
    s->SetTime(99.0f);
    EXPECT_LT(s->GetTime(), 5.0f);
    EXPECT_TRUE(s->IsPlaying());
    s->SetTime(-3.0f);
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
    s->Stop();
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, VoicesGoToTheMoreImportantSounds) {
    std::vector<AudioSource*> busy;
    // Takes up every voice open to sources, all at the default priority, so that each further Play
    // has to compete for one.
    for (int i = 0; i < engine::AudioMixer::kMaxVoices; ++i) {
        busy.push_back(Source("Busy", m_Long.get(), 1.0f, true));
        busy.back()->Play();
    }
    AudioSource* minor = Source("Minor", m_Long.get());
    // A lower number is more important: 200 loses against the default and is refused a voice,
    // while 10 below takes one from a source that is already playing.
    minor->SetPriority(200);
    minor->Play();
    EXPECT_FALSE(minor->IsPlaying()) << "a less important sound gives way";
    AudioSource* major = Source("Major", m_Long.get());
    major->SetPriority(10);
    major->Play();
    EXPECT_TRUE(major->IsPlaying());
    EXPECT_FALSE(busy.front()->IsPlaying()) << "the oldest of the least important gave its voice";
    EXPECT_TRUE(busy[1]->IsPlaying());
    // Music has voices of its own.
    Audio().GetMusicStream(0).Play(m_Long.get());
    // The music starts although the sources hold all their voices, and busy[1], now the oldest of
    // them, does not have to give way.
    EXPECT_TRUE(Audio().GetMusicStream(0).IsPlaying());
    EXPECT_TRUE(busy[1]->IsPlaying());
}

TEST_F(AudioSourceTest, FieldsFromDataAndPlayOnAwake) {
    engine::ObjectTree tree;
    std::string error;
    ASSERT_TRUE(engine::ObjectFormat::LoadString(R"(<Template>
  <Object name="Siren">
    <AudioSource m_Clip="Sounds/Bell" m_Volume="0.5" m_Loop="true" m_Priority="3" m_IgnoreListenerVolume="true" />
  </Object>
</Template>)",
                                                 "siren", tree, &error))
        << error;
    // The template takes over the tree by move, so tree must not be used as the loaded object
    // after this.
    engine::Template siren(std::move(tree));
    auto* go = engine::Instantiate(&siren);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s->GetClip(), nullptr);
    EXPECT_TRUE(s->IsPlaying()) << "plays on awake";
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.5f);
    EXPECT_TRUE(s->GetLoop());
    EXPECT_EQ(s->GetPriority(), 3);
    // Moves the position off 0, so that the 0 read after the object is activated again shows a
    // fresh start and not a clip that had yet to move.
    m_App.Frames(10);
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying()) << "deactivating stops";
    s->Play();
    // Play on an inactive object is refused with a warning. The sound that starts at
    // SetActive(true) comes from the enabling itself, not from this call being remembered.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "cannot play a disabled audio source"));
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f) << "enabling plays from the start";
    engine::DestroyImmediate(go);
    EXPECT_TRUE(Audio().GetPlayingSounds().empty());
}

TEST_F(AudioSourceTest, PausingEverySourceLeavesTheMusic) {
    Source("Drip", m_Long.get(), 1.0f, true)->Play();
    Source("Hum", m_Long.get(), 1.0f, true)->Play();
    auto* quiet = engine::GameObject::Create("Off");
    // This source has no clip and is not playing, so the loop below must pass over it. Pausing
    // just what IsPlaying reports also gives the exact list to resume later.
    quiet->AddComponent<AudioSource>();
    Audio().GetMusicStream(0).Play(m_Long.get());

    std::vector<AudioSource*> paused;
    for (AudioSource* s : engine::FindObjectsOfType<AudioSource>()) {
        if (s->IsPlaying()) {
            s->Pause();
            paused.push_back(s);
        }
    }
    EXPECT_EQ(paused.size(), 2u);
    m_App.Frames(60);
    EXPECT_NEAR(Audio().GetMusicStream(0).GetTime(), 1.0f, 1e-3f);
    auto heard = Audio().GetAudibleSounds();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].musicStream, 0);
    for (AudioSource* s : paused) s->UnPause();
    // The two resumed sources and the music make three, with no frame needed in between.
    EXPECT_EQ(Audio().GetAudibleSounds().size(), 3u);
}

}  // namespace
