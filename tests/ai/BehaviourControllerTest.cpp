// The behaviour slots: which one runs each frame, the passive list each physics step, and the
// resumption after a fight or a task.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "engine/core/Component.h"

namespace {

using AILevel = aitest::AILevel;

// Behaviour callbacks that write what ran.
class Behaviours : public engine::Component {
public:
    // One letter per call, in call order, so a single string comparison checks which callbacks
    // ran, how often and in what order. Capitals are the slots that run in a frame, small letters
    // the calls made when a fight or task ends.
    std::string ran;
    // Kept out of `ran`, because the passive list runs beside the chosen slot and its calls would
    // break up the expected letters.
    int passive = 0;
    void Combat() { ran += "C"; }
    void Primary() { ran += "P"; }
    void Routine() { ran += "R"; }
    void Patrol() { ran += "D"; }
    void Sense() { ++passive; }
    void ReturnToTask() { ran += "t"; }
    void ReturnToRoutine() { ran += "r"; }
};

// One row of the priority table: the slots to fill, the state of the character and the letter
// expected in each frame. The two state flags have defaults, so a row names them only when it
// needs them.
struct SlotCase {
    const char* name;
    bool combat, primary, routine, patrol;
    bool knockedOut = false, bound = false;
    // The slot that runs each frame: "C", "P", "R", "D" or "" for none.
    const char* runs;
};
// GoogleTest finds this through the argument's namespace and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

// AILevel is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SlotPriority : public aitest::AILevel, public testing::WithParamInterface<SlotCase> {};

TEST_P(SlotPriority, OneSlotAFrameAndThePassiveListEveryStep) {
    const SlotCase& c = GetParam();
    Character* npc = MakeAI("Inmate", {0.0f, 0.0f});
    auto* ai = npc->GetComponent<AIBehaviourController>();
    auto* b = npc->GetGameObject()->AddComponent<Behaviours>();
    // The character's start resets its flags.
    Frames(1);
    // The slots are filled after the first frame, so `ran` is still empty when the three counted
    // frames begin.
    if (c.combat) AIBehaviourController::Assign(ai->DoCombatBehaviour, b, &Behaviours::Combat);
    if (c.primary) ai->DoPrimaryBehaviour.Add(b, &Behaviours::Primary);
    if (c.routine) ai->DoBehaviour.Add(b, &Behaviours::Routine);
    if (c.patrol) ai->DoDefaultBehaviour.Add(b, &Behaviours::Patrol);
    ai->DoPassiveBehaviour.Add(b, &Behaviours::Sense);
    npc->isKnockedOut = c.knockedOut;
    // Three frames of 0.02 s take 0.06 s, so a timer of 100 s can't run out and wake the character
    // halfway through.
    npc->koTimer = 100.0f;  // stays out for the test
    npc->isBound = c.bound;
    npc->boundTimer = 100.0f;  // and stays bound
    Frames(3);
    std::string expected;
    // Repeats the letter once per frame: "R" becomes "RRR", while "" stays empty and so demands
    // that no slot ran at all.
    for (int i = 0; i < 3; ++i) expected += c.runs;
    EXPECT_EQ(b->ran, expected);
    // A lower bound rather than an exact three, so the check doesn't depend on how the first and
    // last physics steps fall within the frames.
    EXPECT_GE(b->passive, 2) << "sensing runs every physics step, down or not";
}

// From the second row to the fifth, one higher slot is added while the lower ones stay filled, so
// a row passes only if the higher slot really wins. The last two rows keep slots filled and expect
// silence, which shows that being knocked out or bound stops them rather than a lack of callbacks.
INSTANTIATE_TEST_SUITE_P(Cases, SlotPriority,
                         testing::Values(SlotCase{.name = "NothingSet",
                                                  .combat = false,
                                                  .primary = false,
                                                  .routine = false,
                                                  .patrol = false,
                                                  .runs = ""},
                                         SlotCase{.name = "PatrolAlone",
                                                  .combat = false,
                                                  .primary = false,
                                                  .routine = false,
                                                  .patrol = true,
                                                  .runs = "D"},
                                         SlotCase{.name = "RoutineOverPatrol",
                                                  .combat = false,
                                                  .primary = false,
                                                  .routine = true,
                                                  .patrol = true,
                                                  .runs = "R"},
                                         SlotCase{.name = "TaskOverRoutine",
                                                  .combat = false,
                                                  .primary = true,
                                                  .routine = true,
                                                  .patrol = true,
                                                  .runs = "P"},
                                         SlotCase{.name = "CombatOverAll",
                                                  .combat = true,
                                                  .primary = true,
                                                  .routine = true,
                                                  .patrol = true,
                                                  .runs = "C"},
                                         SlotCase{.name = "KnockedOut",
                                                  .combat = true,
                                                  .primary = true,
                                                  .routine = true,
                                                  .patrol = true,
                                                  .knockedOut = true,
                                                  .runs = ""},
                                         SlotCase{.name = "Bound",
                                                  .combat = false,
                                                  .primary = false,
                                                  .routine = true,
                                                  .patrol = true,
                                                  .bound = true,
                                                  .runs = ""}),
                         [](const testing::TestParamInfo<SlotCase>& info) {
                             // GoogleTest makes this part of the test's name, so each row's name
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A fight's end resumes a waiting task; a task's end resumes the routine; with no task waiting the
// fight's end goes to the routine at once.
TEST_F(AILevel, FinishedCallsCascadeFromFightToTaskToRoutine) {
    Character* npc = MakeAI("Inmate", {0.0f, 0.0f});
    auto* ai = npc->GetComponent<AIBehaviourController>();
    auto* b = npc->GetGameObject()->AddComponent<Behaviours>();
    ai->DoBehaviour.Add(b, &Behaviours::Routine);
    // The finished lists get small-letter callbacks, which tells the moment of resuming ("t" or
    // "r") apart from the slot that runs in a later frame ("P" or "R").
    ai->PrimaryBehaviourfinished.Add(b, &Behaviours::ReturnToRoutine);
    ai->DoPrimaryBehaviour.Add(b, &Behaviours::Primary);
    ai->CombatBehaviourfinished.Add(b, &Behaviours::ReturnToTask);
    // All of combat, task and routine are now filled, so the one frame that follows writes just
    // "C".
    AIBehaviourController::Assign(ai->DoCombatBehaviour, b, &Behaviours::Combat);
    Frames(1);

    ai->TriggerCombatBehaviourfinished();
    EXPECT_EQ(b->ran, "C") << "the combat slot is still set: nothing resumes";
    // The slot has to be emptied before the trigger has an effect: the same call added nothing
    // above and now adds "t".
    ai->DoCombatBehaviour.Clear();
    ai->TriggerCombatBehaviourfinished();
    EXPECT_EQ(b->ran, "Ct") << "the waiting task resumes, not the routine";
    Frames(1);
    EXPECT_EQ(b->ran, "CtP");

    ai->TriggerPrimaryBehaviourfinished();
    EXPECT_EQ(b->ran, "CtP") << "the task slot is still set";
    // Takes the task away completely, both from its slot and from the list told about a fight's
    // end, so that the last step has no task to go back to.
    ai->DoPrimaryBehaviour.Remove(b, &Behaviours::Primary);
    ai->CombatBehaviourfinished.Remove(b, &Behaviours::ReturnToTask);
    // The "r" is written inside this call and the "R" by the next frame, so "CtP" grows to
    // "CtPrR".
    ai->TriggerPrimaryBehaviourfinished();
    Frames(1);
    EXPECT_EQ(b->ran, "CtPrR") << "the task's end resumes the routine, which runs from the next frame";

    // Set and cleared with no frame between, so no "C" is written and the trigger adds only the
    // final "r".
    AIBehaviourController::Assign(ai->DoCombatBehaviour, b, &Behaviours::Combat);
    ai->DoCombatBehaviour.Clear();
    ai->TriggerCombatBehaviourfinished();
    EXPECT_EQ(b->ran, "CtPrRr") << "no task waits: the fight's end goes to the routine";
}

// A callback that empties its own slot and fills another: the change counts from the next frame.
class SelfClearing : public engine::Component {
public:
    // Must be set before the first frame, because Task uses it unchecked.
    AIBehaviourController* ai = nullptr;
    std::string ran;
    // Changes the controller's lists from inside a run of one of them: it leaves the list being
    // run and fills the lower routine slot.
    void Task() {
        ran += "P";
        ai->DoPrimaryBehaviour.Remove(this, &SelfClearing::Task);
        ai->DoBehaviour.Add(this, &SelfClearing::Routine);
    }
    // Stays in the task list after Task has left it, which keeps the slot occupied and the routine
    // waiting.
    void Other() { ran += "p"; }
    void Routine() { ran += "R"; }
};

// Frame one runs Task and Other ("Pp"), frame two only Other ("p"). Once the list is cleared,
// frame three runs the routine that Task added in frame one ("R").
TEST_F(AILevel, ASlotChangedWhileItRunsTakesEffectNextFrame) {
    Character* npc = MakeAI("Inmate", {0.0f, 0.0f});
    auto* ai = npc->GetComponent<AIBehaviourController>();
    auto* s = npc->GetGameObject()->AddComponent<SelfClearing>();
    s->ai = ai;
    ai->DoPrimaryBehaviour.Add(s, &SelfClearing::Task);
    ai->DoPrimaryBehaviour.Add(s, &SelfClearing::Other);
    Frames(1);
    EXPECT_EQ(s->ran, "Pp") << "the whole list as it was runs";
    Frames(1);
    EXPECT_EQ(s->ran, "Ppp") << "the other task still holds the slot";
    ai->DoPrimaryBehaviour.Clear();
    Frames(1);
    EXPECT_EQ(s->ran, "PppR");
}

}  // namespace
