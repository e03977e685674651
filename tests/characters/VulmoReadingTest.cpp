// On the first prison: reading at a canteen bookshelf (the map's 1 intellect and 3 fatigue after
// 4 s, with the reading bar and the intellect bar), refused when too tired, ended at once at
// intellect 100, given up by walking off; an inmate reads without bars. Opening another inmate's
// desk takes 3 s with the guards told at 0, 1.2 and 2.4 s; walking off shows nothing. The first
// toilet shows the toilet tutorial instead of its contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/OpenContainerState.h"
#include "characters/Player.h"
#include "characters/ReadingState.h"
#include "characters/ReadingTarget.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/ExtendedSave.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayerAttributeController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/UIProgressController.h"
#include "items/ItemContainer.h"
#include "regime/ToiletInteraction.h"

namespace {

// Runs the loaded first prison frame by frame and checks what happens when a character uses a
// shelf, a desk or a toilet. A test calls Use to place the character, offer him the object with a
// state name and start it, then advances frames and watches the state pointer, the stats and the
// HUD. An empty state pointer is the sign that an activity is over, so the tests wait for it
// before the next use. At 50 frames a second, waits are written as frame counts: 4 * kSecond is
// four seconds.
constexpr int kSecond = 50;

class VulmoActivities : public testing::Test {
public:
    // Fixes the starting numbers so that gains can be compared exactly: fatigue 0, intellect 40
    // and no decay of intellect while frames pass. A failed ASSERT here keeps the test body from
    // running, so the bodies use me and bar without checking them again.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        me = Player::GetInstance()->character.Get();
        ASSERT_TRUE(me && me->stats);
        me->stats->fatigue(0.0f);
        me->stats->intellect(40.0f);
        me->stats->intellectDecayRate = 0.0f;
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        ASSERT_NE(root, nullptr);
        bar = root->GetTransform()
                  ->Find("UI Progress Generic")
                  ->GetGameObject()
                  ->GetComponent<UIProgressController>();
        ASSERT_NE(bar, nullptr) << "the scene's reading and theft bar";
        attribute = engine::FindObjectsOfType<UIPlayerAttributeController>(true).front();
    }
    // The player (or who) beside the object on the side it is used from, using it with the state.
    bool Use(Character* who, engine::GameObject* target, const std::string& state, engine::Vector3 side) {
        who->GetTransform()->SetPosition(target->GetTransform()->GetPosition() + side);
        // The frame runs between the move and the clearing, so that offers caused by the new place
        // exist by the time they are cleared.
        level.Frames(1);
        // Whatever he was offered where he stands (his routine's, what he faces) gives way.
        who->ClearObjectInteractionHandler(nullptr);
        // Interact is reached only if the offer was accepted; false therefore means either a
        // refused offer or a refused start.
        return who->SetObjectInteractionHandler(target, state, nullptr, nullptr) && who->Interact(false);
    }
    // Reads the active flag of the bar's first child, not of the object that carries the
    // controller.
    bool BarShows() const {
        return bar->GetTransform()->GetChildren().front()->GetGameObject()->ActiveSelf();
    }
    engine::GameObject* Shelf() const { return engine::GameObject::Find("Bookshelf"); }
    // Gives the first container that is both named "Desk" and owned by that inmate, so his other
    // containers are passed over; null if there is none.
    static engine::GameObject* DeskOf(const std::string& owner) {
        for (ItemContainer* c : engine::FindObjectsOfType<ItemContainer>())
            if (c->GetGameObject()->GetName() == "Desk" && c->GetOwnerID() == owner)
                return c->GetGameObject();
        return nullptr;
    }
    // Tests the condition before each frame, so one that already holds costs no time. A limit of
    // 0.5 allows 25 frames. The condition is evaluated once more for the result, so it must be
    // free of side effects.
    template <typename F>
    bool Until(F condition, double seconds = 5) {
        for (int i = 0; i < seconds * kSecond && !condition(); ++i) level.Frames(1);
        return condition();
    }

    test::FirstPrisonLevel level{1.0 / kSecond};
    Character* me = nullptr;
    UIProgressController* bar = nullptr;
    UIPlayerAttributeController* attribute = nullptr;
};

TEST_F(VulmoActivities, AReadingTakesFourSecondsAndGivesTheMapsIntellectAndFatigue) {
    ASSERT_NE(Shelf(), nullptr) << "bookshelves in the canteen";
    ASSERT_TRUE(Use(me, Shelf(), "ReadingState", {1.0f, 0.0f, 0.0f}));
    auto* reading = dynamic_cast<ReadingState*>(me->state.Get());
    ASSERT_NE(reading, nullptr);
    EXPECT_FLOAT_EQ(reading->readingTarget->readingIntellectIncrease, 1.0f) << "Vulmo's value";
    EXPECT_FLOAT_EQ(reading->readingTarget->readingEnergyDecrease, 3.0f);
    level.Frames(2);
    EXPECT_TRUE(BarShows());
    EXPECT_EQ(attribute->GetAttributeType(), UIPlayerAttributeController::AttributeType::Intellect);
    // With the two frames above this makes 192 frames, or 3.84 s, just short of the end.
    level.Frames(4 * kSecond - 10);
    EXPECT_NEAR(me->stats->intellect(), 40.0f, 1e-4f) << "nothing before 4 s";
    // Up to 25 more frames, so the reading has to finish between about 3.84 and 4.34 s.
    ASSERT_TRUE(Until([&] { return me->state.Get() == nullptr; }, 0.5));
    EXPECT_NEAR(me->stats->intellect(), 41.0f, 1e-3f);
    EXPECT_NEAR(me->stats->fatigue(), 3.0f, 0.1f);
    EXPECT_FALSE(BarShows());
    EXPECT_FALSE(me->interactionTarget) << "the offer is withdrawn";

    // Walking off at 3.9 s gives nothing.
    ASSERT_TRUE(Use(me, Shelf(), "ReadingState", {1.0f, 0.0f, 0.0f}));
    // Multiplied before dividing: 50 * 39 / 10 is 195 frames, or 3.9 s. Dividing 39 by 10 first
    // would cut it to 3 s.
    level.Frames(kSecond * 39 / 10);
    ASSERT_NE(me->state.Get(), nullptr);
    me->state->Walk({1.0f, 0.0f});
    level.Frames(2);
    EXPECT_EQ(me->state.Get(), nullptr);
    // Still the 41 earned by the first reading; a second gain would show as 42.
    EXPECT_NEAR(me->stats->intellect(), 41.0f, 1e-3f);
    EXPECT_FALSE(BarShows());

    // At intellect 100 it ends after a frame, without gain.
    me->stats->intellect(100.0f);
    // Taken afresh because the earlier reading has already raised it.
    const float fatigue = me->stats->fatigue();
    ASSERT_TRUE(Use(me, Shelf(), "ReadingState", {1.0f, 0.0f, 0.0f}));
    level.Frames(3);
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_NEAR(me->stats->fatigue(), fatigue, 0.1f);
}

TEST_F(VulmoActivities, TooTiredToReadIsRefusedAndAnInmateReadsWithoutBars) {
    me->stats->fatigue(98.0f);
    // The result is left unchecked on purpose: the refusal is judged by the missing state, the
    // message and the unchanged intellect.
    Use(me, Shelf(), "ReadingState", {1.0f, 0.0f, 0.0f});
    level.Frames(2);
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_NE(dynamic_cast<MessageBox*>(UIPanelManager::Instance()->GetTopPanel()), nullptr)
        << "Text.Message.Fatigued";
    EXPECT_NEAR(me->stats->intellect(), 40.0f, 1e-4f);
    // The message is closed first, so that it doesn't hold up the inmate's reading.
    UIPanelManager::Instance()->PopTop();
    level.Frames(2);

    Character* inmate = nullptr;
    for (Character* c : Character::allCharacters)
        if (c && c->characterID == std::string("Prisoner05")) inmate = c;
    ASSERT_TRUE(inmate && inmate->stats);
    inmate->stats->fatigue(0.0f);
    inmate->stats->intellectDecayRate = 0.0f;
    // His intellect is whatever the level gave him, so the gain is measured from here.
    const float intellect = inmate->stats->intellect();
    ASSERT_TRUE(Use(inmate, Shelf(), "ReadingState", {1.0f, 0.0f, 0.0f}));
    auto* reading = dynamic_cast<ReadingState*>(inmate->state.Get());
    ASSERT_NE(reading, nullptr);
    EXPECT_FALSE(reading->progressUI) << "no bars for him";
    level.Frames(2);
    EXPECT_FALSE(BarShows());
    ASSERT_TRUE(Until([&] { return inmate->state.Get() == nullptr; }));
    // The gain stops at 100: from 60 he reaches 61, from 99.5 only 100.
    EXPECT_NEAR(inmate->stats->intellect(), std::min(100.0f, intellect + 1.0f), 1e-3f);
}

// Who is told of a theft, and when.
class TheftWitness : public engine::Component {
public:
    std::vector<float> times;
    // Stamps the same clock the test reads for its start time, so the two can be subtracted.
    void Heard(engine::GameObject*) { times.push_back(engine::Time::TimeSinceLevelLoad()); }
    void Start() override { AIWorldEventMan::Thieving.Subscribe(this, &TheftWitness::Heard); }
    static void DescribeFields(engine::FieldTable<TheftWitness>&) {}
};
ENGINE_REGISTER_COMPONENT(TheftWitness)

TEST_F(VulmoActivities, AnotherInmatesDeskOpensAfterThreeSecondsWithTheGuardsToldEveryOnePointTwo) {
    auto* witness = engine::GameObject::Create("Witness")->AddComponent<TheftWitness>();
    // Gives the new component a frame in which Start can subscribe, before the theft begins.
    level.Frames(1);
    engine::GameObject* desk = DeskOf("Prisoner05");
    ASSERT_NE(desk, nullptr);
    auto* view = engine::GameObject::Find("UI Root")
                     ->GetTransform()
                     ->Find("DeskUIController")
                     ->GetGameObject()
                     ->GetComponent<UIInventoryView>();
    ASSERT_NE(view, nullptr);
    // Read before Use, which spends a frame of 0.02 s itself; the tolerance of 0.1 s absorbs it.
    const float start = engine::Time::TimeSinceLevelLoad();
    ASSERT_TRUE(Use(me, desk, "OpenContainerState", {0.0f, -1.0f, 0.0f}));
    level.Frames(3);
    EXPECT_TRUE(BarShows()) << "Text.Desk.Opening";
    EXPECT_FALSE(view->IsShowing());
    ASSERT_TRUE(Until([&] { return view->IsShowing(); }, 4));
    const float opened = engine::Time::TimeSinceLevelLoad() - start;
    EXPECT_NEAR(opened, 3.0f, 0.1f);
    ASSERT_EQ(witness->times.size(), 3u);
    // Expected at 0, 1.2 and 2.4 s; a fourth call would fall at 3.6 s, after the desk has opened
    // at 3 s.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(witness->times[i] - start, 1.2f * i, 0.1f) << i;
    EXPECT_FALSE(BarShows());
    UIPanelManager::Instance()->PopPanel(view);
    ASSERT_TRUE(Until([&] { return me->state.Get() == nullptr; }, 1));

    // Walking off at 2 s: nothing shown, the state gone, the bar hidden.
    witness->times.clear();
    ASSERT_TRUE(Use(me, desk, "OpenContainerState", {0.0f, -1.0f, 0.0f}));
    // Two seconds lie between the second call at 1.2 s and the third at 2.4 s, hence the two calls
    // expected below.
    level.Frames(2 * kSecond);
    ASSERT_NE(me->state.Get(), nullptr);
    me->state->Walk({0.0f, -1.0f});
    // Runs on to about 4 s, past both the third call and the opening, so either would be noticed
    // if the theft had gone on.
    level.Frames(2 * kSecond);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_FALSE(me->interactionTarget);
    EXPECT_FALSE(BarShows());
    EXPECT_EQ(witness->times.size(), 2u) << "told at 0 and 1.2 s";
}

TEST_F(VulmoActivities, TheFirstToiletShowsOnlyTheTutorialAndTheSecondItsContents) {
    ExtendedSave* profile = ExtendedSave::Instance();
    ASSERT_NE(profile, nullptr);
    // Cleared so that the outcome doesn't depend on what the profile already holds.
    profile->SetInt("SeenTutorialToilet", 0);
    engine::GameObject* toilet = nullptr;
    for (ToiletInteraction* t : engine::FindObjectsOfType<ToiletInteraction>())
        if (t->GetOwnerID().value_or("") == "Prisoner04") toilet = t->GetGameObject();
    ASSERT_NE(toilet, nullptr);
    auto* view = engine::GameObject::Find("UI Root")
                     ->GetTransform()
                     ->Find("ToiletView")
                     ->GetGameObject()
                     ->GetComponent<UIInventoryView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Use(me, toilet, "OpenContainerState", {0.0f, -1.0f, 0.0f}));
    level.Frames(3);
    EXPECT_NE(dynamic_cast<MessageBox*>(UIPanelManager::Instance()->GetTopPanel()), nullptr);
    EXPECT_FALSE(view->IsShowing());
    // The first use sets the flag itself, which is what sends the identical second use to the
    // contents.
    EXPECT_EQ(profile->GetInt("SeenTutorialToilet", 0), 1);
    UIPanelManager::Instance()->PopTop();
    // Once the message is closed the state must end by itself; the second use starts from a free
    // character.
    ASSERT_TRUE(Until([&] { return me->state.Get() == nullptr; }, 1));
    ASSERT_TRUE(Use(me, toilet, "OpenContainerState", {0.0f, -1.0f, 0.0f}));
    level.Frames(3);
    // Shown within three frames, without the 3 s that the other inmate's desk takes.
    EXPECT_TRUE(view->IsShowing());
}

}  // namespace
