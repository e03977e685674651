// The first prison's security cameras, barred windows and vent covers as placed by its map: the
// cameras load with their pictures and the guards' threshold, and watch the player walking by.
#include <gtest/gtest.h>

#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "regime/BarsInteraction.h"
#include "regime/UsableFromTable.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"

namespace {

using State = AICharacter_Camera::CamAnimState;

class VulmoCameras : public testing::Test {
public:
    // A failed assertion here ends the setup and googletest then skips the test body, so the tests
    // can use the player and the camera list without checking the loading again.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        ASSERT_TRUE(WorldTime::GetInstance());
        WorldTime::GetInstance()->SetTime(10, 0);
        level.Frames(5);
        cameras = engine::FindObjectsOfType<AICharacter_Camera>(true);
        player = Player::GetInstance();
        ASSERT_TRUE(player && player->character);
    }
    // Comparing floats exactly works because the positions end in .5, which a float holds without
    // rounding. Returns null when no camera stands at that spot.
    AICharacter_Camera* CameraAt(float x, float y) {
        for (AICharacter_Camera* c : cameras) {
            const engine::Vector3 p = c->GetTransform()->GetPosition();
            if (p.x == x && p.y == y) return c;
        }
        return nullptr;
    }
    // Keeps the player's z, so only his place on the floor changes.
    void PutPlayer(float x, float y) {
        engine::Transform* t = player->GetTransform();
        t->SetPosition({x, y, t->GetPosition().z});
    }

    // Must stay above the level: members are built in order of declaration, so the log already
    // exists while the level is made and loaded, and it catches the messages checked in the first
    // test.
    engine::MemoryLogSink log;
    test::FirstPrisonLevel level{0.02};
    std::vector<AICharacter_Camera*> cameras;
    Player* player = nullptr;
};

TEST_F(VulmoCameras, EachCameraLoadsWithItsPicturesAndTheGuardsThreshold) {
    ASSERT_EQ(cameras.size(), 2u) << "the corridor's and the yard's";
    EXPECT_FALSE(log.Contains("no guard object")) << "the guards are named \"Guard\" after their template";
    EXPECT_FALSE(log.Contains("has no behaviour controller"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "picture"));
    for (AICharacter_Camera* c : cameras) {
        EXPECT_EQ(c->GetGameObject()->GetName(), "Camera") << "the cover finds it by name";
        EXPECT_FLOAT_EQ(c->heatThreshold, 85.0f);
        EXPECT_TRUE(c->IsCameraWorking());
        EXPECT_EQ(c->currentAnimState, State::NoPlayerSeen) << "the player sits in his cell";
        // All four pictures must exist, but only one may show. The comparison at the end is true
        // just for the "no player" renderer, so the other three must be switched off.
        for (const auto* r :
             {c->deadCamAnim.Get(), c->noPlayerAnim.Get(), c->goodPlayerAnim.Get(), c->badPlayerAnim.Get()}) {
            ASSERT_NE(r, nullptr);
            EXPECT_NE(r->GetSprite(), nullptr) << r->GetGameObject()->GetName() << " has a picture";
            EXPECT_EQ(r->IsEnabled(), r == c->noPlayerAnim.Get());
        }
    }
}

TEST_F(VulmoCameras, TheCorridorCameraWatchesThePlayerAndTurnsOnANakedOne) {
    AICharacter_Camera* corridor = CameraAt(45.5f, -12.5f);
    ASSERT_NE(corridor, nullptr);
    // Heat is shared by all guards, so it starts at zero here and the checks below measure only
    // what this camera adds.
    AICharacter_Guards::ResetHeat();
    // Two units left of the corridor camera and one below it, about 2.2 units away.
    PutPlayer(43.5f, -13.5f);
    level.Frames(5);
    EXPECT_TRUE(corridor->canSeePlayer);
    EXPECT_TRUE(AICharacter_Camera::CanAnyCamSeeThePlayer());
    EXPECT_EQ(corridor->currentAnimState, State::PlayerBehaving);
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "dressed and empty-handed";

    // Out of sight and back without his outfit: judged anew.
    PutPlayer(20.5f, -10.5f);
    level.Frames(5);
    EXPECT_EQ(corridor->currentAnimState, State::NoPlayerSeen);
    // Changed while no camera sees him, so the camera meets the new state only when he comes back
    // into view.
    player->character->currentOutfit = Character::eOutfit::None;
    PutPlayer(43.5f, -13.5f);
    level.Frames(5);
    EXPECT_EQ(corridor->currentAnimState, State::PlayerNaughty);
    // From 15.5 the heat may lose at most 0.5 over these five frames and still pass.
    EXPECT_GE(AICharacter_Guards::GetHeat(), 15.0f) << "15.5, less a few steps' decay";
    EXPECT_FALSE(CameraAt(44.5f, -25.5f)->canSeePlayer) << "the yard's camera is behind the wall";
}

TEST_F(VulmoCameras, BarsShowTheirPlainPictureAndEveryVentCoverIsReachedFromATable) {
    const std::vector<BarsInteraction*> bars = engine::FindObjectsOfType<BarsInteraction>(true);
    EXPECT_EQ(bars.size(), 7u);
    for (BarsInteraction* b : bars) {
        EXPECT_EQ(b->GetGameObject()->GetName(), "Bars");
        EXPECT_FALSE(b->IsFull()) << "room for one sheet";
        ASSERT_TRUE(b->m_PlainSprite && b->m_SheetSprite);
        // The window has two renderers and shows one at a time. The sheet's must already have its
        // sprite while hidden, or there would be nothing to show when it is switched on.
        EXPECT_TRUE(b->m_PlainSprite->IsEnabled());
        EXPECT_FALSE(b->m_SheetSprite->IsEnabled());
        EXPECT_NE(b->m_SheetSprite->GetSprite(), nullptr);
    }
    const std::vector<VentCover*> covers = engine::FindObjectsOfType<VentCover>(true);
    EXPECT_EQ(covers.size(), 13u);
    // The component is required on each of the 13 covers, so a single one placed without it fails
    // the test.
    for (VentCover* v : covers) EXPECT_NE(v->GetComponent<UsableFromTable>(), nullptr);
}

}  // namespace
