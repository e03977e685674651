// Character interactions: offers, starting states and callbacks, occupancy, ending and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestUtil.h"
#include "TestGlideState.h"
#include "characters/BaseCharacterState.h"
#include "engine/physics/BoxCollider2D.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"

namespace {

using test::TestGlideState;

// Set-up for the interaction tests: character A and a bed to use. An object makes an offer with
// SetObjectInteractionHandler or its Alt form, Interact or AlternativeInteract starts it, and an
// end request, an abort or ClearObjectInteractionHandler finishes it. The tests follow this from
// three sides: the character's fields, the object's interactors list and the counters raised by
// callbacks.
class InteractionTest : public chartest::CharacterLevel {
protected:
    void SetUp() override {
        CharacterLevel::SetUp();
        c = Make("A");
        bed = MakeObject("Bed");
        // Kept because its interactors list shows who is using the bed.
        interaction = bed->GetComponent<ObjectInteraction>();
        // Started: a character's start forgets any state.
        Frames(1);
    }
    // Builds something a character can be offered. The ObjectInteraction holds the list of users
    // that decides whether the object is free.
    static engine::GameObject* MakeObject(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<ObjectInteraction>();
        go->AddComponent<ActivityInfo>();
        return go;
    }
    // The callback keeps a reference to n, so the counter must live as long as the offer that
    // carries it.
    UseObjectCallback Count(int& n) {
        return [&n](Character*) { ++n; };
    }
    // Collects every TestGlideState on the character, whether an offer added it or a test did, so
    // leftovers show up as a higher count.
    static std::vector<TestGlideState*> States(const Character* ch) {
        std::vector<TestGlideState*> out;
        ch->GetGameObject()->GetComponents<TestGlideState>(out);
        return out;
    }
    // The offered main state as the test's own type, or null when no state is offered or it is of
    // another type. It still answers while that state is running.
    TestGlideState* Next() const { return dynamic_cast<TestGlideState*>(c->m_NextInteractionState.Get()); }

    Character* c = nullptr;
    engine::GameObject* bed = nullptr;
    ObjectInteraction* interaction = nullptr;
    // gtest builds a new fixture for each test, so the counters start from zero every time.
    int interactCalls = 0;
    int altCalls = 0;
    int clearedCalls = 0;
};

// ---------------------------------------------------------------- the protocol's edge cases

enum class Action { InteractSimulated, Interact, AltInteract, ClearOther, ClearNone, FinishAutoClear };

// One row of the protocol table. The fields up to action describe the offers and what is done with
// them; those from result on are the situation expected afterwards.
struct ProtocolCase {
    const char* name;
    // The name of the component to add as the main state; the rows without a main state leave it
    // blank.
    const char* mainState;
    bool mainCallback;
    const char* altState;
    Action action;
    // What the starting call answered. The clearing calls return nothing, so the test itself sets
    // true for them.
    bool result;
    // Whether the object lists one user at the end; otherwise the list must be empty.
    bool joined;
    bool running;
    int interactCalls;
    int clearedCalls;
    // Whether the bed is still the character's target. When it is not, the test also demands that
    // nothing else of the offer is left.
    bool offerKept;
};
// Lets gtest name the row in its messages.
void PrintTo(const ProtocolCase& k, std::ostream* os) {
    *os << k.name;
}

class Protocol : public InteractionTest, public testing::WithParamInterface<ProtocolCase> {};

// Makes both offers on the bed, performs the row's action and compares the outcome. The
// alternative offer has a cleared callback in every row but no callback of its own, so
// clearedCalls tells whether the offer was withdrawn.
TEST_P(Protocol, ActsAsTheCaseSays) {
    const ProtocolCase& k = GetParam();
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, k.mainState,
                                               k.mainCallback ? Count(interactCalls) : nullptr, nullptr));
    c->SetAltObjectInteractionHandler(bed, k.altState, nullptr, Count(clearedCalls));
    // A second object that was never offered, for the row that clears with the wrong target.
    engine::GameObject* other = MakeObject("Chair");
    bool result = false;
    switch (k.action) {
        case Action::InteractSimulated:
            result = c->Interact(true);
            break;
        case Action::Interact:
            result = c->Interact(false);
            break;
        case Action::AltInteract:
            result = c->AlternativeInteract(false);
            break;
        case Action::ClearOther:
            c->ClearObjectInteractionHandler(other);
            result = true;
            break;
        case Action::ClearNone:
            // Cleared twice on purpose: the row expects one cleared call, so the second clear must
            // find nothing left to report.
            c->ClearObjectInteractionHandler(nullptr);
            c->ClearObjectInteractionHandler(nullptr);
            result = true;
            break;
        case Action::FinishAutoClear:
            // The result is that of the start. The first wait lets the state settle on the object,
            // the second lets it leave after the request. Auto-clear is left as the state has it,
            // and the offer goes when the state ends.
            result = c->Interact(false);
            Frames(30);
            ASSERT_TRUE(c->isInteracting()) << "the state waits on the object";
            c->RequestEndInteraction(false, false);
            Frames(30);
            break;
    }
    // One frame passes before the checks, so that states removed by a clear are gone when States
    // counts them.
    Frames(1);
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(interaction->interactors.size(), k.joined ? 1u : 0u) << "interactors of the object";
    EXPECT_EQ(c->isInteracting(), k.running);
    EXPECT_EQ(interactCalls, k.interactCalls) << "main callback calls";
    EXPECT_EQ(clearedCalls, k.clearedCalls) << "alternative-cleared callback calls";
    EXPECT_EQ(c->interactionTarget.Get() == bed, k.offerKept) << "the offer";
    if (!k.offerKept) {
        // Target, states, callbacks and activity info must go together; one left behind would
        // carry the old offer over into the next.
        EXPECT_FALSE(c->m_NextInteractionState || c->m_NextAltInteractionState || c->m_InteractionCallback ||
                     c->m_UseObjectCallback || c->acInfoScript)
            << "a cleared character is idle";
        EXPECT_TRUE(States(c).empty()) << "the offered states are destroyed";
    }
}

// Three points are easy to miss in these rows. A simulated Interact answers true yet neither joins
// the object nor calls anything. An alternative state without a callback starts and joins although
// AlternativeInteract answers false. And the cleared callback runs once both for an explicit clear
// and for a state that clears itself on ending.
INSTANTIATE_TEST_SUITE_P(
    Character, Protocol,
    testing::Values(ProtocolCase{.name = "SimulateOnAFreeObjectJoinsAndStartsNothing",
                                 .mainState = "TestGlideState",
                                 .mainCallback = false,
                                 .altState = "",
                                 .action = Action::InteractSimulated,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 0,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "AStateWithoutCallbackStarts",
                                 .mainState = "TestGlideState",
                                 .mainCallback = false,
                                 .altState = "",
                                 .action = Action::Interact,
                                 .result = true,
                                 .joined = true,
                                 .running = true,
                                 .interactCalls = 0,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "ACallbackWithoutStateIsCalled",
                                 .mainState = "",
                                 .mainCallback = true,
                                 .altState = "",
                                 .action = Action::Interact,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 1,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "SimulatingCallsNoCallback",
                                 .mainState = "TestGlideState",
                                 .mainCallback = true,
                                 .altState = "",
                                 .action = Action::InteractSimulated,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 0,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "AnAlternativeStateAloneStartsAndAnswersFalse",
                                 .mainState = "",
                                 .mainCallback = false,
                                 .altState = "TestGlideState",
                                 .action = Action::AltInteract,
                                 .result = false,
                                 .joined = true,
                                 .running = true,
                                 .interactCalls = 0,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "ClearingWithAnotherTargetDoesNothing",
                                 .mainState = "TestGlideState",
                                 .mainCallback = true,
                                 .altState = "",
                                 .action = Action::ClearOther,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 0,
                                 .clearedCalls = 0,
                                 .offerKept = true},
                    ProtocolCase{.name = "ClearingWithNoneClearsAndCallsTheClearedCallbackOnce",
                                 .mainState = "TestGlideState",
                                 .mainCallback = true,
                                 .altState = "TestGlideState",
                                 .action = Action::ClearNone,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 0,
                                 .clearedCalls = 1,
                                 .offerKept = false},
                    ProtocolCase{.name = "AutoClearLeavesTheCharacterIdleAndTheObjectFree",
                                 .mainState = "TestGlideState",
                                 .mainCallback = false,
                                 .altState = "",
                                 .action = Action::FinishAutoClear,
                                 .result = true,
                                 .joined = false,
                                 .running = false,
                                 .interactCalls = 0,
                                 .clearedCalls = 1,
                                 .offerKept = false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- occupancy and offers

TEST_F(InteractionTest, AnOccupiedObjectRefusesAnotherUser) {
    Character* b = Make("B");
    // B needs this frame before the offer, because a character's start forgets any state.
    Frames(1);
    ASSERT_TRUE(b->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    ASSERT_TRUE(b->Interact(false));
    // The offer is accepted although B is on the bed; it is the start that gets refused, simulated
    // or not.
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", Count(interactCalls), nullptr));
    EXPECT_FALSE(c->Interact(true)) << "no context button for an occupied object";
    EXPECT_FALSE(c->Interact(false));
    EXPECT_EQ(interactCalls, 0) << "a refused start runs no callback";
    EXPECT_FALSE(c->state);
    // The refused character must not be listed either, so B remains the one user.
    ASSERT_EQ(interaction->interactors.size(), 1u);
    EXPECT_EQ(interaction->interactors[0].Get(), b);
}

// The first target wins until it is cleared. Offers from the chair leave no trace meanwhile: no
// state, no callback and no alternative.
TEST_F(InteractionTest, ASecondOfferIsIgnoredUntilTheFirstIsCleared) {
    engine::GameObject* chair = MakeObject("Chair");
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    EXPECT_FALSE(c->SetObjectInteractionHandler(chair, "TestGlideState", Count(interactCalls), nullptr));
    // The alternative form gives no answer to test here, so its refusal is read from
    // HasAlternativeInteraction below.
    c->SetAltObjectInteractionHandler(chair, "TestGlideState", Count(altCalls), nullptr);
    EXPECT_EQ(c->interactionTarget.Get(), bed);
    EXPECT_EQ(States(c).size(), 1u) << "the ignored offers add no state";
    EXPECT_FALSE(c->m_InteractionCallback);
    EXPECT_FALSE(c->HasAlternativeInteraction());

    c->ClearObjectInteractionHandler(bed);
    // An offer may consist of a callback alone; the blank state name is no obstacle.
    EXPECT_TRUE(c->SetObjectInteractionHandler(chair, "", Count(interactCalls), nullptr));
    EXPECT_EQ(c->interactionTarget.Get(), chair);
}

// The thing offered here is itself a character. While the offers on the chair and the bed stand,
// the call is refused; after both are cleared the same call succeeds. No state is involved, so
// holding an offer is enough.
TEST_F(InteractionTest, ABusyCharacterCannotBeTakenOver) {
    Character* b = Make("B");
    engine::GameObject* chair = MakeObject("Chair");
    Frames(1);
    b->SetObjectInteractionHandler(chair, "", nullptr, nullptr);
    c->SetAltObjectInteractionHandler(bed, "", Count(altCalls), nullptr);
    EXPECT_FALSE(c->SetObjectInteractionHandler(b->GetGameObject(), "", Count(interactCalls), nullptr))
        << "B is busy with another target";
    b->ClearObjectInteractionHandler(nullptr);
    c->ClearObjectInteractionHandler(nullptr);
    EXPECT_TRUE(c->SetObjectInteractionHandler(b->GetGameObject(), "", Count(interactCalls), nullptr));
}

// ---------------------------------------------------------------- clearing destroys what the offer added

TEST_F(InteractionTest, ClearingDestroysExactlyTheOfferedStatesEachOnce) {
    // A state the character carries for another reason stays.
    TestGlideState* foreign = c->GetGameObject()->AddComponent<TestGlideState>();
    // The second round shows leaks: a state left over from the first would make the count below 4
    // instead of 3.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
        c->SetAltObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr);
        // The foreign state, the main one and the alternative one.
        ASSERT_EQ(States(c).size(), 3u);
        ASSERT_TRUE(c->Interact(false));
        // Cleared while the main state is running, so the clear has to take him off the bed as
        // well as destroy both states.
        c->ClearObjectInteractionHandler(nullptr);
        Frames(1);
        const std::vector<TestGlideState*> left = States(c);
        ASSERT_EQ(left.size(), 1u) << "main and alternative state both go, nothing piles up";
        // Compared by address, since all three are of the same type and a count of one could hide
        // the wrong survivor.
        EXPECT_EQ(left[0], foreign);
        EXPECT_TRUE(interaction->interactors.empty());
    }
}

TEST_F(InteractionTest, ClearingARunningStateStopsItWithoutRestoringColliders) {
    // Added before the start so that entering the state has a collider to switch off.
    auto* box = c->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    // Taken before the clear, because clearing empties the field that Next reads.
    TestGlideState* s = Next();
    ASSERT_TRUE(c->Interact(false));
    ASSERT_FALSE(box->IsEnabled());
    c->ClearObjectInteractionHandler(bed);
    EXPECT_FALSE(s->isRunning());
    EXPECT_FALSE(s->owner);
    EXPECT_FALSE(c->bIsEnteringState);
    EXPECT_FALSE(box->IsEnabled()) << "the base stop leaves colliders to the states";
}

TEST_F(InteractionTest, AClearedCallbackThatOffersAgainKeepsItsNewOffer) {
    engine::GameObject* chair = MakeObject("Chair");
    // An alternative offer is enough here, since the cleared callback belongs to it. The callback
    // makes a new offer from inside the clear.
    c->SetAltObjectInteractionHandler(bed, "", Count(altCalls), [&](Character* ch) {
        ++clearedCalls;
        ch->SetAltObjectInteractionHandler(chair, "", Count(altCalls), Count(clearedCalls));
    });
    // A second offer is ignored while the first stands, so the old one must be gone before the
    // callback runs, and nothing may be wiped after it returns.
    c->ClearObjectInteractionHandler(nullptr);
    // Once, not twice: the clear under way must not go on to withdraw the offer just made.
    EXPECT_EQ(clearedCalls, 1);
    EXPECT_EQ(c->interactionTarget.Get(), chair);
    EXPECT_TRUE(c->HasAlternativeInteraction());
    c->ClearObjectInteractionHandler(chair);
    EXPECT_EQ(clearedCalls, 2) << "the new offer's own cleared callback";
}

// ---------------------------------------------------------------- names that are no state

TEST_F(InteractionTest, ANameThatIsNoStateOffersNoStateButKeepsTheCallbacks) {
    // The first name belongs to nothing; the second is a real component that is not a state. Both
    // must be turned down in the same way.
    for (const char* name : {"NoSuchState", "ActivityInfo"}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so the count of one below applies to that name alone.
        m_Log.Clear();
        // The second touch makes the same offer again after a clear, which is what would repeat
        // the error.
        for (int touch = 0; touch < 2; ++touch) {
            interactCalls = 0;
            ASSERT_TRUE(c->SetObjectInteractionHandler(bed, name, Count(interactCalls), nullptr));
            EXPECT_FALSE(c->m_NextInteractionState);
            // The start still succeeds, because the callback is there even though no state is.
            EXPECT_TRUE(c->Interact(false));
            EXPECT_EQ(interactCalls, 1);
            c->ClearObjectInteractionHandler(nullptr);
        }
        EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 1)
            << "logged once however often the object offers it";
        // Guards the call to back() below, which is undefined on an empty list.
        ASSERT_FALSE(m_Log.Entries().empty());
        // The error carries the name of the object that made the offer, which leads to the faulty
        // set-up.
        EXPECT_EQ(m_Log.Entries().back().context, "Bed");
    }
    EXPECT_EQ(c->GetComponent<ActivityInfo>(), nullptr) << "a component that is not a state is never added";
}

// ---------------------------------------------------------------- ending

TEST_F(InteractionTest, RemovingInteractorsAsksEachUserToLeave) {
    EXPECT_FALSE(Character::RemoveInteractorsFromObject(bed)) << "nobody uses it";
    EXPECT_FALSE(Character::RemoveInteractorsFromObject(nullptr));
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    ASSERT_TRUE(c->Interact(false));
    // Lets him settle on the bed before he is asked to leave.
    Frames(30);
    EXPECT_TRUE(Character::RemoveInteractorsFromObject(bed));
    // Removal marks him as forced out but not by the AI; the second argument of
    // RequestEndInteraction sets that other mark in a later test.
    EXPECT_TRUE(c->wasForciblyRemoved);
    EXPECT_FALSE(c->wasForciblyRemovedByAi);
    // The request does not end the state on the spot; he is given time to leave before the bed is
    // checked.
    Frames(30);
    EXPECT_FALSE(c->isInteracting());
    EXPECT_TRUE(interaction->interactors.empty());
}

TEST_F(InteractionTest, AbortingEndsAtOnceAndWithdrawsTheOffer) {
    EXPECT_FALSE(c->AbortInteractionNow()) << "not interacting";
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    TestGlideState* s = Next();
    // With auto-clear off, the withdrawal checked below can come from nothing but the abort.
    s->autoClear = false;
    ASSERT_TRUE(c->Interact(false));
    // No frame passes between the start and the abort, nor before the checks, so everything must
    // be undone within this one call.
    EXPECT_TRUE(c->AbortInteractionNow());
    EXPECT_EQ(s->abortCalls, 1);
    EXPECT_FALSE(c->state);
    EXPECT_FALSE(c->interactionTarget) << "an abort withdraws the offer even without auto-clear";
    EXPECT_TRUE(interaction->interactors.empty());
}

TEST_F(InteractionTest, FinishingWithoutAutoClearKeepsTheOfferForAnotherGo) {
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    // This is the difference from the auto-clear row of the protocol table: the state ends, but
    // the offer stays.
    Next()->autoClear = false;
    ASSERT_TRUE(c->Interact(false));
    Frames(30);
    EXPECT_FALSE(c->CanInteractWithSomething()) << "a running state offers no second start";
    // The second argument says that the AI asked, which the next line reads back.
    c->RequestEndInteraction(false, true);
    EXPECT_TRUE(c->wasForciblyRemovedByAi);
    Frames(30);
    EXPECT_FALSE(c->state);
    EXPECT_EQ(c->interactionTarget.Get(), bed);
    // Leaving must free the bed even though the offer remains, or the restart below would find it
    // occupied.
    EXPECT_TRUE(interaction->interactors.empty());
    EXPECT_TRUE(c->CanInteractWithSomething());
    EXPECT_TRUE(c->Interact(false)) << "the same state starts again";
}

// ---------------------------------------------------------------- use and labels

TEST_F(InteractionTest, UseAndLabelsComeFromTheRunningStateElseTheNextOne) {
    int useCalls = 0;
    // Marker values that no state returns, so an untouched output can be told from a written one.
    std::string label = "unchanged", icon = "unchanged";
    c->GetStateInteractLabel(label, icon);
    EXPECT_EQ(label, "unchanged") << "nothing offered leaves the outputs";
    EXPECT_FALSE(c->UseObject(false));

    // The use callback is the fourth argument; the start callback before it is left out, so
    // useCalls counts uses alone.
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, Count(useCalls)));
    // No alternative state is offered, yet the alternative label is filled in from the main one.
    c->GetStateAltInteractLabel(label, icon);
    EXPECT_EQ(label, "Text.Test.Alt") << "the next main state answers for both labels";
    EXPECT_FALSE(c->GetStateEndInteractLabel(label, icon)) << "not interacting";
    // A simulated use answers that something could be used, without using it.
    EXPECT_TRUE(c->UseObject(true));
    EXPECT_EQ(useCalls, 0) << "simulating calls nothing";

    ASSERT_TRUE(c->Interact(false));
    // The running state is the offered one, so Next still reaches it and a changed label shows up
    // at once.
    Next()->interactLabel = "Text.Test.Running";
    c->GetStateInteractLabel(label, icon);
    EXPECT_EQ(label, "Text.Test.Running");
    EXPECT_TRUE(c->GetStateEndInteractLabel(label, icon));
    EXPECT_EQ(label, "Text.Test.End");
    // One use goes two ways, to the offer's callback and to the state's own handler, and each must
    // count it exactly once.
    EXPECT_TRUE(c->UseObject(false));
    EXPECT_EQ(useCalls, 1);
    EXPECT_EQ(Next()->useCalls, 1) << "the use reaches the running state too";
}

}  // namespace
