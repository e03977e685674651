// Inmates at meal time: a portion from a tray, then a free seat; an emptied tray or a taken seat,
// being pushed off, and the food gone when the meal ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AIChat.h"
#include "ai/AIMealTime_Inmates.h"
#include "ai/RoutineWaypoints.h"
#include "characters/ChairOrientation.h"
#include "characters/SittingState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "regime/DiningRoomManager.h"
#include "regime/FoodTrayInteraction.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

namespace {

using R = RoutineManager::Routines;
using A = RoutineManager::AgentTypes;
using engine::Vector2;

// A small canteen built by hand: trays at y = 10, chairs that are also meal places, and inmates
// with the meal behaviour. BeginMeal starts the period, one frame makes the inmates choose a tray,
// and ArriveAll carries them through both walks, first to the tray and then to the seat.
class MealTime : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        // The seed is fixed so that random choices repeat from run to run.
        engine::Random::InitState(7);
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<RoutineWaypoints>()->StartManager();
        dining = managers->AddComponent<DiningRoomManager>();
        dining->StartManager();
        // The hall lies below the trays: the standing point is one unit under a tray.
        engine::GameObject::Create("FoodMainTrigger")->GetTransform()->SetPosition({0, 5, 0});
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        MakePlayer({50, 50});
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        AILevel::TearDown();
    }
    FoodTrayInteraction* Tray(float x, int portions) {
        engine::GameObject* go = engine::GameObject::Create("Food_Tray_1");
        go->GetTransform()->SetPosition({x, 10, 0});
        go->AddComponent<ObjectInteraction>();
        auto* tray = go->AddComponent<FoodTrayInteraction>();
        tray->TraySprites.resize(6);
        // This is the stock the tray begins with, set before the first frame. With 0 the tray
        // exists but offers nothing until AddFood is called.
        tray->iStartingFoodQuantity = portions;
        dining->AddFoodTray(go);
        return tray;
    }
    // A chair on a meal place.
    engine::GameObject* Chair(Vector2 at) {
        // A seat needs two entries at the same position: the chair in the dining room's list and a
        // meal place among the routine places. The way given to AddChair, Up, is the facing
        // expected of whoever sits there.
        engine::GameObject* go = engine::GameObject::Create("Chair");
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<ObjectInteraction>()->characterStateHandler = "SittingState";
        go->AddComponent<ChairOrientation>();
        dining->AddChair(go, "Up", -1);
        RoutineWaypoints::AddRoutineWaypoint(R::MealTime, A::Inmate, at, false);
        return go;
    }
    Character* MakeInmate(const std::string& id, Vector2 at) {
        Character* c = MakeAI(id, at, false);
        c->characterID = id;
        c->GetComponent<AIMovement>()->SetPathService(&paths);
        c->GetGameObject()->AddComponent<AIChat>();
        auto* meal = c->GetGameObject()->AddComponent<AIMealTime_Inmates>();
        meal->MinChatTime = 5;
        meal->MaxChatTime = 10;
        return c;
    }
    static void BeginMeal() {
        RoutineManager::SetActiveRoutineType(R::MealTime);
        AIWorldEventMan::TriggerMealTime();
    }
    // Answers every walk at once for long enough to cross the little canteen twice.
    void ArriveAll() {
        // Runs a fixed number of frames and answers requests in each of them, because the walk to
        // the seat is opened only after the portion has been taken. Answering once at the start
        // would leave the inmates standing at the tray.
        for (int i = 0; i < 800; ++i) {
            while (paths.AnswerStraight()) {
            }
            Frames(1);
        }
    }
    static AIMealTime_Inmates* Meal(Character* c) { return c->GetComponent<AIMealTime_Inmates>(); }
    static Vector2 At(const Character* c) {
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        return {p.x, p.y};
    }

    DiningRoomManager* dining = nullptr;
};

TEST_F(MealTime, EachInmateTakesAPortionAndSitsDownOnAFreeSeatWithIt) {
    FoodTrayInteraction* tray = Tray(2, 5);
    engine::GameObject* first = Chair({-3, 3});
    engine::GameObject* second = Chair({-2, 3});
    // The standing point is (2, 9). This inmate has about 9.2 units to go and the next about 11.4,
    // so they reach the tray one after the other.
    Character* a = MakeInmate("Inmate0", {0, 0});
    Character* b = MakeInmate("Inmate1", {9, 0});
    Frames(1);
    BeginMeal();
    Frames(1);
    EXPECT_EQ(Meal(a)->targPosition, Vector2(2, 9)) << "one unit from the tray toward the hall";
    ArriveAll();

    // Five portions less one for each of the two inmates leaves three; a double helping would show
    // here.
    EXPECT_EQ(tray->iFoodQuantity, 3);
    for (Character* c : {a, b}) {
        EXPECT_TRUE(c->HasFood()) << c->GetName();
        EXPECT_TRUE(Meal(c)->IsSeatedWithFood()) << c->GetName();
        ASSERT_TRUE(c->stats);
        EXPECT_EQ(c->stats->restingModifier, StatModifierEnum::Eating) << "eating at the table";
        EXPECT_EQ(c->facingDirection, Character::eDirection::Up) << "the chair's way";
    }
    // Different chairs, and below exactly one interactor on each, together rule out two inmates
    // sharing a seat and one inmate being entered twice.
    EXPECT_NE(Meal(a)->objInOut.Get(), Meal(b)->objInOut.Get());
    for (engine::GameObject* chair : {first, second})
        EXPECT_EQ(chair->GetComponent<ObjectInteraction>()->interactors.size(), 1u);
}

TEST_F(MealTime, TheLastPortionGoesToTheFirstToArriveTheSecondTriesAnotherTrayOrEndsItsMeal) {
    for (bool otherTrayHasFood : {true, false}) {
        SCOPED_TRACE(otherTrayHasFood ? "another tray has food" : "no tray has food left");
        // Each pass builds its own canteen. Characters, places, trays and chairs of the first pass
        // would otherwise offer food and seats to the second. Clearing the characters removes the
        // player too, so it is made again.
        Character::ClearAllCharacters();
        RoutineWaypoints::ClearAll();
        dining->FoodTraysList.clear();
        dining->ChairDict.clear();
        MakePlayer({50, 50});
        FoodTrayInteraction* last = Tray(2, 1);
        FoodTrayInteraction* other = Tray(-6, 0);
        Chair({-3, 3});
        Chair({-2, 3});
        // Near starts 2 units from the standing point (2, 9) and Far 9 units, which settles who
        // gets the single portion.
        Character* near = MakeInmate("Near", {2, 7});
        Character* far = MakeInmate("Far", {2, 0});
        Frames(1);
        BeginMeal();
        Frames(1);
        ASSERT_EQ(Meal(far)->trays.Get(), last) << "the only tray with food";
        // The second tray is filled only after both have chosen, so Far still sets out for the
        // first one, finds it empty on arrival and has to choose again.
        if (otherTrayHasFood) other->AddFood();
        ArriveAll();

        EXPECT_TRUE(near->HasFood());
        EXPECT_TRUE(Meal(near)->IsSeatedWithFood());
        EXPECT_EQ(last->iFoodQuantity, 0);
        if (otherTrayHasFood) {
            EXPECT_EQ(other->iFoodQuantity, 0) << "the second took the other tray's portion";
            EXPECT_TRUE(Meal(far)->IsSeatedWithFood());
        } else {
            EXPECT_FALSE(far->HasFood());
            EXPECT_FALSE(
                AIBehaviourController::IsSet(far->GetComponent<AIBehaviourController>()->DoBehaviour))
                << "its meal is over";
        }
        // The meal is ended and the period type changed so that the next pass begins with a new
        // meal and not in the middle of this one.
        AIWorldEventMan::TriggerRoutineEnded();
        RoutineManager::SetActiveRoutineType(R::NumRoutines);
    }
}

TEST_F(MealTime, PushedOffItsChairAnInmateFreesThePlaceAndSitsElsewhereKeepingItsFood) {
    Tray(2, 5);
    engine::GameObject* first = Chair({-3, 3});
    engine::GameObject* second = Chair({-2, 3});
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    Frames(1);
    BeginMeal();
    Frames(1);
    ArriveAll();
    ASSERT_EQ(Meal(inmate)->objInOut.Get(), first);

    // The call has to report that it removed someone; otherwise the rest of the test would say
    // nothing about being pushed off.
    ASSERT_TRUE(Character::RemoveInteractorsFromObject(first));
    // Leaving the chair takes some frames. The loop waits until the sitting state is gone, at most
    // 60 frames, because the restart below must find the inmate off the chair.
    for (int i = 0; i < 60 && inmate->state; ++i) Frames(1);
    ASSERT_FALSE(inmate->state) << "off the chair";
    // Raised by the inmate's reactions to being pushed off.
    inmate->GetComponent<AIBehaviourController>()->TriggerRestartBehaviour();
    Frames(1);
    EXPECT_EQ(Meal(inmate)->targPosition, Vector2(-2, 3)) << "another free place";
    ArriveAll();
    EXPECT_EQ(Meal(inmate)->objInOut.Get(), second);
    EXPECT_TRUE(inmate->HasFood());
    EXPECT_TRUE(Meal(inmate)->IsSeatedWithFood());
    Vector2 freed;
    // There are two places and the inmate holds the one at (-2, 3), so a free place can only be
    // the one it was pushed from.
    EXPECT_TRUE(RoutineWaypoints::GetFreeWaypoint(A::Inmate, freed));
    EXPECT_EQ(freed, Vector2(-3, 3)) << "the first place was given back";
}

TEST_F(MealTime, AtTheEndOfTheMealNobodyHasFoodAndTheTraysAreEmpty) {
    FoodTrayInteraction* tray = Tray(2, 5);
    Chair({-3, 3});
    // This seat is about 38 units from the tray, so the second inmate carries its food for a long
    // time and the loop below can stop while it is still walking.
    Chair({40, 3});
    Character* seated = MakeInmate("Seated", {0, 0});
    Character* late = MakeInmate("Late", {30, 0});
    Frames(1);
    BeginMeal();
    // Stops in the first frame in which one inmate is eating and the other has its food, the two
    // situations the end of a meal must clear up. The cap ends the loop if that never happens, and
    // the assertions after it then fail.
    for (int i = 0; i < 3000 && !(Meal(seated)->IsSeatedWithFood() && late->HasFood()); ++i) {
        while (paths.AnswerStraight()) {
        }
        Frames(1);
    }
    ASSERT_TRUE(Meal(seated)->IsSeatedWithFood());
    ASSERT_TRUE(late->HasFood()) << "on its way to a seat with food";
    ASSERT_FALSE(Meal(late)->IsSeatedWithFood());

    // The checks follow without a frame in between, so food and seats must be cleared within the
    // event.
    AIWorldEventMan::TriggerRoutineEnded();
    for (Character* c : {seated, late}) {
        EXPECT_FALSE(c->HasFood()) << c->GetName();
        EXPECT_FALSE(Meal(c)->IsSeatedWithFood()) << c->GetName();
    }
    EXPECT_TRUE(seated->autoClearInteractionHandler) << "the chair's offer goes when it stands up";
    // Two of the five portions were taken, so the three left over have to be removed by the end of
    // the meal.
    EXPECT_EQ(tray->iFoodQuantity, 0);
}

TEST_F(MealTime, InterruptedOnItsWayToATrayTheInmateWalksBackToTheSameTray) {
    Tray(2, 5);
    // Both trays have food, so an inmate that chose again after the interruption could end up at
    // the other one.
    Tray(-6, 5);
    Chair({-3, 3});
    Character* inmate = MakeInmate("Inmate0", {0, 0});
    Frames(1);
    BeginMeal();
    Frames(1);
    // Either tray is a valid first choice, so the test remembers the one picked instead of
    // expecting a certain one.
    const Vector2 chosen = Meal(inmate)->targPosition;
    FoodTrayInteraction* tray = Meal(inmate)->trays.Get();
    ASSERT_NE(tray, nullptr);
    // Breaks off the walk first and then reports the interrupting behaviour as finished, which is
    // the signal for the meal to go on in the next frame.
    inmate->GetComponent<AIMovement>()->EndOfPath();
    inmate->GetComponent<AIBehaviourController>()->TriggerPrimaryBehaviourfinished();
    Frames(1);
    EXPECT_EQ(Meal(inmate)->targPosition, chosen);
    EXPECT_EQ(Meal(inmate)->trays.Get(), tray);
    ASSERT_GE(paths.Open(), 1u);
}

}  // namespace
