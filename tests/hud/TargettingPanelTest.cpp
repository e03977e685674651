// The followers' target picker: its order, its stepping, and who it offers on the first prison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/render/RenderModule.h"
#include "hud/FollowingText.h"
#include "hud/TargettingPanel.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/UIPanelManager.h"
#include "tests/jobs/FavourLevel.h"
#include "world/MainCamera.h"

namespace {

TEST(TargettingOrder, HigherFirstAndLeftFirstWithinAHundredth) {
    struct Case {
        engine::Vector3 a, b;
        bool aFirst;
    };
    const Case cases[] = {
        {{0.5f, 0.8f, 0}, {0.2f, 0.5f, 0}, true},     // higher
        {{0.2f, 0.5f, 0}, {0.5f, 0.8f, 0}, false},    // lower
        {{0.6f, 0.505f, 0}, {0.3f, 0.5f, 0}, false},  // same height: the left one
        {{0.3f, 0.5f, 0}, {0.6f, 0.509f, 0}, true},
        {{0.6f, 0.52f, 0}, {0.3f, 0.5f, 0}, true},  // past a hundredth: the higher one
        {{0.4f, 0.5f, 0}, {0.4f, 0.5f, 0}, false},  // equal
    };
    for (const Case& k : cases)
        EXPECT_EQ(TargettingPanel::ComesBefore(k.a, k.b), k.aFirst) << k.a.x << "," << k.a.y;
}

class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        panel = dynamic_cast<TargettingPanel*>(Player::GetInstance()->m_TargettingPanel.Get());
        ASSERT_NE(panel, nullptr) << "the player found no picker under UI Root";
    }
    void Open() {
        UIPanelManager::Instance()->PushPanel(panel);
        level.Frames(1);
    }
    bool Offered(const Character* c) const {
        return std::any_of(panel->m_TargetCharacterList.begin(), panel->m_TargetCharacterList.end(),
                           [c](const engine::Ref<Character>& r) { return r.Get() == c; });
    }
    test::FavourLevel level;
    TargettingPanel* panel = nullptr;
};

TEST_F(Picker, OffersOnlyValidPeopleOnScreenAndClosesWithNone) {
    Open();
    ASSERT_TRUE(panel->HasTargets()) << "the level starts with somebody in view";
    Character* seen = panel->m_TargetCharacterList.front().Get();
    UIPanelManager::Instance()->PopPanel(panel);
    level.Frames(1);
    // Followers, the knocked out and the warden are never offered.
    enum class Why { Follower, KnockedOut, Warden };
    for (Why why : {Why::Follower, Why::KnockedOut, Why::Warden}) {
        SCOPED_TRACE(static_cast<int>(why));
        const auto oldId = seen->characterID;
        const auto oldRole = seen->role;
        if (why == Why::Follower) seen->isFollowingPlayer = true;
        if (why == Why::KnockedOut) seen->isKnockedOut = true;
        if (why == Why::Warden) {
            seen->characterID = "Warden";
            seen->role = Character::eRole::Guard;
        }
        Open();
        EXPECT_FALSE(Offered(seen));
        UIPanelManager::Instance()->PopPanel(panel);
        level.Frames(1);
        seen->isFollowingPlayer = seen->isKnockedOut = false;
        seen->characterID = oldId;
        seen->role = oldRole;
    }
    // Nobody valid: it closes at once.
    Player* player = Player::GetInstance();
    for (Character* c : Character::allCharacters)
        if (c && c != player->character.Get()) c->isKnockedOut = true;
    Open();
    EXPECT_FALSE(panel->HasTargets());
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));
}

TEST_F(Picker, OnePushStepsOnceAndTheStepsWrapBothWays) {
    Open();
    ASSERT_TRUE(panel->HasTargets());
    // Three targets, as three people in view would give.
    panel->m_TargetCharacterList.clear();
    for (Character* c : test::FavourLevel::Inmates()) {
        if (panel->m_TargetCharacterList.size() == 3) break;
        panel->m_TargetCharacterList.emplace_back(c);
    }
    panel->m_CurrentTarget = 0;
    // Held right: one step; back inside 0.5 and right again: another.
    for (float h : {0.9f, 1.0f, 0.85f, 0.6f}) panel->StepByAxis(h);
    EXPECT_EQ(panel->m_CurrentTarget, 1);
    panel->StepByAxis(0.3f);
    panel->StepByAxis(0.9f);
    EXPECT_EQ(panel->m_CurrentTarget, 2);
    panel->StepByAxis(0.0f);
    panel->StepByAxis(0.8f);
    EXPECT_EQ(panel->m_CurrentTarget, 0) << "three steps right come back to the first";
    // Left from the first goes to the last, once per push.
    panel->StepByAxis(0.0f);
    panel->StepByAxis(-0.9f);
    panel->StepByAxis(-1.0f);
    EXPECT_EQ(panel->m_CurrentTarget, 2);
    EXPECT_EQ(panel->GetCurrentTarget(), panel->m_TargetCharacterList[2]->GetGameObject());
}

TEST_F(Picker, ATargetGoneWhileOpenIsSkippedAndNoneLeftCloses) {
    Open();
    ASSERT_GE(panel->m_TargetCharacterList.size(), 1u);
    // Every target leaves the level (as a transferred inmate would).
    std::vector<engine::GameObject*> gone;
    for (const auto& r : panel->m_TargetCharacterList) gone.push_back(r->GetGameObject());
    for (engine::GameObject* g : gone) engine::Destroy(g);
    level.Frames(2);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));
    EXPECT_EQ(panel->GetCurrentTarget(), nullptr);
}

// The marker stands at the chosen person, whose name shows; a step moves both on. The frame
// is saved (into CELLBREAK_SCREENSHOTS when set) for a look.
TEST_F(Picker, TheMarkerStandsAtTheChosenPersonWhoseNameShows) {
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    // Past the level's intro and its fade, the camera settled on the player.
    level.Frames(400);
    Open();
    ASSERT_TRUE(panel->HasTargets()) << "the level starts with somebody in view";
    const engine::GameObject* marker = panel->m_SelectionObject.Get();
    ASSERT_NE(marker, nullptr);
    const int steps = std::min<int>(2, static_cast<int>(panel->m_TargetCharacterList.size()));
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        const Character* target =
            panel->m_TargetCharacterList[static_cast<size_t>(panel->m_CurrentTarget)].Get();
        const engine::Vector3 over = UICameraHelper::WorldToUIPosition(target->GetTransform()->GetPosition());
        EXPECT_TRUE(marker->ActiveInHierarchy());
        EXPECT_NEAR(marker->GetTransform()->GetPosition().x, over.x, 4.0f);
        EXPECT_NEAR(marker->GetTransform()->GetPosition().y, over.y, 4.0f) << "at him";
        const FollowingText* name = target->m_CharacterNameTagIndex.Get();
        EXPECT_TRUE(name && name->GetGameObject()->ActiveSelf()) << "his name shows";
        if (step + 1 < steps) {
            panel->SelectNextTarget();
            level.Frames(1);
        }
    }
    const char* keep = std::getenv("CELLBREAK_SCREENSHOTS");
    if (keep)
        EXPECT_TRUE(engine::RenderModule::Get()->SaveScreenshot(
            (std::filesystem::path(keep) / "targetting_marker.png").string()));
}

}  // namespace
