// The warden's looks over many free times, and the reindeer: following after two seconds of sight,
// giving up when left behind, getting up at once unless carried, and back at its start at a reset.
#include <gtest/gtest.h>

#include <string>

#include "AITestUtil.h"
#include "ai/AICharacter_Reindeer.h"
#include "ai/AICharacter_Warden.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIPatrol.h"
#include "ai/AIVisit_Wanderer.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "framework/Localization.h"

namespace {

using engine::Vector2;

// Drives the warden and the reindeer through simulated frames and checks what they do from
// outside. The warden test raises free time again and again, and each round compares the look
// index with the name, text key and animation path that belong to it. The reindeer tests share a
// fixture with the player at the origin and the deer three units to the right; sight is cut by
// putting a wall between them. Both depend on time advancing only through the frame helper, so a
// number of frames stands for a length of game time.
class OutsidePeople : public aitest::AILevel {};

// With a chance of 0.25 about one free time in four brings the deputy, with his name and lines;
// the next free time may bring the warden back as he was.
TEST_F(OutsidePeople, AboutOneFreeTimeInFourBringsTheDeputyAndTheNextMayBringTheWardenBack) {
    MakePlayer({40.0f, 40.0f});
    Character* c = MakeAI("Warden", {0.0f, 0.0f});
    c->characterName = "Warden Holloway";
    c->animationPath = "Prefabs/Characters/AnimatorControllers/Warden";
    engine::GameObject* go = c->GetGameObject();
    auto* patrol = go->AddComponent<AIPatrol>();
    patrol->TextKey = "Text.NPC.Warden";
    go->AddComponent<AIVisit_Wanderer>();
    auto* warden = go->AddComponent<AICharacter_Warden>();
    warden->m_chanceForPromotionalWarden = 0.25f;
    warden->m_PromotionalWardens = {
        {"Text.NPC.Deputy.Name", "Text.NPC.Deputy", "Prefabs/Characters/AnimatorControllers/Deputy"}};
    Frames(1);
    // Seeded after the first frame, so random draws made while the components start up cannot
    // shift the sequence behind the counts below.
    engine::Random::InitState(97);
    const std::string deputy = Localization::Get("Text.NPC.Deputy.Name");
    // If the lookup handed the key back as text, the name checks below would compare against a key
    // and not a real name, so stop here.
    ASSERT_NE(deputy, "Text.NPC.Deputy.Name");
    int promotional = 0, backAgain = 0, last = -1;
    for (int i = 0; i < 400; ++i) {
        AIWorldEventMan::TriggerFreeTime();
        const int look = warden->CurrentLook();
        // The look is an index into m_PromotionalWardens, which has one entry: 0 is the deputy and
        // -1 the ordinary warden.
        if (look == 0) {
            ++promotional;
            EXPECT_EQ(c->characterName, deputy);
            EXPECT_EQ(patrol->TextKey, "Text.NPC.Deputy");
            EXPECT_EQ(c->animationPath, "Prefabs/Characters/AnimatorControllers/Deputy");
        } else {
            ASSERT_EQ(look, -1);
            EXPECT_EQ(c->characterName, "Warden Holloway");
            EXPECT_EQ(patrol->TextKey, "Text.NPC.Warden");
            EXPECT_EQ(c->animationPath, "Prefabs/Characters/AnimatorControllers/Warden");
            // Counts changes from deputy to warden only. Since last starts at -1, an ordinary
            // first round does not count as a return.
            backAgain += last == 0;
        }
        last = look;
        EXPECT_FALSE(c->HasLeftPrison);
        AIWorldEventMan::TriggerRoutineEnded();
    }
    // 400 rounds at 0.25 give 100 on average with a spread of about 8.7, so 70 to 130 leaves some
    // 3.5 spreads on either side.
    EXPECT_GE(promotional, 70);
    EXPECT_LE(promotional, 130);
    EXPECT_GT(backAgain, 0) << "the ordinary look comes back";
}

class Reindeer : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        me = MakePlayer({0.0f, 0.0f});
        me->GetGameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        Character* c = MakeAI("Reindeer", {3.0f, 0.0f});
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        c->GetGameObject()->AddComponent<AIChase>();
        c->GetGameObject()->AddComponent<AIChat>();
        deer = c->GetGameObject()->AddComponent<AICharacter_Reindeer>();
        Frames(1);
    }
    Character* Self() const { return deer->GetComponent<Character>(); }
    // Physics steps (one a frame) with the player in sight or behind a wall.
    void Steps(int n, bool seen) {
        // Centred at x 1.5, halfway between player and deer, and 4 units tall, so the line between
        // them crosses it.
        engine::GameObject* wall = seen ? nullptr : Box("Wall", {1.5f, 0.0f}, {0.4f, 4.0f});
        Frames(n);
        // Removed at once, so a following call with the player in sight has a clear view from its
        // very first frame.
        if (wall) engine::DestroyImmediate(wall);
    }

    Character* me = nullptr;
    AICharacter_Reindeer* deer = nullptr;
};

TEST_F(Reindeer, FollowsAfterTwoSecondsOfSightInAllAndGivesUpFiveUnitsBehind) {
    // A step is 0.02 s: 50 + 45 seen frames make 1.9 s, and 10 more make 2.1 s. The 60 hidden
    // frames must neither add to that sum nor clear it.
    Steps(50, true);
    Steps(60, false);
    Steps(45, true);
    EXPECT_FALSE(deer->IsFollowing()) << "1.9 s seen";
    Steps(10, true);
    ASSERT_TRUE(deer->IsFollowing()) << "1 s, hidden, then 1.1 s";
    EXPECT_EQ(deer->GetComponent<AIChase>()->GetTarget(), me->GetGameObject());
    EXPECT_GE(deer->FollowDistance(), 0.25f);
    EXPECT_LE(deer->FollowDistance(), 4.0f);
    // Seen from the deer's start at x 3 this is 6 units away, past the limit of 5.
    me->GetTransform()->SetPosition({9.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(deer->IsFollowing()) << "left more than 5 units behind";
    EXPECT_EQ(deer->GetComponent<AIChase>()->GetTarget(), nullptr);
}

TEST_F(Reindeer, KnockedOutItGetsUpAtOnceUnlessThePlayerCarriesIt) {
    Self()->LoseConsciousness();
    ASSERT_TRUE(Self()->isKnockedOut);
    Frames(1);
    EXPECT_FALSE(Self()->isKnockedOut) << "up in the same step";

    // Set before the knockout, because an uncarried deer would be up again after a single frame,
    // as shown above.
    me->GetComponent<Player>()->m_CarryingCharacter = Self();
    me->facingDirection = Character::eDirection::Left;
    Self()->LoseConsciousness();
    Frames(3);
    EXPECT_TRUE(Self()->isKnockedOut) << "stays down while carried";
    EXPECT_EQ(Self()->facingDirection, Character::eDirection::Left) << "turns with him";
}

TEST_F(Reindeer, AfterAWorldResetItStandsAtItsStartNotFollowing) {
    // 110 frames are 2.2 s of sight, just over the two seconds needed.
    Steps(110, true);
    ASSERT_TRUE(deer->IsFollowing());
    // Moved off its start first, otherwise the position check would pass without the reset doing
    // anything. No frame runs after the trigger, so the handler itself must do the work.
    Self()->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FALSE(deer->IsFollowing());
    const engine::Vector3 at = Self()->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

}  // namespace
