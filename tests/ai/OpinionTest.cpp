// Opinion states, drift, changes with their pop-ups, the favour-giver checks and map starts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ChatTestUtil.h"
#include "hud/UIDamage.h"

namespace {

using State = AIOpinionHandler::opinionEnum;
using Role = Character::eRole;

class OpinionTest : public chattest::ChatLevel {
protected:
    // Returns the texts of the pop-ups now showing under the second panel. Hidden ones are
    // skipped, so the result is what the player would see, and the tests compare the whole list,
    // which also catches an extra pop-up.
    std::vector<std::string> PopUpTexts() const {
        std::vector<UIDamage*> all;
        scene.Panel(1)->GetGameObject()->GetComponentsInChildren<UIDamage>(all, true);
        std::vector<std::string> out;
        for (const UIDamage* p : all) {
            if (p->GetGameObject()->ActiveInHierarchy()) out.push_back(p->CurrentLabel()->GetText());
        }
        return out;
    }
};

TEST_F(OpinionTest, StatesFollowTheLimits) {
    AIOpinionHandler* o = OpinionOf(Npc("Prisoner01", "Inmate", Role::Inmate));
    // Each limit is tested on the value itself and just below it: 90, 50 and 25 belong to the
    // higher state. Values under 0 still count as Hate.
    struct Case {
        float value;
        State state;
    } cases[] = {{90.0f, State::Love},     {89.99f, State::Like},   {50.0f, State::Like},
                 {49.99f, State::Dislike}, {25.0f, State::Dislike}, {24.99f, State::Hate},
                 {-3.0f, State::Hate},     {100.0f, State::Love}};
    for (const Case& c : cases) {
        // Stops the test if a value is refused, since the state would then be left over from the
        // previous case.
        ASSERT_TRUE(o->SetOpinion(c.value));
        EXPECT_EQ(o->GetOpinionState(), c.state) << "at " << c.value;
        EXPECT_EQ(ChatOf(o->character)->opinionState, static_cast<int>(c.state))
            << "the chat follows at " << c.value;
    }
    // Dislike is set first because it is far from the state a high value would suggest, so keeping
    // it at 120 shows that the state was not worked out again.
    o->SetOpinion(40.0f);
    o->SetOpinion(120.0f);
    EXPECT_EQ(o->GetOpinion(), 120.0f) << "values set directly are not clamped";
    EXPECT_EQ(o->GetOpinionState(), State::Dislike) << "above 100 the state stays as it was";

    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(o->SetOpinion(bad));
        EXPECT_EQ(o->GetOpinion(), 120.0f) << "a non-finite value is refused";
    }
}

TEST_F(OpinionTest, DriftStopsAtTheEdgeOfTheRestingBand) {
    // The last argument raises the value this inmate drifts toward from 50 to 90. Both start at
    // 60, so one drifts up and the other down.
    Character* mate = Npc("Prisoner02", "Inmate", Role::Inmate, 60.0f, true);
    Character* other = Npc("Prisoner03", "Inmate", Role::Inmate, 60.0f);
    EXPECT_EQ(OpinionOf(mate)->TargetOpinion, 90.0f);
    EXPECT_EQ(OpinionOf(other)->TargetOpinion, 50.0f);
    // 0.2 a physics step, so the edge is reached within a few seconds.
    OpinionOf(mate)->RateOfChangeOverTime = 10.0f;
    OpinionOf(other)->RateOfChangeOverTime = 10.0f;
    // 60 to 85 takes 125 steps of 0.2, or 2.5 s, and 60 to 55 only 0.5 s, so both have long been
    // at rest after 6 s. The edge lies 5 from the target, and the last step may pass it by up to
    // 0.2.
    Seconds(6.0);
    EXPECT_NEAR(OpinionOf(mate)->GetOpinion(), 85.0f, 0.21f);
    EXPECT_NEAR(OpinionOf(other)->GetOpinion(), 55.0f, 0.21f);
    const float mateAt = OpinionOf(mate)->GetOpinion();
    Seconds(2.0);
    EXPECT_EQ(OpinionOf(mate)->GetOpinion(), mateAt) << "no drift inside the band";
    EXPECT_TRUE(PopUpTexts().empty()) << "the drift shows no pop-ups";
}

TEST_F(OpinionTest, ChangesAreCappedAndStillShowTheirPopUp) {
    AIOpinionHandler* o = OpinionOf(Npc("Prisoner01", "Inmate", Role::Inmate, 95.0f));
    // 95 + 10 would be 105. The second argument asks for the pop-up, which does not depend on how
    // much of the gain was applied.
    o->IncreaseOpinion(10.0f, true, false);
    EXPECT_EQ(o->GetOpinion(), 100.0f);
    EXPECT_EQ(PopUpTexts(), std::vector<std::string>{"+OPI"})
        << "the cap swallowed the gain, the pop-up shows";

    o->opinionGainModifier = 0.5f;
    o->SetOpinion(40.0f);
    // The gain modifier halves this one: 40 + 5 = 45. The next call passes true as its third
    // argument, which skips the modifier and adds the full 10.
    o->IncreaseOpinion(10.0f, false, false);
    EXPECT_FLOAT_EQ(o->GetOpinion(), 45.0f);
    o->IncreaseOpinion(10.0f, false, true);
    EXPECT_FLOAT_EQ(o->GetOpinion(), 55.0f);
    // 55 - 80 would be negative, so the value stops at 0. The first pop-up is still showing
    // because no frame has run since, and the two silent gains added none.
    o->DecreaseOpinion(80.0f, true);
    EXPECT_EQ(o->GetOpinion(), 0.0f);
    EXPECT_EQ(PopUpTexts(), (std::vector<std::string>{"+OPI", "-OPI"}));
}

TEST_F(OpinionTest, NothingChangesWhileThePlayerIsTransferred) {
    AIOpinionHandler* o = OpinionOf(Npc("Prisoner01", "Inmate", Role::Inmate, 60.0f));
    o->RateOfChangeOverTime = 10.0f;
    const float before = o->GetOpinion();
    // Takes each flag in turn, so either one alone has to block gains, losses and drift.
    for (bool* flag : {&scene.player->sentToSolitary, &scene.player->sentToInfirmary}) {
        *flag = true;
        o->IncreaseOpinion(10.0f, true, true);
        o->DecreaseOpinion(10.0f, true);
        // Unblocked, one second of drift would be 50 steps of 0.2 and would bring 60 down to the
        // edge at 55, so an unchanged value shows that the drift is held too.
        Seconds(1.0);
        EXPECT_EQ(o->GetOpinion(), before);
        *flag = false;
    }
    EXPECT_TRUE(PopUpTexts().empty());
}

TEST_F(OpinionTest, LeavingLoveRegistersTheFavourGiverAgain) {
    Character* inmate = Npc("Prisoner01", "Inmate", Role::Inmate, 92.0f);
    AIOpinionHandler* o = OpinionOf(inmate);
    // Widens the resting band over the whole scale, so drift cannot move the value and only the
    // calls below change the state.
    o->TargetOpinionRange = 100.0f;
    o->IncreaseOpinion(1.0f, false, false);
    EXPECT_EQ(o->lastopinionState, State::Love);
    EXPECT_FALSE(quests->IsQuestGiver(inmate)) << "a loving inmate offers no favours";

    // Cleared by hand, so that finding it set afterwards can only be the work of the next call.
    inmate->m_UpdateIndicators = false;
    // 93 - 5 = 88 falls below the limit of 90. The change is handled inside the call, with no
    // frame run before the checks.
    o->DecreaseOpinion(5.0f, false);
    EXPECT_EQ(o->GetOpinionState(), State::Like);
    EXPECT_TRUE(quests->IsQuestGiver(inmate));
    EXPECT_TRUE(inmate->m_UpdateIndicators) << "the indicators are refreshed in the same step";

    inmate->m_UpdateIndicators = false;
    // 87 is still Like, so this call changes the value but not the state.
    o->DecreaseOpinion(1.0f, false);
    EXPECT_FALSE(inmate->m_UpdateIndicators) << "only leaving Love refreshes";
    EXPECT_EQ(quests->m_questGivers.size(), 1u) << "registered once";

    Character* guard = Npc("Guard01", "Guard", Role::Guard, 95.0f);
    // 95 - 20 = 75 leaves Love just as the inmate did, so it is the role alone that keeps the
    // guard off the list.
    OpinionOf(guard)->DecreaseOpinion(20.0f, false);
    EXPECT_FALSE(quests->IsQuestGiver(guard)) << "guards are no favour givers";
}

TEST_F(OpinionTest, MapSettingsDrawFromTheirBands) {
    AIOpinionHandler* o = OpinionOf(Npc("Prisoner01", "Inmate", Role::Inmate));
    // The last entry is a setting outside the enum, which must fall back to the Medium band.
    struct Case {
        Opinion setting;
        float lo, hi;
    } cases[] = {{Opinion::Lowest, 10, 20}, {Opinion::Low, 20, 40},     {Opinion::Medium, 40, 60},
                 {Opinion::High, 60, 80},   {Opinion::Highest, 80, 95}, {static_cast<Opinion>(9), 40, 60}};
    for (const Case& c : cases) {
        // The value is drawn at random, so each setting is repeated to bring draws near both ends
        // of its band.
        for (int i = 0; i < 200; ++i) {
            o->SetupMapBasedOpinion(c.setting);
            ASSERT_GE(o->GetOpinion(), c.lo) << static_cast<int>(c.setting);
            ASSERT_LE(o->GetOpinion(), c.hi) << static_cast<int>(c.setting);
        }
    }
    o->SetupMapBasedOpinion(Opinion::Highest);
    // The band from 80 to 95 lies across the limit at 90, so either state is right. The check
    // shows that the state is updated along with the value.
    EXPECT_TRUE(o->GetOpinionState() == State::Like || o->GetOpinionState() == State::Love);
}

}  // namespace
