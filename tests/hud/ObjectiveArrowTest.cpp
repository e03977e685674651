// The objective arrow: which target it takes, and where it points.
#include <gtest/gtest.h>

#include <cmath>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "hud/ObjectiveArrowMan.h"
#include "regime/RoutineLocationsManager.h"

namespace {

using R = RoutineManager::Routines;

// Checks the objective arrow in two halves: PlaceFor, which turns a target's position into an
// optional place on a circle, and UpdateObjectiveTarget, which picks the target from the tutorial,
// the job and the routine. The second half is one sequence on a single arrow, so each step starts
// from the targets the step before it left.
TEST(ObjectiveArrow, PlacedOnTheCircleTowardsTargetsOutsideTheMiddle) {
    struct Case {
        engine::Vector2 target;
        bool shown;
        engine::Vector2 at;
        float degrees;
    };
    // The shown places lie 0.2 from the centre (0.5, 0.5), and the target's distance does not
    // matter: y 0.9 and y -2.0 give 0.7 and 0.3. Degrees are 0 towards larger y and grow
    // counterclockwise, so a target on the left gives 90 and one on the right -90.
    const Case cases[] = {
        {{0.25f, 0.75f}, false, {}, 0},  // the middle's bounds count as inside
        {{0.5f, 0.5f}, false, {}, 0},
        {{0.24f, 0.5f}, true, {0.3f, 0.5f}, 90.0f},
        {{0.5f, 0.9f}, true, {0.5f, 0.7f}, 0.0f},
        {{0.9f, 0.5f}, true, {0.7f, 0.5f}, -90.0f},
        {{0.5f, -2.0f}, true, {0.5f, 0.3f}, -180.0f},
    };
    for (const Case& c : cases) {
        const auto place = ObjectiveArrowMan::PlaceFor(c.target);
        ASSERT_EQ(place.has_value(), c.shown) << c.target.x << "," << c.target.y;
        if (!place) continue;
        EXPECT_NEAR(place->at.x, c.at.x, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(place->at.y, c.at.y, 1e-5f) << c.target.x << "," << c.target.y;
        // The row pointing straight down may come out as 180 or -180, which is the same direction,
        // so sizes are compared here and the sign only below 179.
        EXPECT_NEAR(std::fabs(place->degrees), std::fabs(c.degrees), 1e-3f)
            << c.target.x << "," << c.target.y;
        if (std::fabs(c.degrees) < 179.0f) EXPECT_NEAR(place->degrees, c.degrees, 1e-3f);
    }
}

TEST(ObjectiveArrow, ChoosesTutorialThenJobThenTheRoutinesPlaceAndPopsOnANewOne) {
    test::TestApp app;
    // The locations are reached through static functions and so are not tied to this test's
    // objects; clearing first and last keeps one test's places out of the next.
    RoutineLocationsManager::Clear();
    engine::GameObject* canteen = engine::GameObject::Create("Canteen");
    engine::GameObject* laundry = engine::GameObject::Create("Laundry");
    engine::GameObject* basket = engine::GameObject::Create("Basket");
    engine::GameObject* tutorial = engine::GameObject::Create("Tutorial");
    RoutineLocationsManager::SetRoutineLocation(R::MealTime, canteen);
    RoutineLocationsManager::SetJobLocation(eJobEnum::Laundry, laundry);
    engine::GameObject* go = engine::GameObject::Create("PlayerObjectiveUI");
    auto* tween = go->AddComponent<engine::TweenScale>();
    tween->m_From = {2, 2, 1};
    // Off at the start, so that IsPlaying below can only turn true because the arrow started the
    // tween.
    tween->SetEnabled(false);
    auto* arrow = go->AddComponent<ObjectiveArrowMan>();
    EXPECT_EQ(ObjectiveArrowMan::GetInstance(), arrow);

    arrow->UpdateObjectiveTarget(R::MealTime, eJobEnum::None);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), canteen);
    EXPECT_TRUE(tween->IsPlaying()) << "a new objective pops the arrow";
    // A marker in mid-run: starting the tween again would lose 0.7, so an unchanged factor shows
    // that the second call left it alone.
    tween->SetTweenFactor(0.7f);
    arrow->UpdateObjectiveTarget(R::MealTime, eJobEnum::None);
    EXPECT_EQ(tween->GetTweenFactor(), 0.7f) << "the same objective does not pop again";

    arrow->SetJobTarget(basket);
    arrow->UpdateObjectiveTarget(R::JobTime, eJobEnum::None);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), nullptr) << "job time without a job shows nothing";
    EXPECT_EQ(arrow->JobTarget.Get(), nullptr);
    arrow->UpdateObjectiveTarget(R::JobTime, eJobEnum::Laundry);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), laundry) << "the job's place";
    // The laundry is still registered for this job, so the basket can only be chosen by taking
    // precedence over it.
    arrow->SetJobTarget(basket);
    arrow->UpdateObjectiveTarget(R::JobTime, eJobEnum::Laundry);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), basket) << "the job's own target wins";
    arrow->UpdateObjectiveTarget(R::FreeTime, eJobEnum::Laundry);
    EXPECT_EQ(arrow->JobTarget.Get(), nullptr) << "dropped in the first frame after job time";
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), nullptr) << "free time has no place";

    arrow->TutorialTarget = tutorial;
    arrow->UpdateObjectiveTarget(R::MealTime, eJobEnum::Laundry);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), tutorial);
    arrow->TutorialTarget = nullptr;
    // NumRoutines has no place registered, so with the tutorial target gone the arrow must end
    // with null and not keep its last target.
    arrow->UpdateObjectiveTarget(R::NumRoutines, eJobEnum::None);
    EXPECT_EQ(arrow->ObjectiveTarget.Get(), nullptr);
    RoutineLocationsManager::Clear();
}

}  // namespace
