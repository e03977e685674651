// Animator: transitions on parameters and triggers, speed, play and cross-fade, layers, controller swaps.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFormat.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Animator;
using Kind = engine::AnimatorTriggerEvent::Kind;

// Steps a real Animator through a TestApp and checks which state, frame and sprite each layer ends
// up with. The fixture puts the animator and one SpriteRenderer on a character and a second
// renderer on its Outfit child, so the two layers of the Walker controller drive separate
// pictures. A test usually sets parameters, advances some frames, then reads state and sprite
// names: parameters take effect at a step, while Play, SetController and Rebind show their result
// at once. Sixty frames make one second, so 30 frames at 4 pictures a second reach frame 2.
// Warnings and errors are read back from the memory log.
class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        // Controllers from the fixtures; the map tiles they show come from the generated art.
        engine::DataRoots::SetSourceRoot(test::FixturePath("anim"));
        m_Character = engine::GameObject::Create("Character");
        m_Body = m_Character->AddComponent<engine::SpriteRenderer>();
        auto* outfit = engine::GameObject::Create("Outfit", m_Character->GetTransform());
        m_Outfit = outfit->AddComponent<engine::SpriteRenderer>();
        m_Animator = m_Character->AddComponent<Animator>();
        // Both renderers exist by now because a layer looks for its renderer when the controller
        // is set; one added later needs Rebind. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(m_Animator->SetController("Animators/Walker"));
    }
    // The source root is static and outlives the fixture, so it is set again here to keep the
    // fixture path from leaking into later tests.
    void TearDown() override { engine::DataRoots::SetSourceRoot(""); }

    // A renderer without a sprite reads as an empty name, so a test fails on a comparison instead
    // of dereferencing null.
    std::string BodySprite() const { return m_Body->GetSprite() ? m_Body->GetSprite()->GetName() : ""; }
    std::string OutfitSprite() const { return m_Outfit->GetSprite() ? m_Outfit->GetSprite()->GetName() : ""; }

    // Declared first, so the app is built before the log sink and the object pointers and
    // destroyed after them.
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::GameObject* m_Character = nullptr;
    engine::SpriteRenderer* m_Body = nullptr;
    engine::SpriteRenderer* m_Outfit = nullptr;
    Animator* m_Animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheEntryStatesAndDrivesEachLayersRenderer) {
    EXPECT_EQ(m_Animator->GetLayerCount(), 2);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown");
    EXPECT_EQ(m_Animator->GetCurrentStateName(1), "Plain") << "no entry attribute: the first state";
    EXPECT_EQ(BodySprite(), "FloorConcrete");
    EXPECT_EQ(OutfitSprite(), "GroundGrass");
    EXPECT_EQ(m_Animator->GetLayerIndex("Outfit"), 1);
    EXPECT_EQ(m_Animator->GetLayerRenderer(1), m_Outfit);
    EXPECT_FLOAT_EQ(m_Animator->GetCurrentClipLength(0), 1.0f) << "4 frames at 4 a second";
    m_App.Frames(30);
    EXPECT_EQ(m_Animator->GetCurrentFrameIndex(0), 2);
    EXPECT_EQ(BodySprite(), "FloorWood");
    // That makes 75 frames, or 1.25 s, on a clip 1 s long. The whole part counts loops and the
    // rest picks the picture: 0.25 of 4 frames is frame 1.
    m_App.Frames(45);
    EXPECT_NEAR(m_Animator->GetNormalizedTime(0), 1.25f, 1e-4f) << "a looping state counts its loops";
    EXPECT_EQ(m_Animator->GetCurrentFrameIndex(0), 1);
}

// One parameter change and the state expected in each layer after a single step. Both layers are
// named because they share one set of parameters, yet choose their transitions independently.
struct ConditionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* bodyState;
    const char* outfitState;
};
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}
// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second testing::Test base.
class AnimatorConditions : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, AParameterChangeIsTakenOnTheNextUpdate) {
    const ConditionCase& c = GetParam();
    c.set(*m_Animator);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown") << "nothing happens before the animator steps";
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), c.bodyState);
    EXPECT_EQ(m_Animator->GetCurrentStateName(1), c.outfitState);
}

INSTANTIATE_TEST_SUITE_P(
    Walker, AnimatorConditions,
    testing::Values(
        ConditionCase{"IntEquals", [](Animator& a) { a.SetInteger("Direction", 1); }, "WalkLeft", "Plain"},
        ConditionCase{"IntOther", [](Animator& a) { a.SetInteger("Direction", 2); }, "WalkDown", "Plain"},
        ConditionCase{"BoolTrueOnEveryLayer", [](Animator& a) { a.SetBool("isCarrying", true); }, "CarryDown",
                      "Carry"},
        ConditionCase{"FloatGreater", [](Animator& a) { a.SetFloat("Speed", 3.0f); }, "Run", "Plain"},
        ConditionCase{"FloatGreaterIsStrict", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "WalkDown",
                      "Plain"},
        ConditionCase{"FloatLess", [](Animator& a) { a.SetFloat("Speed", -2.0f); }, "Idle", "Plain"},
        ConditionCase{"FirstTransitionInFileOrder",
                      [](Animator& a) {
                          // Both conditions hold at the same step. The flag is set first and
                          // WalkLeft still wins in layer 0, so the order of the setter calls does
                          // not decide; layer 1 reacts to the flag alone.
                          a.SetBool("isCarrying", true);
                          a.SetInteger("Direction", 1);
                      },
                      "WalkLeft", "Carry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ChangesMadeInUpdateAreSeenInTheSameFrame) {
    struct Turner : engine::Component {
        Animator* target = nullptr;
        int frames = 0;
        void Update() override {
            // The counter is raised before the test, so the change comes in the third Update: two
            // frames must leave WalkDown in place and the third must already show WalkLeft.
            if (++frames == 3) target->SetInteger("Direction", 1);
        }
    };
    // Created after the animator, so it runs later in Update: the animator still steps after it.
    m_Character->AddComponent<Turner>()->target = m_Animator;
    m_App.Frames(2);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown");
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft");
    EXPECT_EQ(BodySprite(), "WallH");
}

// A layer whose transitions did not hold is not looked at again until a parameter changes; a jump
// into another state counts as a change too.
TEST_F(AnimatorTest, ASettledLayerWakesForStatesAndParameters) {
    m_Animator->SetInteger("Direction", 1);
    m_App.Frames(30);
    ASSERT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft");
    // Direction is still 1, so no parameter changes here. The jump itself must make the layer look
    // at its transitions again, or it would stay in WalkDown.
    m_Animator->Play("WalkDown");
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft") << "WalkDown's transition holds at once";

    m_App.Frames(30);
    // Neither call may move the layer: the first writes the value already held, the second changes
    // a parameter that WalkLeft's transitions do not test.
    m_Animator->SetInteger("Direction", 1);
    m_Animator->SetFloat("Speed", 3.0f);
    m_App.Frames(30);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft")
        << "the same value, and a speed WalkLeft ignores";
    m_Animator->SetInteger("Direction", 2);
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown") << "settled for 60 frames, then woken";
    // A layer takes one transition per step here: the step before went from WalkLeft to WalkDown,
    // and Speed, 3.0 all along, is acted on at this one.
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "Run") << "the speed set while WalkLeft was settled";
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnce) {
    m_Animator->SetTrigger("StartKO");
    // A trigger is a flag, not a counter. The second call is recorded in the history but does not
    // queue another firing.
    m_Animator->SetTrigger("StartKO");
    EXPECT_TRUE(m_Animator->GetTrigger("StartKO"));
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "KO");
    EXPECT_FALSE(m_Animator->GetTrigger("StartKO")) << "taking the transition consumed it";
    // Three frames at 8 a second, then the exit-time transition.
    m_App.Frames(22);
    // Three frames at 8 a second last 0.375 s, which is 22.5 steps. After 22 steps KO has run
    // about 0.367 s and stays; the 23rd passes the end and moves to Down.
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "KO");
    EXPECT_EQ(BodySprite(), "FencePost") << "a one-shot state holds its last frame";
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "Down");
    m_App.Frames(60);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "Down") << "the trigger did not fire a second time";
    m_Animator->SetTrigger("StopKO");
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown");

    m_Animator->SetTrigger("StartKO");
    m_Animator->ResetTrigger("StartKO");
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkDown") << "a reset trigger is gone";

    std::vector<std::pair<std::string, Kind>> history;
    for (const auto& e : m_Animator->GetTriggerHistory()) history.emplace_back(e.name, e.kind);
    // Both Set entries appear although the second changed nothing, and a reset is told apart from
    // a consumption.
    std::vector<std::pair<std::string, Kind>> expect = {
        {"StartKO", Kind::Set},   {"StartKO", Kind::Set},     {"StartKO", Kind::Consumed},
        {"StopKO", Kind::Set},    {"StopKO", Kind::Consumed}, {"StartKO", Kind::Set},
        {"StartKO", Kind::Reset},
    };
    EXPECT_EQ(history, expect);
    // Entry 2 is the first Consumed event, stamped with the first stepped frame.
    EXPECT_EQ(m_Animator->GetTriggerHistory()[2].frame, 1);
}

TEST_F(AnimatorTest, SpeedZeroFreezesTheFrame) {
    m_App.Frames(15);  // a quarter second: frame 1
    ASSERT_EQ(BodySprite(), "FloorTiles");
    m_Animator->SetSpeed(0.0f);
    const float frozenAt = m_Animator->GetNormalizedTime(0);
    m_App.Frames(90);
    EXPECT_EQ(BodySprite(), "FloorTiles");
    EXPECT_FLOAT_EQ(m_Animator->GetNormalizedTime(0), frozenAt);
    // A negative speed is clamped to 0, so animations cannot run backwards.
    m_Animator->SetSpeed(-3.0f);
    EXPECT_FLOAT_EQ(m_Animator->GetSpeed(), 0.0f);
    m_Animator->SetSpeed(2.0f);
    m_App.Frames(8);  // 0.25 s more of animation time
    // Eight steps at double speed add about 0.267 s to the frozen 0.25 s. At 4 frames a second,
    // 0.517 s falls in frame 2; seven steps would give 0.483 s and still show frame 1.
    EXPECT_EQ(BodySprite(), "FloorWood");
    // Game time stopped stops the animation too.
    engine::Time::SetTimeScale(0.0f);
    m_App.Frames(60);
    EXPECT_EQ(BodySprite(), "FloorWood");
}

// Steps that keep the frame leave the renderer alone, but a sprite set on it from outside is
// replaced by the frame's at the next step, as a step that changes the frame would.
TEST_F(AnimatorTest, ASpriteSetFromOutsideGivesWayToTheFrameAtTheNextStep) {
    // Frame 1 lasts from 0.25 s to 0.5 s, so the next step does not change the frame and the check
    // cannot pass through an ordinary frame change.
    m_App.Frames(15);  // frame 1 for the next quarter second
    ASSERT_EQ(BodySprite(), "FloorTiles");
    auto other = m_Outfit->GetSprite();
    m_Body->SetSprite(other);
    m_App.Frames(1);
    EXPECT_EQ(BodySprite(), "FloorTiles");
    m_Body->SetSprite(other);
    m_Animator->SetSpeed(0.0f);
    m_App.Frames(1);
    EXPECT_EQ(BodySprite(), "FloorTiles") << "a frozen frame is still applied";
}

TEST_F(AnimatorTest, AControllerSwapKeepsTheParametersTheNewControllerKnows) {
    m_Animator->SetInteger("Direction", 1);
    m_Animator->SetBool("isCarrying", true);
    m_Animator->SetFloat("Speed", 3.0f);
    m_Animator->SetTrigger("StartKO");
    ASSERT_TRUE(m_Animator->SetController("Animators/Carrier"));
    EXPECT_EQ(m_Animator->GetInteger("Direction"), 1) << "same name and type: kept";
    // Walker declares isCarrying as a Bool and Carrier as an Int with default 7. The true set
    // above is dropped, not converted to 1.
    EXPECT_EQ(m_Animator->GetInteger("isCarrying"), 7) << "another type: the new default";
    EXPECT_TRUE(m_Animator->GetTrigger("StartKO")) << "a set trigger stays set";
    EXPECT_FLOAT_EQ(m_Animator->GetFloat("Hurry"), 1.5f);
    EXPECT_FALSE(m_Animator->HasParameter("Speed"));
    // Reading a name the controller lacks gives 0 and logs a warning, whereas HasParameter is the
    // way to ask.
    EXPECT_FLOAT_EQ(m_Animator->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "\"Speed\" is not in the controller"));
    EXPECT_EQ(m_Animator->GetLayerCount(), 1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "Stand");
    EXPECT_EQ(BodySprite(), "WallCornerTL");

    // Back again: what the middle controller lacked starts from the defaults.
    ASSERT_TRUE(m_Animator->SetController("Animators/Walker"));
    EXPECT_EQ(m_Animator->GetInteger("Direction"), 1);
    // The type differs again on the way back, so the flag starts from Walker's default and the
    // true set before the first swap is gone.
    EXPECT_FALSE(m_Animator->GetBool("isCarrying"));
    EXPECT_FLOAT_EQ(m_Animator->GetFloat("Speed"), 0.0f);

    // A failed load returns false and leaves the current controller in place.
    EXPECT_FALSE(m_Animator->SetController("Animators/NoSuchSet"));
    EXPECT_EQ(m_Animator->GetController()->GetResourcePath(), "Animators/Walker");
    // The cast selects the overload that takes a controller pointer. Null removes the controller:
    // the animator can still be stepped, state names read as empty, and a set parameter is not
    // kept.
    m_Animator->SetController(static_cast<engine::AnimatorController*>(nullptr));
    m_App.Frames(2);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "");
    m_Animator->SetBool("isCarrying", true);
    EXPECT_FALSE(m_Animator->GetBool("isCarrying"));
}

TEST_F(AnimatorTest, PlayAndCrossFadeJumpToNamedStates) {
    // Layer -1 searches the layers for the state. Half of KO's three frames is 1.5, so frame 1
    // shows, without waiting for a step.
    m_Animator->Play("KO", -1, 0.5f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "KO");
    EXPECT_NEAR(m_Animator->GetNormalizedTime(0), 0.5f, 1e-5f);
    EXPECT_EQ(BodySprite(), "FenceV") << "the frame shows at once";

    m_Animator->SetInteger("Direction", 1);  // so WalkLeft stays
    // A fade of 0.5 s takes 30 steps. Until it ends the old state stays current and the target is
    // reported as the next state.
    m_Animator->CrossFade("WalkLeft", 0.5f);
    EXPECT_TRUE(m_Animator->IsInTransition(0));
    EXPECT_EQ(m_Animator->GetNextStateName(0), "WalkLeft");
    m_App.Frames(12);  // 0.2 s: still the first half
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "KO");
    // KO keeps running during the fade: from 0.1875 s it reaches about 0.39 s, past its 0.375 s
    // length. It holds its last frame, and its exit-time transition does not interrupt the fade.
    EXPECT_EQ(BodySprite(), "FencePost");
    m_App.Frames(6);  // 0.3 s: the second half shows the new state
    EXPECT_EQ(BodySprite(), "WallV");
    m_App.Frames(12);
    EXPECT_FALSE(m_Animator->IsInTransition(0));
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft");
    // WalkLeft has been advancing since the fade began, so after 0.5 s it has completed one loop
    // instead of starting at 0.
    EXPECT_NEAR(m_Animator->GetNormalizedTime(0), 1.0f, 1e-4f) << "the new state ran during the fade";

    m_Animator->Play("Carry");
    EXPECT_EQ(m_Animator->GetCurrentStateName(1), "Carry") << "layer -1: the layer that has the state";
    // An explicit layer is not widened to a search: Carry exists in layer 1, but this call just
    // logs a warning. The failed calls leave layer 0 where it was.
    m_Animator->Play("Carry", 0);
    m_Animator->Play("Nowhere");
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "no state \"Carry\" in layer 0"));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning, "no state \"Nowhere\""));
    EXPECT_EQ(m_Animator->GetCurrentStateName(0), "WalkLeft");
}

TEST_F(AnimatorTest, WeightsEnabledAndWrongParametersAreSafe) {
    m_Animator->SetLayerWeight(1, 0.0f);
    m_Animator->SetBool("isCarrying", true);
    m_App.Frames(1);
    EXPECT_EQ(m_Animator->GetCurrentStateName(1), "Carry") << "a layer of weight 0 still steps";
    EXPECT_EQ(OutfitSprite(), "GroundGrass") << "but leaves its renderer alone";
    // Weights are clamped to at most 1. Raising one from 0 applies the layer's current frame at
    // once, with no step in between.
    m_Animator->SetLayerWeight(1, 4.0f);
    EXPECT_FLOAT_EQ(m_Animator->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(OutfitSprite(), "GroundWater");

    m_Animator->SetEnabled(false);
    m_App.Frames(30);
    EXPECT_EQ(BodySprite(), "GroundEarth") << "a disabled animator stands still";
    // A disabled animator leaves the module's count, and enabling it puts it back.
    EXPECT_EQ(engine::AnimatorModule::Get()->GetAnimatorCount(), 0u);
    m_Animator->SetEnabled(true);

    m_Animator->SetInteger("isCarrying", 3);
    m_Animator->SetInteger("isCarrying", 4);
    m_Animator->SetTrigger("Direction");
    EXPECT_TRUE(m_Animator->GetBool("isCarrying")) << "a wrong type changes nothing";
    // Three calls used a wrong type, but under two names: isCarrying twice and Direction once.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning), 2) << "each name is reported once";
    // Layer indices out of range, negative ones included, give an empty name or -1, so callers
    // need not check them first.
    EXPECT_EQ(m_Animator->GetLayerName(5), "");
    EXPECT_EQ(m_Animator->GetCurrentStateName(-1), "");
    EXPECT_EQ(m_Animator->GetCurrentFrameIndex(9), -1);
}

TEST_F(AnimatorTest, MissingSpritesAndRenderersAreLoggedAndSkipped) {
    // Setting the controller still succeeds: a missing sprite or renderer costs that frame or that
    // layer its picture, not the whole controller.
    ASSERT_TRUE(m_Animator->SetController("Animators/MissingParts"));
    EXPECT_TRUE(
        m_Log.Contains(engine::LogLevel::Error,
                       "MissingParts.controller:7: the atlas Atlases/MapTiles has no sprite NoSuchSprite"));
    EXPECT_TRUE(
        m_Log.Contains(engine::LogLevel::Warning, "layer \"Hat\" finds no SpriteRenderer at \"Head/Hat\""));
    EXPECT_EQ(BodySprite(), "FloorWood");
    m_App.Frames(40);
    EXPECT_EQ(m_Animator->GetCurrentFrameIndex(0), 1);
    EXPECT_EQ(BodySprite(), "FloorWood") << "a missing frame keeps the picture";
    // The Hat layer has no renderer yet, but its states run as usual.
    EXPECT_EQ(m_Animator->GetCurrentStateName(1), "On");

    // The renderer appears later: Rebind finds it.
    auto* head = engine::GameObject::Create("Head", m_Character->GetTransform());
    auto* hat =
        engine::GameObject::Create("Hat", head->GetTransform())->AddComponent<engine::SpriteRenderer>();
    // A renderer created after the controller was set is not picked up until this call, which also
    // shows the current frame immediately.
    m_Animator->Rebind();
    ASSERT_NE(hat->GetSprite(), nullptr);
    EXPECT_EQ(hat->GetSprite()->GetName(), "FencePost");
}

TEST_F(AnimatorTest, FieldsFromDataSetTheControllerAndSpeed) {
    engine::ObjectTree tree;
    std::string error;
    ASSERT_TRUE(engine::ObjectFormat::LoadString(R"(<Template>
  <Object name="Inmate">
    <SpriteRenderer />
    <Animator m_Controller="Animators/Walker" m_Speed="2" />
    <Object name="Outfit"><SpriteRenderer /></Object>
  </Object>
</Template>)",
                                                 "inmate", tree, &error))
        << error;
    engine::Template inmate(std::move(tree));
    auto* go = engine::Instantiate(&inmate);
    auto* a = go->GetComponent<Animator>();
    EXPECT_EQ(a->GetCurrentStateName(0), "WalkDown");
    EXPECT_FLOAT_EQ(a->GetSpeed(), 2.0f);
    // Outfit comes after the Animator in the text, so its renderer can be found only once the
    // whole object tree has been built.
    EXPECT_EQ(a->GetLayerRenderer(1),
              go->GetTransform()->Find("Outfit")->GetGameObject()->GetComponent<engine::SpriteRenderer>());
    // 15 frames at double speed are 0.5 s of animation, which is frame 2 at 4 frames a second.
    m_App.Frames(15);
    EXPECT_EQ(a->GetCurrentFrameIndex(0), 2) << "twice the speed";
    // Cloned from an object already in frame 2, so a result of 0 shows that playback position is
    // not copied, while the controller is shared by pointer.
    auto* copy = engine::Instantiate(go);
    EXPECT_EQ(copy->GetComponent<Animator>()->GetController(), a->GetController());
    EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentFrameIndex(0), 0) << "a copy starts afresh";
}

}  // namespace
