// Character: facing from a vector, walking, the animator parameters on every layer, the attack
// animation, outfits and animation sets, and the drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "CharacterTestUtil.h"
#include "ai/AIMovement.h"
#include "characters/BaseCharacterState.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemObject.h"
#include "world/MapsConfiguration.h"

namespace {

using Dir = Character::eDirection;
using Outfit = Character::eOutfit;

// The names stand in the order of the enum's values, Down 0 to Right 3, because the value is used
// as the index. A changed enum order needs the same change here.
const char* Name(Dir d) {
    static constexpr const char* names[] = {"Down", "Left", "Up", "Right"};
    return names[static_cast<int>(d)];
}

// ---------------------------------------------------------------- the direction table

struct DirectionCase {
    const char* name;
    engine::Vector2 vector;
    // Full width in degrees of the up sector and of the down sector, each centred on the vertical.
    // Half of it lies on either side, so 60 reaches 30 degrees to the left and right.
    float arc;
    Dir expected;
};
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name << " (" << c.vector.x << ", " << c.vector.y << ") arc " << c.arc;
}

// Joins the character level with a parameter, so each direction case runs on a level of its own.
class Directions : public chartest::CharacterLevel, public testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, AVectorFacesTheSectorItLiesIn) {
    const DirectionCase& k = GetParam();
    Character* c = Make("A");
    // Set on the character before the lookup, since the arc belongs to the character and is not
    // passed with the vector.
    c->upDownFacingArc = k.arc;
    EXPECT_EQ(c->GetDirectionFromVector(k.vector), k.expected)
        << "got " << Name(c->GetDirectionFromVector(k.vector)) << ", expected " << Name(k.expected);
}

// The close cases sit around the 30 degree edge: (0.5, 1) leans about 26.6 degrees from the
// vertical and is Up, while (0.6, 1) leans about 31 and is Right. A diagonal leans 45, so it is
// sideways with an arc of 60 but vertical with 120, whose half is 60.
INSTANTIATE_TEST_SUITE_P(Character, Directions,
                         testing::Values(DirectionCase{"Right", {1, 0}, 60, Dir::Right},
                                         DirectionCase{"Left", {-1, 0}, 60, Dir::Left},
                                         DirectionCase{"Up", {0, 1}, 60, Dir::Up},
                                         DirectionCase{"Down", {0, -1}, 60, Dir::Down},
                                         DirectionCase{"UpRightIsRight", {1, 1}, 60, Dir::Right},
                                         DirectionCase{"UpLeftIsLeft", {-1, 1}, 60, Dir::Left},
                                         DirectionCase{"DownRightIsRight", {1, -1}, 60, Dir::Right},
                                         DirectionCase{"DownLeftIsLeft", {-1, -1}, 60, Dir::Left},
                                         DirectionCase{"InsideTheUpSector", {0.5f, 1}, 60, Dir::Up},
                                         DirectionCase{"JustOutsideTheUpSector", {0.6f, 1}, 60, Dir::Right},
                                         DirectionCase{"InsideTheDownSector", {-0.5f, -1}, 60, Dir::Down},
                                         DirectionCase{"LengthDoesNotMatter", {0, 0.001f}, 60, Dir::Up},
                                         DirectionCase{"AWideUpSector", {1, 1}, 120, Dir::Up},
                                         DirectionCase{"AWideDownSector", {-1, -1}, 120, Dir::Down}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- facing and walking

class FacingTest : public chartest::CharacterLevel {
protected:
    // A started inmate made from its template: a body and three outfit layers.
    Character* Inmate() {
        // The frame after creation lets the components start before a test changes them. A failed
        // load is only recorded by the expectation, so it does not stop the helper.
        Character* c = FromTemplate("Inmate");
        EXPECT_NE(c, nullptr);
        Frames(1);
        return c;
    }
    // The body's animator comes first and the three outfits follow, hidden ones included, so a
    // loop over the list also covers layers that are not being shown.
    static std::vector<engine::Animator*> Layers(const Character* c) {
        return {c->characterAnimator.Get(), c->inmateOutfitAnimator.Get(), c->guardOutfitAnimator.Get(),
                c->medicOutfitAnimator.Get()};
    }
};

// One call must reach the body, the hidden outfits and the torch. The parameter is checked at
// once, but the state names only after some frames, since the animators change state when they
// update.
TEST_F(FacingTest, FacingSetsTheDirectionOnEveryLayerAndTurnsTheTorch) {
    Character* c = Inmate();
    engine::GameObject* torch = engine::GameObject::Create("Torch", c->GetTransform());
    c->torchLight = torch;
    c->FaceDirection(Dir::Right);
    EXPECT_EQ(c->facingDirection, Dir::Right);
    for (engine::Animator* a : Layers(c)) EXPECT_EQ(a->GetInteger("Direction"), 3) << a->GetName();
    EXPECT_FLOAT_EQ(torch->GetTransform()->GetLocalRotation(), 270.0f);
    Frames(2);
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "IdleRight");
    EXPECT_EQ(c->inmateOutfitAnimator->GetCurrentStateName(), "IdleRight") << "the outfit follows the body";
    // The guard layer was hidden while the direction was set. Once shown, it must reach the same
    // state without another FaceDirection call.
    c->SetCurrentOutfit(Outfit::Guard, false);
    Frames(2);
    EXPECT_EQ(c->guardOutfitAnimator->GetCurrentStateName(), "IdleRight")
        << "a layer shown later follows too";
    // Angles run counter-clockwise from Up: Left is 90, Down 180 and Right 270, which is also the
    // torch's rotation above.
    for (Dir d : {Dir::Down, Dir::Left, Dir::Up, Dir::Right}) {
        EXPECT_FLOAT_EQ(Character::GetAngleFromDirection(d), d == Dir::Down   ? 180.0f
                                                             : d == Dir::Left ? 90.0f
                                                             : d == Dir::Up   ? 0.0f
                                                                              : 270.0f);
    }
}

// Sleep blocks the turn but not the step: Walk returns true while the facing and the animator's
// direction both stay Left, which is 1.
TEST_F(FacingTest, ASleepingCharacterKeepsItsFacingWhateverItIsTold) {
    Character* c = Inmate();
    c->FaceDirection(Dir::Left);
    c->isAsleep = true;
    c->FaceDirection(Dir::Up);
    EXPECT_EQ(c->facingDirection, Dir::Left);
    EXPECT_TRUE(c->Walk({1, 0}, false)) << "walking is not refused";
    EXPECT_EQ(c->facingDirection, Dir::Left);
    EXPECT_EQ(c->characterAnimator->GetInteger("Direction"), 1);
}

TEST_F(FacingTest, WalkingFacesMovesAndRemembersTheDirection) {
    Character* c = Inmate();
    c->GetTransform()->SetPosition({1, 1, 0});
    // Half a unit down takes y from 1 to 0.5. The remembered direction is (0, -1), so its length
    // does not depend on the length of the step.
    EXPECT_TRUE(c->Walk({0, -0.5f}, false));
    EXPECT_EQ(c->facingDirection, Dir::Down);
    EXPECT_EQ(c->vDir, engine::Vector2(0, -1));
    EXPECT_NEAR(c->GetTransform()->GetPosition().y, 0.5f, 1e-6f) << "translated without physics";

    // A refused walk must leave both the facing and the remembered direction from the last real
    // step, as others may still read them while the character stands.
    EXPECT_FALSE(c->Walk({0, 0}, false)) << "a zero vector does not walk";
    EXPECT_EQ(c->vDir, engine::Vector2(0, -1));
    EXPECT_EQ(c->facingDirection, Dir::Down);

    c->isKnockedOut = true;

    c->koTimer = 100.0f;  // stays out for the test
    EXPECT_FALSE(c->Walk({1, 0}, false));
    // The knock-out is cleared before binding, so the second refusal can only come from being
    // bound.
    c->isKnockedOut = false;
    c->isBound = true;
    EXPECT_FALSE(c->Walk({1, 0}, false));
    EXPECT_EQ(c->facingDirection, Dir::Down);
}

// With the second argument true the vector acts on the rigidbody. The position is therefore
// unchanged right after the call, and the velocity shows only after the physics has run for some
// frames.
TEST_F(FacingTest, WalkingWithPhysicsPushesTheBody) {
    Character* c = Inmate();
    auto* body = c->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    const engine::Vector3 before = c->GetTransform()->GetPosition();
    EXPECT_TRUE(c->Walk({5, 0}, true));
    EXPECT_EQ(c->GetTransform()->GetPosition(), before) << "a force, not a move";
    Frames(3);
    EXPECT_GT(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(c->facingDirection, Dir::Right);
}

// A state counts as running once it has an update function. Only then does its own Walk get to
// change the step, and one that returns zero stops the character.
TEST_F(FacingTest, ARunningStateMayTakeTheWalkOver) {
    struct Locked : BaseCharacterState {
        engine::Vector2 Walk(engine::Vector2) override { return {}; }
    };
    Character* c = Inmate();
    auto* state = c->GetGameObject()->AddComponent<Locked>();
    // The state is attached but has no update function yet, so the first walk goes through and
    // turns him Right. That facing is what the refused walk must leave alone.
    c->state = state;
    EXPECT_TRUE(c->Walk({1, 0}, false)) << "a state without a step is not running";
    // An empty function is enough, because what matters is that one is set and not what it does.
    state->updateFunc = [] {};
    EXPECT_TRUE(c->isInteracting());
    EXPECT_FALSE(c->Walk({0, 1}, false)) << "the state locks walking";
    EXPECT_EQ(c->facingDirection, Dir::Right);
}

// Setting the flag on the character is enough: during the frames it is passed on to the animators,
// and the outfit must show the same walk state as the body.
TEST_F(FacingTest, WalkingShowsOnEveryLayer) {
    Character* c = Inmate();
    // Without a path the inmate's own movement would set the flag back each physics step.
    c->GetComponent<AIMovement>()->SetEnabled(false);
    c->FaceDirection(Dir::Left);
    c->isWalking = true;
    // Gives the flag time to reach the animators and the animators time to change state. The same
    // wait is used on the way back to idle.
    Frames(3);
    EXPECT_TRUE(c->characterAnimator->GetBool("isWalking"));
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "WalkLeft");
    EXPECT_EQ(c->inmateOutfitAnimator->GetCurrentStateName(), "WalkLeft");
    c->isWalking = false;
    Frames(3);
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "IdleLeft");
}

// The off timer runs down while the attack plays. An attack made during that time neither resets
// the timer nor lengthens the animation, and only after it has reached zero does a new one start.
TEST_F(FacingTest, TwoAttacksWithinTheirDurationPlayOneAnimation) {
    Character* c = Inmate();
    c->PlayAttackAnimation();
    EXPECT_TRUE(c->IsAttackAnimPlaying());
    EXPECT_TRUE(c->characterAnimator->GetBool("isAttacking"));
    Frames(10);  // 0.17 s
    // Read just before the second attack with no frame between, so any difference afterwards could
    // only come from that call.
    const float left = c->attackAnimOffTimer;
    c->PlayAttackAnimation();
    EXPECT_FLOAT_EQ(c->attackAnimOffTimer, left) << "the second attack does not restart it";
    Frames(11);  // 0.35 s in all
    EXPECT_FALSE(c->IsAttackAnimPlaying());
    EXPECT_FALSE(c->inmateOutfitAnimator->GetBool("isAttacking"));
    // The timer must stop at exactly zero and not run on below it, as the next attack depends on
    // it having ended.
    EXPECT_EQ(c->attackAnimOffTimer, 0.0f);
    c->PlayAttackAnimation();
    EXPECT_TRUE(c->IsAttackAnimPlaying()) << "a new attack after the first";
}

TEST_F(FacingTest, SetThenClearAndTheDelayedTriggerTakeAFrame) {
    // Called from a frame's update, as the states do.
    struct Caller : engine::Component {
        std::function<void()> once;
        void Update() override {
            // Moves the function out of the member before calling it, so it runs in a single
            // update, and the temporary keeps it alive until it returns.
            if (once) std::exchange(once, nullptr)();
        }
    };
    Character* c = Inmate();
    auto* caller = c->GetGameObject()->AddComponent<Caller>();
    // Written from inside the update, since the first question is whether the parameter is set at
    // once, before the animators run in the same frame.
    bool setInUpdate = false;
    caller->once = [&] {
        // Set during the update, the flag is seen by the animators in that frame and is still set
        // when it ends. The next frame clears it, so it cannot send the character back to sleep
        // later.
        c->SetThenClearAnimationParameter("Sleep");
        setInUpdate = c->characterAnimator->GetBool("Sleep") && c->medicOutfitAnimator->GetBool("Sleep");
    };
    Frames(1);
    EXPECT_TRUE(setInUpdate);
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "Sleep") << "the animators saw it";
    EXPECT_TRUE(c->characterAnimator->GetBool("Sleep"));
    Frames(1);
    EXPECT_FALSE(c->characterAnimator->GetBool("Sleep")) << "cleared a frame later";

    // Unlike the call above, this one sets nothing at once: the trigger is still off right after
    // it, and the next frame fires it on the body and the outfit.
    c->OneFrameDelayTriggerAnimation("StartKO");
    EXPECT_FALSE(c->characterAnimator->GetTrigger("StartKO"));
    Frames(1);
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "KO");
    EXPECT_EQ(c->inmateOutfitAnimator->GetCurrentStateName(), "KO");
}

// Two ways to reach all layers: SetHasFood for the food flag, and SetAnimationBools for any
// parameter by name.
TEST_F(FacingTest, FoodAndCarryingShowOnEveryLayer) {
    Character* c = Inmate();
    c->SetHasFood(true);
    Frames(2);
    EXPECT_EQ(c->characterAnimator->GetCurrentStateName(), "FoodDown");
    EXPECT_EQ(c->inmateOutfitAnimator->GetCurrentStateName(), "FoodDown");
    // Food is taken away before the carrying flag is set, so the two states do not compete for the
    // layer.
    c->SetHasFood(false);
    c->SetAnimationBools("isCarrying", true);
    Frames(2);
    EXPECT_EQ(c->inmateOutfitAnimator->GetCurrentStateName(), "CarryDown");
}

// ---------------------------------------------------------------- outfits and animation sets

TEST_F(FacingTest, TheWornOutfitIsTheOnlyLayerShown) {
    Character* c = Inmate();
    auto shown = [](engine::Animator* a) { return a->GetGameObject()->ActiveSelf(); };
    EXPECT_TRUE(shown(c->inmateOutfitAnimator.Get()));
    EXPECT_FALSE(shown(c->guardOutfitAnimator.Get()));
    EXPECT_FALSE(shown(c->medicOutfitAnimator.Get()));
    EXPECT_EQ(c->currentOutfitAnimator.Get(), c->inmateOutfitAnimator.Get());
    EXPECT_FALSE(c->IsDisguised());

    // Changing the outfit swaps the shown layer, moves the current animator and remembers the
    // outfit worn before. A disguise is judged against the kind of character, so the guard's
    // uniform counts on an inmate.
    c->SetCurrentOutfit(Outfit::Guard, false);
    EXPECT_TRUE(shown(c->guardOutfitAnimator.Get()));
    EXPECT_FALSE(shown(c->inmateOutfitAnimator.Get()));
    EXPECT_EQ(c->currentOutfitAnimator.Get(), c->guardOutfitAnimator.Get());
    EXPECT_TRUE(c->IsDisguised()) << "an inmate in a guard's uniform";
    EXPECT_EQ(c->previousOutfit, Outfit::Inmate);
    EXPECT_EQ(c->GetCurrentOutfitSprite(), c->guardSprite.Get());

    // No layer is shown and there is no outfit sprite, yet the animator pointer stays on the guard
    // layer, so code that uses it still has a layer to work with.
    c->SetCurrentOutfit(Outfit::None, false);
    EXPECT_FALSE(shown(c->guardOutfitAnimator.Get()));
    EXPECT_EQ(c->currentOutfitAnimator.Get(), c->guardOutfitAnimator.Get()) << "None keeps the current layer";
    EXPECT_FALSE(c->IsDisguised());
    EXPECT_EQ(c->GetCurrentOutfitSprite(), nullptr);

    // The cast makes a value the enum does not name. It comes after None, so None must still be
    // the current outfit.
    c->SetCurrentOutfit(static_cast<Outfit>(7), true);
    EXPECT_EQ(c->currentOutfit, Outfit::None) << "a value outside the enum changes nothing";
}

// The shower's pair: the outfit is hidden, its item kept, and shown again on leaving.
TEST_F(FacingTest, RemovingTheOutfitKeepsItsItemAndRestoringShowsItAgain) {
    Character* c = Inmate();
    engine::GameObject* suit = engine::GameObject::Create("Inmates outfit");
    suit->SetTag("GameItem");
    // The item has to be marked as an outfit and given a type, as it is handed over through
    // GiveOutfit and not set on the layer directly.
    auto* item = suit->AddComponent<ItemObject>();
    item->bOutfit = true;
    item->eOutfitType = OutfitEnum::Inmate;
    ASSERT_TRUE(c->GiveOutfit(suit));
    // Only the visible layer goes away here. Because the item stays with the character, the
    // restore below needs no second GiveOutfit.
    c->RemoveCurrentOutfit();
    EXPECT_EQ(c->currentOutfit, Outfit::None);
    EXPECT_FALSE(c->inmateOutfitAnimator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(c->outfit(), item) << "still his";
    c->RestorePreviousOutfit();
    EXPECT_EQ(c->currentOutfit, Outfit::Inmate);
    EXPECT_TRUE(c->inmateOutfitAnimator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(c->outfit(), item);
}

// Runs one check over five templates, from the outfit and the body controller to the parameters.
// The Warden's None means that all three outfit layers must be hidden.
TEST_F(FacingTest, EachTemplateStartsInItsOwnOutfit) {
    struct Case {
        const char* name;
        Outfit outfit;
        const char* bodyController;
    };
    for (const Case& k :
         {Case{"Inmate", Outfit::Inmate, "Prefabs/Characters/AnimatorControllers/avatar_1_anims"},
          Case{"Guard", Outfit::Guard, "Prefabs/Characters/AnimatorControllers/avatar_2_anims"},
          Case{"Medic", Outfit::Medic, "Prefabs/Characters/AnimatorControllers/avatar_5_anims"},
          Case{"Warden", Outfit::None, "Prefabs/Characters/AnimatorControllers/Warden"},
          Case{"Player", Outfit::Inmate, "Prefabs/Characters/AnimatorControllers/avatar_1_anims"}}) {
        Character* c = FromTemplate(k.name);
        ASSERT_NE(c, nullptr) << k.name;
        Frames(1);
        EXPECT_EQ(c->currentOutfit, k.outfit) << k.name;
        EXPECT_FALSE(c->IsDisguised()) << k.name;
        ASSERT_NE(c->characterAnimator->GetController(), nullptr) << k.name;
        EXPECT_EQ(c->characterAnimator->GetController()->GetResourcePath(), k.bodyController) << k.name;
        const std::pair<engine::Animator*, Outfit> layers[] = {
            {c->inmateOutfitAnimator.Get(), Outfit::Inmate},
            {c->guardOutfitAnimator.Get(), Outfit::Guard},
            {c->medicOutfitAnimator.Get(), Outfit::Medic}};
        // Exactly the layer of the template's outfit is active. For None the comparison is false
        // on each of the three.
        for (const auto& [layer, outfit] : layers)
            EXPECT_EQ(layer->GetGameObject()->ActiveSelf(), outfit == k.outfit) << k.name;
        // The names the character code sets on its layers. The guard layer is checked too, even
        // where it is hidden, because parameters are written to hidden layers as well.
        for (const char* p : {"Direction", "isWalking", "isAttacking", "hasFood", "isCarrying", "Sleep",
                              "WakeUp", "StartKO", "StopKO", "StartBound", "StopBound"}) {
            EXPECT_TRUE(c->characterAnimator->HasParameter(p)) << k.name << " " << p;
            EXPECT_TRUE(c->guardOutfitAnimator->HasParameter(p)) << k.name << " " << p;
        }
        EXPECT_TRUE(c->characterSprite->GetSprite()) << k.name << ": the body shows a picture";
    }
    EXPECT_FALSE(m_Log.Contains(engine::LogLevel::Warning, "")) << "no missing sprite or parameter";
}

// A map can name its own controllers for the guard outfit, the warden's body and the player's
// body. They take the place of the ones in the templates when the characters start.
TEST_F(FacingTest, TheMapsAnimationSetsReplaceTheTemplates) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    MapData* map = maps->GetCurrentMapInfo();
    ASSERT_NE(map, nullptr);
    // A full copy, put back at the end, because the map data belongs to a shared instance and the
    // changes would otherwise stay in it.
    const MapData saved = *map;
    // Set before the templates are made, as the characters choose their controllers on the way in.
    // The guard set is then checked on the warden, since his hidden guard layer takes it as well.
    map->customGuardOutfitAnimator = "Prefabs/Characters/AnimatorControllers/MedicOutfit";
    map->customWardenAnimator = "Prefabs/Characters/AnimatorControllers/avatar_3_anims";
    map->customPlayerBodyAnimator = "Prefabs/Characters/AnimatorControllers/avatar_4_anims";
    Character* warden = FromTemplate("Warden");
    Character* player = FromTemplate("Player");
    Frames(1);
    EXPECT_EQ(warden->characterAnimator->GetController()->GetResourcePath(),
              "Prefabs/Characters/AnimatorControllers/avatar_3_anims");
    EXPECT_EQ(warden->guardOutfitAnimator->GetController()->GetResourcePath(),
              "Prefabs/Characters/AnimatorControllers/MedicOutfit");
    EXPECT_EQ(player->characterAnimator->GetController()->GetResourcePath(),
              "Prefabs/Characters/AnimatorControllers/avatar_4_anims");
    EXPECT_EQ(player->animationPath, "") << "a map's player look is not the player's own";
    *map = saved;
}

// The path and the controller can differ: a path that loads nothing is still stored, while the
// animator keeps the last controller that did load.
TEST_F(FacingTest, SetAnimationRemembersThePathEvenWhenNothingLoads) {
    Character* c = Inmate();
    c->SetAnimation("Prefabs/Characters/AnimatorControllers/avatar_6_anims");
    EXPECT_EQ(c->animationPath, "Prefabs/Characters/AnimatorControllers/avatar_6_anims");
    EXPECT_EQ(c->characterAnimator->GetController()->GetResourcePath(),
              "Prefabs/Characters/AnimatorControllers/avatar_6_anims");
    c->SetAnimation("");
    EXPECT_EQ(c->animationPath, "Prefabs/Characters/AnimatorControllers/avatar_6_anims")
        << "an empty path is ignored";
    // No controller exists under this name, so the body goes on showing avatar_6 although the path
    // now says otherwise.
    c->SetAnimation("Prefabs/Characters/AnimatorControllers/Nobody");
    EXPECT_EQ(c->animationPath, "Prefabs/Characters/AnimatorControllers/Nobody");
    EXPECT_EQ(c->characterAnimator->GetController()->GetResourcePath(),
              "Prefabs/Characters/AnimatorControllers/avatar_6_anims");
}

// ---------------------------------------------------------------- drawing order

struct SortCase {
    const char* name;
    engine::Vector3 position;
    // The expected order, which in these cases equals 500 + 10 * x - 30 * y with the fraction cut
    // off.
    int order;
};
// Prints the case by its name, so a failing parameter can be read in the test output.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}
class SortOrder : public testing::TestWithParam<SortCase> {};

// Three units to the right and one unit down both add 30, so the two cases give the same 530.
TEST_P(SortOrder, OneUnitDownWeighsAsMuchAsThreeToTheRight) {
    EXPECT_EQ(Character::SortingOrderAt(GetParam().position), GetParam().order);
}

// The two truncation cases pin the rounding. 500 + 0.5 gives 500, and 500 - 500.55 is -0.55, which
// must become 0, where rounding down would give -1. The corner checks large values: 500 + 935 +
// 2805 = 4240.
INSTANTIATE_TEST_SUITE_P(Character, SortOrder,
                         testing::Values(SortCase{"Origin", {0, 0, 0}, 500},
                                         SortCase{"OneDown", {0, -1, 0}, 530},
                                         SortCase{"ThreeRight", {3, 0, 0}, 530},
                                         SortCase{"OneUp", {0, 1, 0}, 470},
                                         SortCase{"TruncatedTowardZero", {0.05f, 0, 0}, 500},
                                         SortCase{"NegativeTruncatedTowardZero", {0, 16.685f, 0}, 0},
                                         SortCase{"AMapCorner", {93.5f, -93.5f, 0}, 4240}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order comes from the position unless a flag replaces it, and each outfit is drawn one above
// its body.
TEST_F(FacingTest, TheDrawingOrderPutsOutfitsAboveAndFollowsTheFlags) {
    Character* lower = Inmate();
    Character* upper = FromTemplate("Guard");
    lower->GetTransform()->SetPosition({2, -3, 0});
    upper->GetTransform()->SetPosition({2, -2, 0});
    Frames(1);
    // At (2, -3) this is 500 + 20 + 90 = 610. The guard at (2, -2) has 580 and his outfit 581, so
    // the lower character's body covers even the other's outfit.
    EXPECT_EQ(lower->GetBaseSortingOrder(), 610);
    EXPECT_GT(lower->characterSprite->GetSortingOrder(), upper->guardSprite->GetSortingOrder())
        << "further down the screen draws over";
    EXPECT_EQ(lower->inmateSprite->GetSortingOrder(), 611);
    EXPECT_EQ(lower->medicSprite->GetSortingOrder(), 611);
    EXPECT_EQ(lower->m_IndicatorQuest->GetComponent<engine::Renderer>()->GetSortingOrder(), 610);

    // Hiding and being knocked out give fixed orders, -10 and 4, far below the 610 of the
    // position, so such a character is drawn under the ones standing near him.
    lower->isHiding = true;
    Frames(1);
    EXPECT_EQ(lower->GetBaseSortingOrder(), -10);
    lower->isHiding = false;
    lower->isKnockedOut = true;
    lower->koTimer = 100.0f;  // stays out for the test
    Frames(1);
    EXPECT_EQ(lower->GetBaseSortingOrder(), 4);

    // Read back without a frame between, because the next update works out the order again and
    // would replace the 77.
    lower->SetBaseSortingOrder(77);
    EXPECT_EQ(lower->GetBaseSortingOrder(), 77) << "only stored";
    // Writes the sprites directly, so its effect is seen at once and does not depend on the stored
    // base order.
    lower->UpdateSpritesSortOrder(123);
    EXPECT_EQ(lower->characterSprite->GetSortingOrder(), 123);
}

// While a character is carried, his order is the carrier's plus 5 and no longer follows from his
// own position or his knock-out.
TEST_F(FacingTest, ACarriedCharacterDrawsAboveThePlayer) {
    Character* player = FromTemplate("Player");
    Character* body = Inmate();
    player->GetTransform()->SetPosition({1, -1, 0});
    // Kept far from the player on purpose: this position alone would give 500 + 50 + 150 = 700 and
    // the knock-out gives 4, so 545 can only come from the carrier.
    body->GetTransform()->SetPosition({5, -5, 0});
    Frames(1);
    body->isKnockedOut = true;
    body->koTimer = 100.0f;  // stays out for the test
    // Set on the player instance directly, without a pick-up, so only the drawing order is tested.
    // The body is not moved to the player.
    Player::GetInstance()->m_CarryingCharacter = body;
    Frames(1);
    EXPECT_EQ(player->GetBaseSortingOrder(), 540);
    EXPECT_EQ(body->GetBaseSortingOrder(), 545) << "the carrier sets it, whatever order they update in";
    EXPECT_EQ(body->characterSprite->GetSortingOrder(), 545);
}

}  // namespace
