// A follower through the runner, from the title into a new game on the first prison: an inmate who
// loves the player is recruited with Action at the morning roll call, walks behind him and stops
// close behind when he stops.
//
// Seeds (scripts/seeds test_frontend 'FollowersRun.*'):
//   ARecruitWalksBehindThePlayerAndStopsCloseBehindHim   1-10
#include <gtest/gtest.h>

#include <string>

#include "LessonPlayed.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

// How far behind the player the first follower stands once the player has walked at least nine
// tiles from where he recruited him and then stood still for two seconds.
struct FollowResult {
    bool stood = false;
    float distance = -1.0f;
};

class FollowWatch : public engine::Component {
public:
    FollowResult* result = nullptr;

    void Update() override {
        // Until gifts can be given, the inmates' love is set here, over their own start.
        if (m_Frames++ < 30) {
            for (Character* c : Character::allCharacters) {
                if (c->role != Character::eRole::Inmate) continue;
                if (auto* opinion = c->GetComponent<AIOpinionHandler>()) opinion->SetOpinion(99.0f);
            }
        }
        const Player* player = Player::GetInstance();
        if (!player || !result || result->stood) return;
        const engine::Vector3 at = player->GetTransform()->GetPosition();
        if (!m_Follower) {
            if (player->GetNumMinions() != 1) return;
            m_Follower = player->NPCMinions.front();
            m_RecruitedAt = at;
        }
        const engine::GameObject* follower = m_Follower.Get();
        if (!follower) return;
        m_Still = (at - m_Last).SqrMagnitude() < 1e-6f ? m_Still + 1 : 0;
        m_Last = at;
        if (m_Still < 120 || (at - m_RecruitedAt).Magnitude() < 9.0f) return;
        const engine::Vector3 d = follower->GetTransform()->GetPosition() - at;
        result->stood = true;
        result->distance = engine::Vector2(d.x, d.y).Magnitude();
    }

private:
    engine::Ref<engine::GameObject> m_Follower;
    engine::Vector3 m_RecruitedAt;
    engine::Vector3 m_Last;
    int m_Still = 0;
    int m_Frames = 0;
};

TEST(FollowersRun, ARecruitWalksBehindThePlayerAndStopsCloseBehindHim) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    test::WriteLessonPlayedProfile(folder.Path());
    FollowResult result;
    RunWatch watch;
    watch.levelLoaded = [&result] {
        engine::GameObject::Create("FollowWatch")->AddComponent<FollowWatch>()->result = &result;
    };
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "12000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/followers.input")},
                watch);
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;

    const std::string recruited = test::MarkLine(out, "recruited");
    EXPECT_EQ(test::SummaryField(recruited, "followers"), "1") << recruited;
    const std::string stopped = test::MarkLine(out, "stopped");
    EXPECT_EQ(test::SummaryField(stopped, "followers"), "1") << stopped;
    ASSERT_TRUE(result.stood) << stopped;
    EXPECT_LE(result.distance, 2.0f) << "the follower stops close behind: " << stopped;
}

}  // namespace
