// The preview textures and playback around the focused prison card.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/video/FakeVideoBackend.h"
#include "frontend/MapPreview.h"
#include "frontend/MapPreviewController.h"
#include "frontend/PrisonGridItem.h"

namespace {

using Fade = MapPreview::FadeState;
using Counts = engine::RenderTexture::Counts;

// Drives a MapPreviewController over hand-built cards and a fake video backend, and follows three
// render textures as they pass between its queue and the cards. UpdateMapPreviews takes the
// focused index and lends textures to that card and its neighbours; frames of the test app then
// run the playback delay and the fades. ForceStopAllMapPreviews brings the lent textures back to
// the queue, and DestroyRenderTextures empties it, so closing needs the two in that order. Texture
// counts are global to the process, so tests compare them with a snapshot taken before the
// controller is built.
class MapPreviewControllerTest : public testing::Test {
protected:
    // A 1/16 s frame keeps the delay and fade sums exact.
    MapPreviewControllerTest() : m_App(1.0 / 16.0) {}

    // n cards; those in noClip carry a preview without a clip.
    void MakeCards(int n, std::vector<int> noClip = {}) {
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("Card");
            // The card stays inactive until its references are wired, and the video object is
            // parented to it before getting its components, so nothing starts half built.
            go->SetActive(false);
            auto* item = go->AddComponent<PrisonGridItem>();
            auto* thumbnail = go->AddComponent<engine::UISprite>();
            auto* video = engine::GameObject::Create("Video");
            video->GetTransform()->SetParent(go->GetTransform());
            auto* player = video->AddComponent<engine::VideoPlayer>();
            if (std::find(noClip.begin(), noClip.end(), i) == noClip.end()) player->SetClip(m_Clip.get());
            player->SetLooping(true);
            auto* source = video->AddComponent<engine::AudioSource>();
            source->SetPlayOnAwake(false);
            auto* q = video->AddComponent<Q42VideoPlayer>();
            q->m_videoPlayer = player;
            q->m_audioSource = source;
            auto* preview = go->AddComponent<MapPreview>();
            preview->m_videoThumbnail = thumbnail;
            item->m_MapPreview = preview;
            go->SetActive(true);
            if (q->HasVideoClip()) q->Prepare();  // as the list does for its cards
            m_Items.emplace_back(item);
        }
        // One frame passes before a test touches the cards, so the frame counts in the tests start
        // after it.
        m_App.Frames(1);
    }
    MapPreview& Card(int i) { return *m_Items[static_cast<size_t>(i)]->MapPreview(); }
    int Lent() {
        int n = 0;
        for (auto& item : m_Items) n += item->MapPreview()->HasRenderTexture() ? 1 : 0;
        return n;
    }
    static Counts Since(const Counts& before) {
        const Counts now = engine::RenderTexture::GetCounts();
        return {now.makes - before.makes, now.releases - before.releases, now.destroys - before.destroys};
    }

    // Declared first, so the app is up before the log sink, the backend and the clip are made, and
    // goes down after them.
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::FakeVideoBackend m_Fake;
    std::unique_ptr<engine::VideoClip> m_Clip = engine::VideoClip::FromBytes("Clip", {});
    // Controllers keep a pointer to this vector, so it must outlive them; as locals of the tests
    // they go first.
    std::vector<engine::Ref<PrisonGridItem>> m_Items;
};

TEST_F(MapPreviewControllerTest, NoFocusPlaysTheFirstCardAndFadesTheSecond) {
    MakeCards(4);
    const Counts before = engine::RenderTexture::GetCounts();
    MapPreviewController c(&m_Items);
    EXPECT_EQ(Since(before).makes, 3) << "three textures up front";
    c.UpdateMapPreviews(-1);
    EXPECT_TRUE(Card(0).HasRenderTexture());
    EXPECT_TRUE(Card(1).HasRenderTexture());
    EXPECT_FALSE(Card(2).HasRenderTexture());
    EXPECT_EQ(Card(1).m_fadeState, Fade::FadingOut);
    // The whole delay is still to run right after the call: 0.25 s is four frames of 1/16 s.
    EXPECT_FLOAT_EQ(Card(0).m_playbackDelayTimer, 0.25f);
    m_App.Frames(4);  // the delay runs out
    EXPECT_TRUE(Card(0).IsPlaying());
    EXPECT_FALSE(Card(1).IsPlaying());
    // Three made, two lent to cards 0 and 1, one left.
    EXPECT_EQ(c.QueuedTextures(), 1u);
}

TEST_F(MapPreviewControllerTest, OneStepFadesTheOldFocusAndTakesTheFarTexture) {
    MakeCards(4);
    MapPreviewController c(&m_Items);
    c.UpdateMapPreviews(0);
    m_App.Frames(24);  // card 0 plays at full
    ASSERT_FLOAT_EQ(Card(0).m_fadePercent, 1.0f);

    c.UpdateMapPreviews(1);
    EXPECT_EQ(Card(0).m_fadeState, Fade::FadingOut);
    EXPECT_TRUE(Card(0).HasRenderTexture()) << "a neighbour keeps its texture";
    EXPECT_TRUE(Card(2).HasRenderTexture());
    EXPECT_EQ(Lent(), 3);
    // Fading in takes 1 s and fading out 2 s. Card 1 waits out its delay and takes its first fade
    // step in the fourth frame, so frames 4 to 16 give 13 steps of 1/16. Card 0 loses 1/32 a
    // frame, so 16 frames bring it from 1 to 0.5.
    m_App.Frames(16);  // 1 s: the old focus is half faded, the new one well in
    EXPECT_FLOAT_EQ(Card(0).m_fadePercent, 0.5f);
    EXPECT_TRUE(Card(0).IsPlaying());
    EXPECT_TRUE(Card(1).IsPlaying());
    EXPECT_FLOAT_EQ(Card(1).m_fadePercent, 13.0f / 16.0f);

    // Card 3 needs a texture while all three are lent, so card 0 has to give up its own in the
    // middle of its fade.
    c.UpdateMapPreviews(2);
    EXPECT_FALSE(Card(0).HasRenderTexture()) << "two away: taken back at once";
    EXPECT_FALSE(Card(0).IsPlaying());
    EXPECT_FLOAT_EQ(Card(0).m_fadePercent, 0.0f);
    EXPECT_TRUE(Card(3).HasRenderTexture());
    EXPECT_EQ(Lent(), 3);
}

TEST_F(MapPreviewControllerTest, AJumpStopsEveryFarCardAndNeverMakesAFourthTexture) {
    MakeCards(7);
    const Counts before = engine::RenderTexture::GetCounts();
    MapPreviewController c(&m_Items);
    c.UpdateMapPreviews(1);
    m_App.Frames(8);
    // The old and new neighbourhoods, 0 to 2 and 4 to 6, share no card. All three textures must
    // come back before the first is lent again, or the queue would run dry and a fourth would be
    // made.
    c.UpdateMapPreviews(5);
    for (int i : {0, 1, 2, 3}) {
        EXPECT_FALSE(Card(i).HasRenderTexture()) << i;
        EXPECT_FALSE(Card(i).IsPlaying()) << i;
        EXPECT_EQ(Card(i).m_fadeState, Fade::None) << i;
    }
    for (int i : {4, 5, 6}) EXPECT_TRUE(Card(i).HasRenderTexture()) << i;
    EXPECT_EQ(Since(before).makes, 3);

    // A step back takes the far texture before lending one; a card passed within its delay
    // stays still.
    c.UpdateMapPreviews(4);
    EXPECT_EQ(Since(before).makes, 3);
    // No frame runs between the two calls, so card 4 is still within its delay when it loses the
    // focus. The 40 frames that follow are 2.5 s, ten times the delay, enough for a delay left
    // running to show.
    c.UpdateMapPreviews(5);
    m_App.Frames(40);
    EXPECT_FALSE(Card(4).IsPlaying());
}

TEST_F(MapPreviewControllerTest, StopThenResumeShowsPicturesThenPlaysTheFocusAgain) {
    MakeCards(3);
    const Counts before = engine::RenderTexture::GetCounts();
    MapPreviewController c(&m_Items);
    c.UpdateMapPreviews(1);
    m_App.Frames(12);
    ASSERT_TRUE(Card(1).IsPlaying());
    c.ForceStopAllMapPreviews();
    EXPECT_EQ(Lent(), 0);
    EXPECT_EQ(c.QueuedTextures(), 3u);
    // A release drops a texture's pixels but keeps the object for lending again, which is why the
    // count of makes is still 3 at the end.
    EXPECT_EQ(Since(before).releases, 3) << "the queue's pixels go";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Card(i).IsPlaying()) << i;
        EXPECT_FLOAT_EQ(Card(i).m_videoThumbnail->GetAlpha(), 1.0f) << i;
    }
    // The same index as before the stop must still start the card again, with the full delay:
    // still after three frames, playing on the fourth.
    c.UpdateMapPreviews(1);
    m_App.Frames(3);
    EXPECT_FALSE(Card(1).IsPlaying()) << "after the delay";
    m_App.Frames(1);
    EXPECT_TRUE(Card(1).IsPlaying());
    EXPECT_EQ(Since(before).makes, 3);
}

TEST_F(MapPreviewControllerTest, AFourthTextureOnlyFromAnEmptyQueueAndClosingDestroysThem) {
    MakeCards(2);
    const Counts before = engine::RenderTexture::GetCounts();
    auto c = std::make_unique<MapPreviewController>(&m_Items);
    std::vector<std::shared_ptr<engine::RenderTexture>> held;
    for (int i = 0; i < 3; ++i) held.push_back(c->GetRenderTextureFromQueue());
    EXPECT_EQ(Since(before).makes, 3);
    // The queue gave out its three above, so this request makes a new one, with the size and depth
    // checked below.
    held.push_back(c->GetRenderTextureFromQueue());
    EXPECT_EQ(Since(before).makes, 4);
    EXPECT_EQ(held[3]->Width(), 640);
    EXPECT_EQ(held[3]->Height(), 360);
    EXPECT_EQ(held[3]->GetDepthBits(), 16);
    // These were the last owners, so all four are destroyed here: the queue keeps no share in what
    // it hands out.
    held.clear();
    EXPECT_EQ(Since(before).destroys, 4);

    // The list's closing: every card stopped, the queue destroyed, the lent ones with it.
    c->UpdateMapPreviews(0);
    c->ForceStopAllMapPreviews();
    c->DestroyRenderTextures();
    EXPECT_EQ(Since(before).destroys, 4 + 2) << "the two made for the cards";
    EXPECT_EQ(c->QueuedTextures(), 0u);
    c->UpdateMapPreviews(0);
    EXPECT_EQ(Since(before).makes, 8) << "a later opening makes them on demand";
}

TEST_F(MapPreviewControllerTest, CardsWithoutClipOrListAreLeftAlone) {
    MakeCards(3, {0});
    MapPreviewController c(&m_Items);
    c.UpdateMapPreviews(0);
    // Focus alone doesn't earn a texture: a card without a clip gets none, while its neighbour is
    // served as usual.
    EXPECT_FALSE(Card(0).HasRenderTexture());
    EXPECT_TRUE(Card(1).HasRenderTexture());
    m_App.Frames(8);
    EXPECT_FALSE(Card(0).IsPlaying());

    // A null list is reported in the log and the call returns, with no card touched.
    MapPreviewController none(nullptr);
    none.UpdateMapPreviews(0);
    EXPECT_TRUE(m_Log.Contains("[PrisonSelectScreen::UpdateMapPreviews] m_PrisonGridItems is null"));
}

}  // namespace
