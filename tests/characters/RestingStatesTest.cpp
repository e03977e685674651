// Lying down and hiding: the sleeping hint and the dummy refusal on getting into a bed, the hidden
// flag of a hiding place and breaking either off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CharacterTestUtil.h"
#include "ScratchFolder.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/HidingState.h"
#include "characters/Player.h"
#include "characters/SleepingState.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderModule.h"
#include "framework/ExtendedSave.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "regime/BedAltInteraction.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

namespace {

using Period = RoutineManager::RoutineSubTypes;
using Location = Player::eLocation;

// Builds the player by hand on an otherwise bare level, with a profile and an empty routine
// period. The tests set the period, the location and the furniture, then go through Use, which
// makes the offer and interacts in one go.
class RestingStates : public chartest::CharacterLevel {
protected:
    void SetUp() override {
        // Set before the base class starts and cleared after it has shut down, so that files the
        // level reads or writes in between stay in the scratch folder.
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        CharacterLevel::SetUp();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        // The hint is opened from this template; with it in place a hint becomes a real MessageBox
        // object that the tests can count and answer.
        UIPanelManager::Instance()->m_MessageBoxTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
        profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        // The active routine is static and outlives a test. A new period here and the reset in
        // TearDown keep one test's period from reaching the next.
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        me = Make("Player", "Player");
        me->role = Character::eRole::Player;
        player = me->GetGameObject()->AddComponent<Player>();
        player->character = me;
        Frames(1);
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        CharacterLevel::TearDown();
        engine::Files::SetDataFolderOverride("");
    }
    engine::GameObject* Furniture(const std::string& name, const std::string& state, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("MapObjects");
        go->GetTransform()->SetPosition(at);
        // The state is chosen by name: this string is what Use passes on when it offers the
        // object.
        go->AddComponent<ObjectInteraction>()->characterStateHandler = state;
        return go;
    }
    engine::GameObject* Bed() {
        engine::GameObject* bed = Furniture("Bed", "SleepingState", {0.0f, 2.0f, 0.0f});
        // Three places are just enough for the pillow, the sheet and the dummy that the refusal
        // test puts in.
        bed->AddComponent<ItemContainer>()->iMaxNumItems = 3;
        bed->AddComponent<BedAltInteraction>()->InitBed();
        return bed;
    }
    // Offers the object to the character and interacts; the state that was offered.
    template <class State>
    State* Use(Character* c, engine::GameObject* target) {
        // The offered state is read before interacting, so the caller gets it even when the
        // interaction is refused or ends at once. It is null if the offer is of another type, and
        // the result of Interact is dropped, so callers check the state themselves.
        c->SetObjectInteractionHandler(
            target, target->GetComponent<ObjectInteraction>()->characterStateHandler, nullptr, nullptr);
        auto* next = dynamic_cast<State*>(c->m_NextInteractionState.Get());
        c->Interact(false);
        return next;
    }
    int MessageBoxes() const { return static_cast<int>(engine::FindObjectsOfType<MessageBox>(false).size()); }

    test::ScratchFolder m_Folder;
    ExtendedSave* profile = nullptr;
    Character* me = nullptr;
    Player* player = nullptr;
};

// One row of conditions for getting into a bed, and whether the hint is expected to come up
// instead of lying down.
struct HintCase {
    const char* name;
    Period period;
    Location location;
    bool startSleeping;
    bool npc;
    bool hinted;
};
// Found by the test library through the type's namespace; a failing row is then printed by its
// name instead of as raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class SleepHint : public RestingStates, public testing::WithParamInterface<HintCase> {};

TEST_P(SleepHint, ShowsOnceInACellOutsideLightsOutInsteadOfLyingDown) {
    const HintCase& c = GetParam();
    RoutineManager::c_ActiveRoutine->RoutineSubType = c.period;
    player->location = c.location;
    player->bStartSleeping = c.startSleeping;
    // For the inmate row the player still stands in his own cell in free time, where he would get
    // the hint himself. That shows it depends on who uses the bed, not just on where the player
    // is.
    Character* sleeper = c.npc ? Make("Inmate01") : me;
    engine::GameObject* bed = Bed();

    SleepingState* s = Use<SleepingState>(sleeper, bed);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(MessageBoxes(), c.hinted ? 1 : 0);
    // The profile is marked as soon as the box opens, before it is answered.
    EXPECT_EQ(profile->GetInt("SeenTutorialSleep", 0), c.hinted ? 1 : 0);
    // Rows without a hint are done here: the first use has already started getting into the bed.
    if (!c.hinted) {
        EXPECT_EQ(s->CurrentStep(), SleepingState::Step::EnteringBed);
        return;
    }
    EXPECT_EQ(sleeper->state.Get(), nullptr) << "not laid down";
    EXPECT_TRUE(bed->GetComponent<ObjectInteraction>()->interactors.empty());
    // Keeping the offer is what lets the second use below call Interact alone, without offering
    // the bed again.
    EXPECT_EQ(sleeper->m_NextInteractionState.Get(), s) << "the bed's offer stays";
    EXPECT_EQ(sleeper->GetTransform()->GetPosition(), engine::Vector3::zero());

    // Answers the hint and gives it two frames to go. The count of 0 at the end then shows both
    // that this box closed and that the second use opened no other.
    for (MessageBox* box : engine::FindObjectsOfType<MessageBox>(false)) box->YesButtonPressed();
    Frames(2);
    ASSERT_TRUE(sleeper->Interact(false)) << "the second use";
    EXPECT_EQ(s->CurrentStep(), SleepingState::Step::EnteringBed) << "lies down";
    EXPECT_EQ(MessageBoxes(), 0) << "once";
}

// The first two rows get the hint. Each of the last four changes a single condition of the first
// one: the period, the location, the start-asleep flag or the character. The row's name becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleepHint,
    testing::Values(
        HintCase{"own_cell_in_free_time", Period::EveningFreeTime, Location::PlayerCell, false, false, true},
        HintCase{"other_cell", Period::MorningFreeTime, Location::OtherCell, false, false, true},
        HintCase{"lights_out", Period::LightsOut, Location::PlayerCell, false, false, false},
        HintCase{"outside_a_cell", Period::EveningFreeTime, Location::Infirmary, false, false, false},
        HintCase{"put_to_bed_after_a_load", Period::EveningFreeTime, Location::PlayerCell, true, false,
                 false},
        HintCase{"an_inmate", Period::EveningFreeTime, Location::PlayerCell, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestingStates, TheHintSeenOnceInTheProfileNeverShowsAgain) {
    RoutineManager::c_ActiveRoutine->RoutineSubType = Period::EveningFreeTime;
    player->location = Location::PlayerCell;
    // Everything else matches the first hinted row, so the mark in the profile alone makes the
    // difference.
    profile->SetInt("SeenTutorialSleep", 1);
    SleepingState* s = Use<SleepingState>(me, Bed());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CurrentStep(), SleepingState::Step::EnteringBed);
    EXPECT_EQ(MessageBoxes(), 0);
}

TEST_F(RestingStates, WithoutAProfileTheHintIsSkippedSoTheBedStillWorks) {
    RoutineManager::c_ActiveRoutine->RoutineSubType = Period::EveningFreeTime;
    player->location = Location::PlayerCell;
    // Destroyed at once and not at the end of a frame, so that Instance() is already null when the
    // bed is used. The fixture's profile pointer dangles from here on and must not be used.
    engine::DestroyImmediate(profile->GetGameObject());
    ASSERT_EQ(ExtendedSave::Instance(), nullptr);
    SleepingState* s = Use<SleepingState>(me, Bed());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CurrentStep(), SleepingState::Step::EnteringBed);
    EXPECT_EQ(MessageBoxes(), 0);
}

TEST_F(RestingStates, ABedHoldingADummyRefusesEverySleeper) {
    // At lights out no hint comes up, so a refusal below can only be due to the dummy.
    RoutineManager::c_ActiveRoutine->RoutineSubType = Period::LightsOut;
    engine::GameObject* bed = Bed();
    auto* contents = bed->GetComponent<ItemContainer>();
    for (const char* name : {"Pillow", "Bed Sheet", "BedDummy"}) {
        engine::GameObject* item = engine::GameObject::Create(name);
        item->SetTag("GameItem");
        ASSERT_TRUE(contents->AddItem(item, true, true, true));
    }
    // The player and an inmate try the same bed in turn, as the refusal must not depend on who
    // lies down. The trace names the character in a failure.
    for (Character* c : {me, Make("Inmate01")}) {
        SCOPED_TRACE(c->GetGameObject()->GetName());
        Use<SleepingState>(c, bed);
        // Twenty frames leave time for a wrongly accepted sleeper to get into the bed, so the
        // checks catch a late start as well.
        Frames(20);
        EXPECT_EQ(c->state.Get(), nullptr);
        EXPECT_FALSE(c->isAsleep);
        EXPECT_TRUE(bed->GetComponent<ObjectInteraction>()->interactors.empty());
        // Takes back this character's offer of the bed before the next one tries it.
        c->ClearObjectInteractionHandler(nullptr);
    }
}

TEST_F(RestingStates, HiddenFromTheGlideArrivalUntilTheGlideOffStarts) {
    engine::GameObject* cart = Furniture("LaundryCart", "HidingState", {0.0f, 2.0f, 0.0f});
    // Must be on the character before he uses the cart, since the state switches his solid
    // colliders off as it starts.
    auto* solid = me->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    HidingState* s = Use<HidingState>(me, cart);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(solid->IsEnabled());
    int frames = 0;
    // Checks the flag ahead of each frame of the glide. The limit of 60 keeps a glide that does
    // not arrive from hanging the test; the assertion after the loop then fails.
    while (s->CurrentStep() == HidingState::Step::TakingSeat && frames++ < 60) {
        EXPECT_FALSE(me->isHiding) << "still gliding in, frame " << frames;
        Frames(1);
    }
    ASSERT_EQ(s->CurrentStep(), HidingState::Step::Hiding);
    EXPECT_TRUE(me->isHiding) << "from the frame the glide arrives";
    // The cart stands at y 2.0 and he hides 0.5 below that, at 1.5.
    EXPECT_EQ(me->GetTransform()->GetPosition(), (engine::Vector3{0.0f, 1.5f, 0.0f})) << "half a tile lower";
    Frames(5);
    EXPECT_TRUE(me->isHiding);

    // The request is only noted here and acted on in the next frame, which is why he still counts
    // as hidden right after it.
    me->RequestEndInteraction(false, false);
    EXPECT_TRUE(me->isHiding) << "until the glide off starts";
    Frames(1);
    EXPECT_EQ(s->CurrentStep(), HidingState::Step::StandingUp);
    EXPECT_FALSE(me->isHiding);
    Frames(30);
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_EQ(me->GetTransform()->GetPosition(), engine::Vector3::zero());
    EXPECT_TRUE(solid->IsEnabled());
}

TEST_F(RestingStates, HidingBrokenOffLeavesNeitherColliderOffNorTheHiddenFlag) {
    engine::GameObject* cart = Furniture("LaundryCart", "HidingState", {0.0f, 2.0f, 0.0f});
    auto* solid = me->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    HidingState* s = Use<HidingState>(me, cart);
    ASSERT_NE(s, nullptr);
    Frames(30);
    ASSERT_TRUE(me->isHiding);
    // Set by hand so that there is something to clear: without it, finding None afterwards would
    // not show that breaking off resets the modifier.
    me->stats->restingModifier = StatModifierEnum::Sitting;
    // Takes effect within the call. No frame runs before the checks, so what they find is the work
    // of the abort and not of a later update.
    ASSERT_TRUE(me->AbortInteractionNow());
    EXPECT_EQ(s->CurrentStep(), HidingState::Step::None);
    EXPECT_FALSE(me->isHiding);
    EXPECT_TRUE(solid->IsEnabled());
    EXPECT_EQ(me->stats->restingModifier, StatModifierEnum::None);
    EXPECT_EQ(me->state.Get(), nullptr);
    EXPECT_TRUE(cart->GetComponent<ObjectInteraction>()->interactors.empty());
}

}  // namespace
