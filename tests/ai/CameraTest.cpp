// Security cameras: judging the player on sight and on a change of area, fights, disguises,
// covering and power.
#include <gtest/gtest.h>

#include "AITestUtil.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Guards.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// Counts the calls for a guard.
class GuardCallCounter : public engine::Component {
public:
    // Subscribes in Start, so a test has to run a frame before it can rely on the count.
    void Start() override { AIWorldEventMan::CallAGuard.Subscribe(this, &GuardCallCounter::Called); }
    void Called(engine::GameObject*) { ++calls; }
    int calls = 0;
};

// A level with one camera and a correctly dressed player. Tests put him at x = 2 to be seen and at
// 20 or 30 to be out of view, then run frames so that the camera takes notice.
class Cameras : public aitest::AILevel {
public:
    void SetUp() override {
        // Comes first because it sets m_Prison, the layer that both the player and the camera are
        // put on.
        AILevel::SetUp();
        // Heat and the cameras' shared state are class-wide and outlive a test, so they are reset
        // here and again in TearDown; otherwise heat from one test would add to the sums of the
        // next.
        AICharacter_Guards::ResetStatics();
        AICharacter_Camera::ResetStatics();
        m_Player = MakePlayer({2.0f, 0.0f});
        // With the worn outfit equal to the appropriate one he gives no offence, so heat stays at
        // 0 until a test changes something.
        m_Player->appropriateOutfit = m_Player->currentOutfit = Character::eOutfit::Inmate;
        m_Controller = m_Player->GetGameObject()->GetComponent<Player>();
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetLayer(m_Prison);
        go->AddComponent<AIBehaviourController>()->IsCamera = true;
        m_Cam = go->AddComponent<AICharacter_Camera>();
        const auto sprite = [&](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->GetTransform()->SetParent(go->GetTransform());
            return child->AddComponent<engine::SpriteRenderer>();
        };
        m_Cam->deadCamAnim = sprite("Dead");
        m_Cam->noPlayerAnim = sprite("NoPlayer");
        m_Cam->goodPlayerAnim = sprite("Good");
        m_Cam->badPlayerAnim = sprite("Bad");
        m_Calls = engine::GameObject::Create("Calls")->AddComponent<GuardCallCounter>();
    }
    void TearDown() override {
        AICharacter_Guards::ResetStatics();
        AICharacter_Camera::ResetStatics();
        AILevel::TearDown();
    }
    float Heat() const { return AICharacter_Guards::GetHeat(); }
    void MovePlayer(float x) { m_Player->GetTransform()->SetPosition({x, 0.0f, 0.0f}); }
    // The one picture shown, or null when none or more than one is.
    engine::SpriteRenderer* Shown() const {
        engine::SpriteRenderer* shown = nullptr;
        for (auto* r : {m_Cam->deadCamAnim.Get(), m_Cam->noPlayerAnim.Get(), m_Cam->goodPlayerAnim.Get(),
                        m_Cam->badPlayerAnim.Get()}) {
            if (!r->IsEnabled()) continue;
            // A second enabled picture ends the search with null, so comparing the result with one
            // picture also proves that the other three are off.
            if (shown) return nullptr;
            shown = r;
        }
        return shown;
    }

    Character* m_Player = nullptr;
    Player* m_Controller = nullptr;
    AICharacter_Camera* m_Cam = nullptr;
    GuardCallCounter* m_Calls = nullptr;
};

TEST_F(Cameras, NakedPlayerIsJudgedOnSightAndOnEachNewArea) {
    m_Player->currentOutfit = Character::eOutfit::None;
    Frames(20);
    EXPECT_FLOAT_EQ(Heat(), 15.5f) << "once, not every step in view";
    EXPECT_EQ(Shown(), m_Cam->badPlayerAnim.Get());
    m_Controller->location = Player::eLocation::Gym;
    Frames(20);
    EXPECT_FLOAT_EQ(Heat(), 31.0f);
    m_Controller->location = Player::eLocation::Shower;
    Frames(5);
    EXPECT_FLOAT_EQ(Heat(), 31.0f) << "naked in the shower is no offence";

    MovePlayer(30.0f);
    Frames(2);
    EXPECT_EQ(Shown(), m_Cam->noPlayerAnim.Get());
    EXPECT_FALSE(m_Cam->playerHasBeenNaughty);
}

TEST_F(Cameras, DressedPlayerInViewOnlyShowsTheGoodPicture) {
    Frames(10);
    EXPECT_FLOAT_EQ(Heat(), 0.0f);
    EXPECT_EQ(Shown(), m_Cam->goodPlayerAnim.Get());
    EXPECT_TRUE(AICharacter_Camera::CanAnyCamSeeThePlayer());
}

// The player's blows fall at 0 s, 0.5 s and 1.3 s. The first and third count, 25.5 + 25.5 = 51.
// The third comes only 0.8 s after the second, so an ignored blow doesn't restart the cool-down.
TEST_F(Cameras, BlowsWithinTheCoolDownCountOnce) {
    engine::GameObject* other = MakeAI("Victim", {2.0f, 1.0f})->GetGameObject();
    Frames(2);
    AIWorldEventMan::TriggerFightHappening(m_Player->GetGameObject(), other);
    Frames(25);  // 0.5 s
    AIWorldEventMan::TriggerFightHappening(m_Player->GetGameObject(), other);
    EXPECT_FLOAT_EQ(Heat(), 25.5f);
    Frames(40);  // past 1.2 s since the first blow
    AIWorldEventMan::TriggerFightHappening(m_Player->GetGameObject(), other);
    EXPECT_FLOAT_EQ(Heat(), 51.0f);
    AIWorldEventMan::TriggerFightHappening(other, m_Player->GetGameObject());
    // The victim's first blow falls within the cool-down of the player's last one. After 70
    // frames, 1.4 s, that can no longer explain an unchanged heat, so the second blow shows that
    // the attacker matters.
    Frames(70);
    AIWorldEventMan::TriggerFightHappening(other, m_Player->GetGameObject());
    EXPECT_FLOAT_EQ(Heat(), 51.0f) << "only the player's blows count";
}

TEST_F(Cameras, DisguisedPlayerAtTheThresholdIsCalledInEveryStep) {
    // The disguise is put on out of view, so the camera first sees him already wearing it.
    MovePlayer(30.0f);
    Frames(1);
    m_Player->isDisguised = true;
    MovePlayer(2.0f);
    // Exactly the threshold, which is enough: ten frames bring ten calls. At 84 there are none,
    // and the disguise itself adds no heat.
    AICharacter_Guards::heat = 85.0f;
    Frames(10);
    EXPECT_EQ(m_Calls->calls, 10);
    AICharacter_Guards::heat = 84.0f;
    const int before = m_Calls->calls;
    Frames(10);
    EXPECT_EQ(m_Calls->calls, before);
    EXPECT_FLOAT_EQ(Heat(), 84.0f);
    EXPECT_TRUE(AICharacter_Camera::CanAnyCamSeeThePlayer());
}

// The theft adds 25.5 to 70, which passes 85. The call comes within the trigger itself, as no
// frame runs before the check.
TEST_F(Cameras, HeatReachingTheThresholdCallsAGuard) {
    AICharacter_Guards::heat = 70.0f;
    Frames(1);
    AIWorldEventMan::TriggerThieving(m_Player->GetGameObject());
    EXPECT_EQ(m_Calls->calls, 1);
    EXPECT_FLOAT_EQ(Heat(), 95.5f);
}

// Coming into view with a tool in illegal use in his hand (digging, here) calls a guard to the
// camera and shows the bad picture; the same tool in legal use does neither.
TEST_F(Cameras, ThePlayerSeenUsingAnItemIllegallyIsReported) {
    engine::GameObject* tool = engine::GameObject::Create("Trowel");
    tool->SetTag("GameItem");
    ItemObject* item = tool->AddComponent<ItemObject>();
    ItemInventory* pockets = m_Player->item_inventory.Get();
    MovePlayer(20.0f);
    Frames(1);
    // Asserted, because without the tool in the slot neither round below would test anything.
    ASSERT_TRUE(pockets->AddItemToSlot(tool, 0));
    pockets->SetCurrentIndex(0);
    // The tool is in use in both rounds; digging is the only thing that differs between them.
    item->bItemInUse = true;
    for (const bool digging : {false, true}) {
        item->bIsDigging = digging;
        // Each round takes him out of view first so that he is seen anew, and the counter is
        // cleared there so that only this sighting counts.
        MovePlayer(20.0f);
        Frames(2);
        m_Calls->calls = 0;
        MovePlayer(2.0f);
        Frames(2);
        EXPECT_EQ(m_Calls->calls, digging ? 1 : 0) << (digging ? "digging" : "in legal use");
        EXPECT_EQ(Shown(), digging ? m_Cam->badPlayerAnim.Get() : m_Cam->goodPlayerAnim.Get());
    }
    EXPECT_EQ(Heat(), 0.0f) << "a call, not heat";
}

TEST_F(Cameras, CoveredCameraIgnoresEverythingForItsTime) {
    Frames(2);
    m_Cam->DisableCam(30.0f);
    m_Player->currentOutfit = Character::eOutfit::None;
    Frames(50);
    AIWorldEventMan::TriggerThieving(m_Player->GetGameObject());
    AIWorldEventMan::TriggerEscapeAttempt(m_Player->GetGameObject());
    EXPECT_FLOAT_EQ(Heat(), 0.0f);
    EXPECT_EQ(Shown(), m_Cam->deadCamAnim.Get());
    EXPECT_FALSE(AICharacter_Camera::CanAnyCamSeeThePlayer());
    Frames(1440);  // 29.8 s in all
    EXPECT_FLOAT_EQ(Heat(), 0.0f);
    // Brings the total to 30.1 s, just past the 30 s cover. The 15.5 is for his nakedness alone:
    // the theft and the escape attempt reported meanwhile were not saved up.
    Frames(15);
    EXPECT_FLOAT_EQ(Heat(), 15.5f) << "working again, it judges him afresh";
    EXPECT_EQ(Shown(), m_Cam->badPlayerAnim.Get());
}

// Two causes keep the camera dead, and each has to end by itself. After 2 s the 0.5 s cover is
// over, yet the theft adds no heat until the generator is back on.
TEST_F(Cameras, UnpoweredCameraStaysDeadUntilThePowerReturns) {
    Frames(2);
    m_Cam->DisableCam(0.5f);
    AIWorldEventMan::TriggerGeneratorOff();
    Frames(100);
    EXPECT_FALSE(m_Cam->IsCameraDisabled) << "the cover wears off";
    AIWorldEventMan::TriggerThieving(m_Player->GetGameObject());
    EXPECT_FLOAT_EQ(Heat(), 0.0f);
    EXPECT_EQ(Shown(), m_Cam->deadCamAnim.Get());
    AIWorldEventMan::TriggerGeneratorOn();
    AIWorldEventMan::TriggerThieving(m_Player->GetGameObject());
    EXPECT_FLOAT_EQ(Heat(), 25.5f);
    // The theft counts as soon as the power returns, while the picture is checked only after
    // frames have run.
    Frames(2);
    EXPECT_EQ(Shown(), m_Cam->badPlayerAnim.Get());
}

}  // namespace
