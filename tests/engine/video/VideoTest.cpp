// Video: the Ogg decoder against our encoder, broken files, and the player on the fake backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "TestApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/OgvWriter.h"
#include "engine/video/TheoraBackend.h"
#include "engine/video/VideoPlayer.h"

namespace {

using engine::VideoPlayer;

// Frame i: left half a colour that steps with i, right half white.
uint32_t Expected(int i, int x, int w) {
    if (x >= w / 2) return 0xFFFFFFFFu;
    // Red rises and green falls with the frame index, so frame 2 is red 40, green 160, blue 60.
    const uint32_t v = static_cast<uint32_t>(20 * i);
    return 0xFF000000u | (v << 16) | ((200 - v) << 8) | 60u;
}

// Encodes a 64 x 36 clip in memory, so the decoder tests need no asset files. Zero sound seconds
// leave o.sound empty, which gives a clip without sound. An encoding failure is reported here by
// EXPECT, and the caller still receives whatever is in out.
std::vector<uint8_t> SmallClip(int frames = 12, float soundSeconds = 0.4f, int channels = 2) {
    engine::OgvOptions o;
    o.width = 64;
    o.height = 36;
    o.frameCount = frames;
    o.channels = channels;
    const auto n = static_cast<size_t>(soundSeconds * o.sampleRate);
    // Samples are interleaved: one value per channel for each instant. The second channel's sine
    // advances twice as fast, so the two channels differ.
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            o.sound.push_back(static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05 * (c + 1))));
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(engine::EncodeOgv(
        o,
        [&](int i, uint32_t* argb) {
            // Pixels are row-major with no padding, so (x, y) lies at y * 64 + x.
            for (int y = 0; y < o.height; ++y)
                for (int x = 0; x < o.width; ++x) argb[y * o.width + x] = Expected(i, x, o.width);
        },
        out, error))
        << error;
    return out;
}

// Returns the largest difference in blue, green or red; the shifts stop before 24, so alpha is not
// compared. For 0xFF102030 and 0xFF14202A the differences are 6, 0 and 4, and the result is 6. The
// video codec is lossy, so callers compare this against a tolerance instead of testing for
// equality.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    return d;
}

TEST(TheoraBackendTest, DecodesEveryFrameAndTheWholeSound) {
    const std::vector<uint8_t> bytes = SmallClip();
    std::string error;
    auto stream = engine::TheoraBackend::OpenBytes(bytes, "Small", error);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->Format().width, 64);
    EXPECT_EQ(stream->Format().height, 36);
    EXPECT_DOUBLE_EQ(stream->Format().frameRate, 30.0);
    EXPECT_EQ(stream->Format().frameCount, 12);
    auto sound = stream->TakeSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetChannels(), 2);
    EXPECT_NEAR(sound->GetLength(), 0.4f, 0.02f);

    // One buffer serves each full-size frame; the last argument of Convert matches its row length
    // of 64 pixels.
    std::vector<uint32_t> px(64 * 36);
    for (int pass = 0; pass < 2; ++pass) {  // again after a rewind
        for (int i = 0; i < 12; ++i) {
            // Advance moves to the next frame and Convert then writes that frame out, so this
            // order matters.
            ASSERT_TRUE(stream->Advance());
            stream->Convert(px.data(), 64, 36, 64);
            // Row 18 is the middle of the picture. Columns 10 and 50 lie on either side of the
            // colour edge at x = 32 and well away from it, where lossy coding could mix the two
            // halves.
            EXPECT_LE(Distance(px[18 * 64 + 10], Expected(i, 10, 64)), 24) << "frame " << i;
            EXPECT_LE(Distance(px[18 * 64 + 50], Expected(i, 50, 64)), 24) << "frame " << i;
            EXPECT_EQ(px[0] >> 24, 255u);
        }
        // After twelve frames there is nothing left to advance to. The rewind serves the second
        // pass, and after that pass it puts the stream back before frame 0 for the scaling check.
        EXPECT_FALSE(stream->Advance());
        stream->Rewind();
    }
    // Scaled into a smaller target by nearest sample.
    stream->Advance();
    std::vector<uint32_t> half(32 * 18);
    // At half size, column 5 samples source column 10 and column 25 samples column 50, and row 9
    // corresponds to row 18, so the expected colours are those of frame 0 at the full-size
    // positions.
    stream->Convert(half.data(), 32, 18, 32);
    EXPECT_LE(Distance(half[9 * 32 + 5], Expected(0, 10, 64)), 24);
    EXPECT_LE(Distance(half[9 * 32 + 25], Expected(0, 50, 64)), 24);
}

TEST(TheoraBackendTest, SilentAndMonoClips) {
    std::string error;
    auto silent = engine::TheoraBackend::OpenBytes(SmallClip(3, 0.0f), "Silent", error);
    ASSERT_TRUE(silent) << error;
    // A clip without sound is still a valid stream; the missing sound shows only as an empty
    // result here.
    EXPECT_FALSE(silent->TakeSound());
    auto mono = engine::TheoraBackend::OpenBytes(SmallClip(3, 0.2f, 1), "Mono", error);
    ASSERT_TRUE(mono) << error;
    auto sound = mono->TakeSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetChannels(), 1);
}

TEST(TheoraBackendTest, RefusesBrokenFiles) {
    const std::vector<uint8_t> good = SmallClip();
    auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    std::vector<uint8_t> flipped = good;
    // XOR with a non-zero value is certain to change the byte. Ogg pages carry a checksum, so
    // damage inside a page can be detected even when the structure still parses.
    flipped[good.size() / 2] ^= 0x5A;
    std::vector<uint8_t> soundOnly;
    {
        // The audio stream alone: drop every page of the video stream (serial 1).
        size_t at = 0;
        // Walks the file page by page. A page has a 27-byte fixed header whose last byte is the
        // segment count, then one length byte per segment, then the data. Three segments of 255,
        // 255 and 10 bytes give 27 + 3 + 520 = 550 bytes.
        while (at + 27 <= good.size()) {
            const int segments = good[at + 26];
            size_t len = 27 + segments;
            for (int s = 0; s < segments; ++s) len += good[at + 27 + s];
            uint32_t serial = 0;
            // The serial number sits at offset 14 with no alignment guarantee, so it is copied
            // out. Ogg stores it little-endian, which the comparison with 1 expects the host to
            // share.
            std::memcpy(&serial, &good[at + 14], 4);
            if (serial != 1) soundOnly.insert(soundOnly.end(), good.begin() + at, good.begin() + at + len);
            at += len;
        }
    }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not ogg", {'R', 'I', 'F', 'F', 0, 0, 0, 0}},
        {"magic only", {'O', 'g', 'g', 'S'}},
        {"first page cut", cut(40)},
        {"cut in the headers", cut(good.size() / 10)},
        {"cut in half", cut(good.size() / 2)},
        {"last byte missing", cut(good.size() - 1)},
        {"a byte changed", flipped},
        {"sound only", soundOnly},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check that
        // this refusal explains itself.
        std::string error;
        EXPECT_FALSE(engine::TheoraBackend::OpenBytes(c.bytes, "Broken", error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(RenderTextureTest, CountsMakesReleasesAndDestroys) {
    // The counters are static and other tests may have moved them, so only differences are
    // compared.
    const auto before = engine::RenderTexture::GetCounts();
    {
        // One make is expected for the texture's whole life, even though EnsureCreated is called
        // after Release. The block ends before the second reading so that dropping rt is counted
        // as the destroy.
        auto rt = engine::RenderTexture::Create(8, 8);
        rt->Release();
        EXPECT_TRUE(rt->EnsureCreated());
    }
    const auto after = engine::RenderTexture::GetCounts();
    EXPECT_EQ(after.makes - before.makes, 1);
    EXPECT_EQ(after.releases - before.releases, 1);
    EXPECT_EQ(after.destroys - before.destroys, 1);
}

// Gives each test an app, a log sink, a scripted backend and an empty clip. Members are destroyed
// in reverse order, so m_App, declared first, outlives the texture and the clip. The clip has no
// bytes because the frames and sound come from m_Fake's settings, which a test changes before it
// starts the player.
class VideoPlayerTest : public testing::Test {
protected:
    // Builds a player wired to the clip, the target texture and an audio source on the same
    // object. Each call overwrites m_Source, while m_Completed keeps counting across players
    // within one test.
    VideoPlayer* Player(bool loop = false) {
        auto* go = engine::GameObject::Create("Video");
        m_Source = go->AddComponent<engine::AudioSource>();
        // With play-on-awake off, a playing source shows that the video player started it.
        m_Source->SetPlayOnAwake(false);
        auto* p = go->AddComponent<VideoPlayer>();
        p->SetClip(m_Clip.get());
        p->SetLooping(loop);
        p->SetTargetTexture(m_Target);
        p->SetTargetAudioSource(0, m_Source);
        p->prepareCompleted.Add([this](VideoPlayer*) { ++m_Completed; });
        return p;
    }
    // Packs the pixel as 0xAARRGGBB, so that a test can compare it with a frame number in the low
    // bits.
    uint32_t Pixel() const {
        const engine::Color32 c = m_Target->ReadPixels().GetPixel(1, 1);
        return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
               static_cast<uint32_t>(c.g) << 8 | c.b;
    }

    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::FakeVideoBackend m_Fake;
    std::unique_ptr<engine::VideoClip> m_Clip = engine::VideoClip::FromBytes("Clip", {});
    std::shared_ptr<engine::RenderTexture> m_Target = engine::RenderTexture::Create(4, 2);
    engine::AudioSource* m_Source = nullptr;
    int m_Completed = 0;
};

TEST_F(VideoPlayerTest, PreparationIsAnsweredAfterItsFrames) {
    m_Fake.readyAfterFrames = 3;
    VideoPlayer* p = Player();
    p->Prepare();
    // A second request during preparation must join the first: one open and one completion are
    // expected below.
    p->Prepare();
    EXPECT_TRUE(p->IsPreparing());
    // The backend is ready after three frames, so two must leave the player waiting and the third
    // completes it.
    m_App.Frames(2);
    EXPECT_FALSE(p->IsPrepared());
    EXPECT_EQ(m_Completed, 0);
    m_App.Frames(1);
    EXPECT_TRUE(p->IsPrepared());
    EXPECT_EQ(m_Completed, 1);
    EXPECT_EQ(m_Fake.opens, 1);
    EXPECT_DOUBLE_EQ(p->GetLength(), 1.0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(VideoPlayerTest, AFailedPreparationIsAnsweredAndPlayTriesAgain) {
    m_Fake.fail = true;
    VideoPlayer* p = Player();
    p->Play();
    m_App.Frames(1);
    // The completion event also fires for a failure, so a listener has to ask IsPrepared to learn
    // the outcome.
    EXPECT_EQ(m_Completed, 1);
    EXPECT_FALSE(p->IsPrepared());
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "scripted failure"));
    m_Fake.fail = false;
    p->Play();
    m_App.Frames(1);
    // The failed attempt is not kept: the second Play opens the clip again, which makes two opens.
    EXPECT_EQ(m_Fake.opens, 2);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(VideoPlayerTest, FramesFollowUnscaledTimeAndRepeatAtAShortFrameTime) {
    m_Fake.soundSeconds = 1.0f;
    VideoPlayer* p = Player();
    p->Play();
    // This frame completes the preparation, so the loop below starts at video frame 0.
    m_App.Frames(1);
    ASSERT_TRUE(p->IsPlaying());
    EXPECT_EQ(m_Source->GetClip(), p->GetSound());
    EXPECT_TRUE(m_Source->IsPlaying());
    engine::Time::SetTimeScale(0.0f);  // a paused game still plays its videos
    std::vector<int64_t> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(p->GetFrame());
        // The fake backend's picture carries the frame number in its colour, so this proves that
        // the target texture follows GetFrame.
        EXPECT_EQ(Pixel(), 0xFF000000u | static_cast<uint32_t>(p->GetFrame()));
        m_App.Frames(1);
    }
    // The app steps 1/60 s and the video runs at 30 frames a second, so step i shows frame i / 2
    // rounded down: step 5 is 2.5 frames in and shows 2.
    EXPECT_EQ(shown, (std::vector<int64_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_NEAR(p->GetTime(), 6.0 / 60.0, 1e-6);
    p->Stop();
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0);
}

TEST_F(VideoPlayerTest, TheEndStopsOrLoops) {
    m_Fake.format.frameCount = 6;  // 0.2 s
    for (bool loop : {false, true}) {
        VideoPlayer* p = Player(loop);
        int ends = 0;
        p->loopPointReached.Add([&](VideoPlayer*) { ++ends; });
        p->Play();
        // One frame prepares the clip and 13 more play 13/60 = 0.217 s, just past the end at 0.2
        // s. Without looping the player stays on the last frame, 5; with looping it is about 0.017
        // s into the second round, still on frame 0.
        m_App.Frames(1 + 13);
        EXPECT_EQ(ends, 1) << loop;
        EXPECT_EQ(p->IsPlaying(), loop);
        EXPECT_EQ(p->GetFrame(), loop ? 0 : 5) << loop;
        // The handler holds a reference to ends, which dies with this iteration, so the player
        // must go first.
        engine::DestroyImmediate(p->GetGameObject());
    }
}

TEST_F(VideoPlayerTest, PlayBeforeReadyAndStopBeforeReady) {
    VideoPlayer* p = Player();
    p->Play();
    // Stop withdraws the wish to play but not the preparation, which still completes and is
    // reported once.
    p->Stop();
    m_App.Frames(2);
    EXPECT_TRUE(p->IsPrepared());
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(m_Completed, 1);
}

TEST(VideoClipTest, LoadsOnlyOgvFilesFromTheDataRoots) {
    test::TestApp app;
    engine::MemoryLogSink log;
    EXPECT_EQ(engine::Resources::Load<engine::VideoClip>("Video/NoSuchClip"), nullptr);
    // The loader searches by these extensions, so an added or lost one changes which files count
    // as clips.
    EXPECT_EQ(engine::Resources::ExtensionsOf(typeid(engine::VideoClip)), std::vector<std::string>{".ogv"});
}

// The game's own clips, made at build time: 8 s at 30 frames a second, with their sound.
TEST(VideoClipTest, TheGeneratedMapClipsPlay) {
    test::TestApp app;
    for (const char* name : {"Video/Vulmo_Day", "Video/Vulmo_Night"}) {
        auto* clip = engine::Resources::Load<engine::VideoClip>(name);
        ASSERT_TRUE(clip) << name;
        std::string error;
        // Opens the clip through the backend object, the route that takes a VideoClip instead of
        // raw bytes.
        auto stream = engine::TheoraBackend().Open(*clip, error);
        ASSERT_TRUE(stream) << name << ": " << error;
        EXPECT_EQ(stream->Format().width, 640);
        EXPECT_EQ(stream->Format().height, 360);
        EXPECT_EQ(stream->Format().frameCount, 240) << name;
        auto sound = stream->TakeSound();
        ASSERT_TRUE(sound) << name;
        EXPECT_NEAR(sound->GetLength(), 8.0f, 0.05f) << name;
    }
}

}  // namespace
