// The two-player clip cycler: order of the clips, the cross-fade and the reset when switched off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/video/FakeVideoBackend.h"
#include "frontend/MapPreviewCycler.h"

namespace {

// Drives a cycler that hands clips back and forth between two video players, A and B, using fake
// clips of one second. Each test builds its cycler with Make, steps the app by whole frames and
// then reads the fields of the cycler and its players directly. Time moves only through
// m_App.Frames, so at 1/16 s a frame the 0.25 s fade takes four steps. Order samples the clip
// index after each frame, while m_Log and m_Fake record what was logged and opened.
class MapPreviewCyclerTest : public testing::Test {
protected:
    // 1/16 s frames; the fake clips last 1 s (30 frames at 30 a second).
    MapPreviewCyclerTest() : m_App(1.0 / 16.0) {}

    Q42VideoPlayer* Player(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform());
        auto* player = go->AddComponent<engine::VideoPlayer>();
        player->SetLooping(true);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        auto* texture = go->AddComponent<engine::UITexture>();
        auto* q = go->AddComponent<Q42VideoPlayer>();
        q->m_videoPlayer = player;
        q->m_audioSource = source;
        q->m_videoUITexture = texture;
        return q;
    }
    // The cycler is put together on an inactive object and activated last, so it wakes with its
    // players, fade length and clips already set. Activating earlier would let it see an empty
    // clip list.
    MapPreviewCycler* Make(int clips) {
        auto* go = engine::GameObject::Create("Cycler");
        go->SetActive(false);
        m_A = Player("A", go);
        m_B = Player("B", go);
        auto* c = go->AddComponent<MapPreviewCycler>();
        c->m_transitionLength = 0.25f;
        c->m_videoA = m_A;
        c->m_videoB = m_B;
        for (int i = 0; i < clips; ++i) {
            // m_Clips owns the clips and the cycler gets raw pointers. When the vector grows it
            // moves the unique_ptrs, not the clips, so those pointers stay valid.
            m_Clips.push_back(engine::VideoClip::FromBytes("Clip" + std::to_string(i), {}));
            c->m_videoClips.push_back(m_Clips.back().get());
        }
        go->SetActive(true);
        return c;
    }
    // The clip index each time the primary changes, over some seconds.
    std::vector<int> Order(MapPreviewCycler* c, int changes) {
        // The list begins with the index before any change, so three changes give four entries.
        // The cap of 400 frames, 25 s, makes a stalled cycler return a short list that fails the
        // comparison instead of hanging.
        std::vector<int> order{c->m_currentClipIndex};
        for (int frame = 0; frame < 400 && static_cast<int>(order.size()) <= changes; ++frame) {
            m_App.Frames(1);
            if (c->m_currentClipIndex != order.back()) {
                order.push_back(c->m_currentClipIndex);
                // Checked in the same frame as the index change: by then the swap must be
                // complete, with the new clip on the primary and the other player stopped.
                EXPECT_EQ(c->PrimaryVideoPlayer()->m_videoPlayer->GetClip(), c->CurrentVideoClip());
                EXPECT_TRUE(c->PrimaryVideoPlayer()->IsPlaying());
                EXPECT_FALSE(c->SecondaryVideoPlayer()->IsPlaying());
            }
        }
        return order;
    }

    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::FakeVideoBackend m_Fake;
    std::vector<std::unique_ptr<engine::VideoClip>> m_Clips;
    Q42VideoPlayer* m_A = nullptr;
    Q42VideoPlayer* m_B = nullptr;
};

TEST_F(MapPreviewCyclerTest, ClipsFollowInTurn) {
    EXPECT_EQ(Order(Make(2), 3), (std::vector<int>{0, 1, 0, 1}));
    m_Clips.clear();
    EXPECT_EQ(Order(Make(3), 3), (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(MapPreviewCyclerTest, TheCrossFadeStartsBeforeTheEndAndSwapsThePlayers) {
    auto* c = Make(2);
    m_App.Frames(2);
    ASSERT_TRUE(m_A->IsPlaying());
    while (!c->m_isTransitioning) m_App.Frames(1);
    // A fade of 0.25 s has to begin at 0.75 s of a 1 s clip; the tolerance absorbs rounding in the
    // player's time.
    EXPECT_GE(m_A->Time(), 0.75 - 1e-9);
    EXPECT_LT(m_A->Time(), 1.0);
    m_App.Frames(1);  // two steps of 1/4 each
    EXPECT_FLOAT_EQ(c->m_transitionPercent, 0.5f);
    EXPECT_FLOAT_EQ(m_A->m_audioSource->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m_B->m_videoUITexture->GetAlpha(), 0.5f);
    EXPECT_TRUE(m_B->IsPlaying());
    // Two more steps take the fade from 0.5 to 1; the third frame is slack.
    m_App.Frames(3);
    EXPECT_FALSE(c->m_isTransitioning);
    EXPECT_FALSE(c->m_AIsPrimary);
    EXPECT_FALSE(m_A->IsPlaying());
    // Clip 1 is now current and the one after it wraps round to 0, so A holds clip 0 again.
    EXPECT_EQ(m_A->m_videoPlayer->GetClip(), c->m_videoClips[0])
        << "the old primary waits with the next clip";
}

TEST_F(MapPreviewCyclerTest, SwitchedOffMidFadeItStartsAgainFromTheFirstClip) {
    auto* c = Make(2);
    while (!c->m_isTransitioning) m_App.Frames(1);
    m_App.Frames(1);
    // No frame runs before the checks, so the whole reset has to happen inside SetActive(false).
    c->GetGameObject()->SetActive(false);
    EXPECT_TRUE(c->m_AIsPrimary);
    EXPECT_FALSE(c->m_isTransitioning);
    EXPECT_EQ(c->m_currentClipIndex, 0);
    EXPECT_EQ(m_A->m_videoPlayer->GetClip(), c->m_videoClips[0]);
    EXPECT_EQ(m_B->m_videoPlayer->GetClip(), c->m_videoClips[1]);
    EXPECT_FLOAT_EQ(m_A->m_videoUITexture->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_A->m_audioSource->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m_B->m_videoUITexture->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(m_B->m_audioSource->GetVolume(), 0.0f);
    EXPECT_FALSE(m_A->IsPlaying());
    EXPECT_FALSE(m_B->IsPlaying());
    c->GetGameObject()->SetActive(true);
    m_App.Frames(2);
    EXPECT_TRUE(m_A->IsPlaying());
    EXPECT_FALSE(m_B->IsPlaying());
}

TEST_F(MapPreviewCyclerTest, UnderTwoClipsItLogsOnceAndStaysIdle) {
    auto* c = Make(1);
    // 40 frames are 2.5 s, longer than two clips.
    m_App.Frames(40);
    EXPECT_FALSE(m_A->IsPlaying());
    EXPECT_EQ(m_Fake.opens, 0);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(m_Log.Contains("at least two clips"));
    // Switching off meets the one-clip list as well and must not add a second error.
    c->GetGameObject()->SetActive(false);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
