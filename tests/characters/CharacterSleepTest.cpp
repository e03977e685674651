// Lying down and getting up: the bed-time offer to save in the player's own bed, and the outfit
// a sleeper wakes in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../world/WorldTestUtil.h"
#include "characters/CharacterStats.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "regime/RoutineManager.h"
#include "regime/SleepHandler.h"

namespace {

using Period = RoutineManager::RoutineSubTypes;

// Gives the player stats and an ID, and sets up a sleep handler and a routine period, so a test
// can put him to bed and wake him without running a whole day. Bed makes a bed for an owner;
// LieDown plays one round of lying down and getting up and returns the offer that was left open.
class Sleeping : public ::testing::Test {
protected:
    Sleeping() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        UIPanelManager::Instance()->m_MessageBoxSmallTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
        level.character->stats = level.playerObject->AddComponent<CharacterStats>();
        // Matched against the owner ID given to Bed: the same ID makes the bed his own.
        level.character->characterID = "Prisoner04";
        handler = engine::GameObject::Create("SleepHandler")->AddComponent<SleepHandler>();
        // Only asked to sleep through the night here, never running the night.
        handler->SetEnabled(false);
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        level.app.Frames(1);
    }
    // The active routine is static and outlives the fixture, so it is cleared to keep one test's
    // period out of the next.
    ~Sleeping() override { RoutineManager::c_ActiveRoutine.reset(); }

    engine::GameObject* Bed(const std::string& owner) {
        engine::GameObject* bed = engine::GameObject::Create("Bed");
        bed->AddComponent<ItemContainer>()->SetOwnerID(owner);
        return bed;
    }
    // Lies down in the bed and gets up again; the open offer, if any.
    MessageBox* LieDown(engine::GameObject* bed) {
        // PutCharacterToSleep takes no argument, so the bed has to be the interaction target
        // before the call.
        level.character->interactionTarget = bed;
        level.character->PutCharacterToSleep();
        level.app.Frames(1);
        level.character->WakeCharacterUp();
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        // Returns the first box found. A box from an earlier round must therefore be answered, and
        // given frames to go away, before the next call, or it would pass for a new offer.
        return boxes.empty() ? nullptr : boxes.front();
    }

    worldtest::WorldLevel level;
    SleepHandler* handler = nullptr;
};

struct OfferCase {
    const char* name;
    const char* bedOwner;
    Period period;
    bool savedSinceRollCall;
    bool offered;
};
// gtest finds this by argument type and prints the case name in a failure in place of the raw
// bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveOffer : public Sleeping, public ::testing::WithParamInterface<OfferCase> {};

// One case meets all three conditions and goes through No, Yes and the next roll call in turn. The
// other three each break a single condition and end at the check for a missing box.
TEST_P(SaveOffer, OnlyInTheOwnBedAtLightsOutOnceBetweenRollCalls) {
    const OfferCase& c = GetParam();
    RoutineManager::c_ActiveRoutine->RoutineSubType = c.period;
    level.character->bSleptAndSavedAlreadyToday = c.savedSinceRollCall;
    MessageBox* box = LieDown(Bed(c.bedOwner));
    ASSERT_EQ(box != nullptr, c.offered);
    if (!box) return;
    EXPECT_EQ(box->m_label_message->GetText(), "Sleep through the night and save your game?");
    box->NoButtonPressed();
    level.app.Frames(2);
    EXPECT_FALSE(handler->bSaveAndSleep) << "No saves nothing";
    EXPECT_FALSE(level.character->bSleptAndSavedAlreadyToday);

    // Each round uses a new bed object, so the offer depends on the owner ID and the saved flag,
    // not on a particular bed.
    box = LieDown(Bed(c.bedOwner));
    ASSERT_NE(box, nullptr) << "No keeps the offer for the next lie-down";
    box->YesButtonPressed();
    level.app.Frames(2);
    EXPECT_TRUE(handler->bSaveAndSleep);
    EXPECT_TRUE(level.character->bSleptAndSavedAlreadyToday);
    EXPECT_EQ(LieDown(Bed(c.bedOwner)), nullptr) << "once between roll calls";

    // Called directly in place of a roll call; it makes the offer possible again after the Yes.
    level.character->ReadyTheSave();
    EXPECT_NE(LieDown(Bed(c.bedOwner)), nullptr) << "the next roll call brings it back";
}

// The last argument names the tests after their cases. gtest wants these names unique and without
// spaces, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOffer,
    ::testing::Values(OfferCase{"own_bed_at_lights_out", "Prisoner04", Period::LightsOut, false, true},
                      OfferCase{"another_bed", "Inmate02", Period::LightsOut, false, false},
                      OfferCase{"own_bed_by_day", "Prisoner04", Period::EveningFreeTime, false, false},
                      OfferCase{"saved_since_roll_call", "Prisoner04", Period::LightsOut, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct WakeCase {
    const char* name;
    Character::eOutfit worn;
    Character::eOutfit before;
    Character::eOutfit wakesIn;
};
void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WakingUp : public Sleeping, public ::testing::WithParamInterface<WakeCase> {};

// The worn outfit wins; only when there is none does the previous one come back. Worn Guard over
// Inmate wakes as Guard, None over Inmate wakes as Inmate, and None over None stays None.
TEST_P(WakingUp, KeepsTheWornOutfit) {
    const WakeCase& c = GetParam();
    Character& ch = *level.character;
    ch.currentOutfit = c.worn;
    ch.previousOutfit = c.before;
    // Somebody else's bed, so the offer to save stays out of this test.
    ch.interactionTarget = Bed("Inmate02");
    ch.PutCharacterToSleep();
    EXPECT_EQ(ch.stats->restingModifier, StatModifierEnum::Sleeping);
    ch.WakeCharacterUp();
    EXPECT_EQ(ch.currentOutfit, c.wakesIn);
    EXPECT_FALSE(ch.isAsleep);
    EXPECT_EQ(ch.stats->restingModifier, StatModifierEnum::None);
}

using O = Character::eOutfit;
INSTANTIATE_TEST_SUITE_P(Cases, WakingUp,
                         ::testing::Values(WakeCase{"disguised_as_a_guard", O::Guard, O::Inmate, O::Guard},
                                           WakeCase{"in_the_jumpsuit", O::Inmate, O::None, O::Inmate},
                                           WakeCase{"undressed", O::None, O::Inmate, O::Inmate},
                                           WakeCase{"never_dressed", O::None, O::None, O::None}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
