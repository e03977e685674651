// The hint manager's pending set: what the profile holds, what a new game re-arms, the settings
// that keep the profile untouched, completions before the set is loaded, and the runtime job hint.
#include <gtest/gtest.h>

#include <vector>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "TestHints.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/ExtendedSave.h"
#include "frontend/GameCustomisationData.h"
#include "tutorial/ChainedHints.h"
#include "tutorial/JobHints.h"
#include "tutorial/PlaceHints.h"

namespace {

using Id = TutorialManager::Tutorials;
using Bits = std::vector<bool>;

// Checks the manager's pending hints against the bit array kept in the profile under sSaveKey,
// where a set bit means still pending and the position is the hint's id. Store puts bits into the
// profile, Start finishes the loading that makes the manager take them over, and Stored reads back
// what it wrote. Begin has to come before Store, because its frame reads the profile from the
// folder.
class HintManager : public testing::Test {
protected:
    HintManager() { engine::Files::SetDataFolderOverride(folder.Path()); }
    ~HintManager() override {
        // A static flag that one test sets; reset here so that it does not reach the tests that
        // follow, even after a failure.
        GameCustomisationData::bNewGame = false;
        engine::Files::SetDataFolderOverride("");
    }
    // The first frame: the profile read from its (empty) folder, the manager collecting its hints.
    void Begin() { app.Frames(1); }
    // The empty default tells "never written" apart from a stored set whose bits are all cleared.
    Bits Stored() const { return hints.profile->GetBitArray(TutorialManager::sSaveKey, {}); }
    void Store(const Bits& bits) { hints.profile->SetBitArray(TutorialManager::sSaveKey, bits); }
    // Unlike Begin, this finishes the loading first, so a test can store bits or complete a hint
    // between the two calls.
    void Start() {
        test::TestHints::FinishLoading();
        app.Frames(2);
    }
    test::ScratchFolder folder;
    test::TestApp app;
    test::TestHints hints;
};

TEST_F(HintManager, AProfileWithoutTheSetHasEveryHintPendingAndACompletionStoresAllBits) {
    auto* routine = hints.Add<RoutineHint>();
    Begin();
    Start();
    for (int i = 0; i < TutorialManager::kNumTutorials; ++i)
        EXPECT_TRUE(hints.manager->GetTutorialPending(static_cast<Id>(i))) << i;
    // Valid ids run from 0 to 54; the first one past the end and a negative one both count as not
    // pending.
    EXPECT_FALSE(hints.manager->GetTutorialPending(static_cast<Id>(55)));
    EXPECT_FALSE(hints.manager->GetTutorialPending(static_cast<Id>(-1)));
    EXPECT_TRUE(Stored().empty()) << "nothing written by loading";

    routine->Show();
    // One completion writes the whole set, not just its own bit: 54 bits stay set and only index 3
    // is cleared.
    Bits expected(55, true);
    expected[3] = false;
    EXPECT_EQ(Stored(), expected) << "55 bits, only the routine bubble's cleared";
    // The completed hint is checked a frame later, once its removal has been carried out.
    app.Frames(1);
    EXPECT_EQ(hints.manager->GetTutorial(Id::RoutineHint), nullptr);
}

TEST_F(HintManager, AShortStoredSetKeepsTheLaterIdsPendingAndANewGameReArmsTheLetterAndTheGymOnly) {
    struct Case {
        const char* what;
        Bits stored;
        bool newGame;
        std::vector<int> pending;
    };
    // Ids 10 to 54 have no bit in a stored set of ten, and a missing bit counts as pending.
    std::vector<int> tenOn;
    for (int i = 10; i < 55; ++i) tenOn.push_back(i);
    const Case cases[] = {
        {"i0..i9 stored", Bits(10, false), false, tenOn},
        {"all done, new game", Bits(55, false), true, {0, 10}},
        {"all done, continued", Bits(55, false), false, {}},
    };
    Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.stored);
        GameCustomisationData::bNewGame = c.newGame;
        // Each case needs a manager that has not loaded yet, as the bits are taken over when
        // loading finishes.
        test::TestHints fresh;
        // Its id, 3, is pending in none of the three cases, so this hint must be gone after each
        // load.
        fresh.Add<RoutineHint>();
        test::TestHints::FinishLoading();
        app.Frames(2);
        std::vector<int> pending;
        for (int i = 0; i < 55; ++i)
            if (fresh.manager->GetTutorialPending(static_cast<Id>(i))) pending.push_back(i);
        EXPECT_EQ(pending, c.pending);
        EXPECT_EQ(fresh.manager->GetTutorial(Id::RoutineHint), nullptr) << "a hint not pending is removed";
        // Destroyed, and a frame run, so that this manager is out of the way before the next case
        // builds its own.
        engine::Destroy(fresh.root);
        app.Frames(1);
    }
}

TEST_F(HintManager, AlwaysShowReadsAndWritesNothing) {
    hints.manager->alwaysShowTutorials = true;
    auto* routine = hints.Add<RoutineHint>();
    Begin();
    // With every bit cleared, a manager that read the set would have nothing pending, and one that
    // wrote it would set bits again; both would show below.
    Store(Bits(55, false));
    Start();
    EXPECT_TRUE(hints.manager->GetTutorialPending(Id::RoutineHint));
    routine->Show();
    EXPECT_EQ(Stored(), Bits(55, false));
}

TEST_F(HintManager, ACompletionBeforeTheLoadKeepsTheStoredSetAndIsAppliedAfterIt) {
    hints.Add<LibraryHint>();
    Begin();
    Bits stored(55, true);
    // Bit 8 is a hint done in an earlier session, bit 9 the one completed too early. Writing at
    // once, from a set not yet loaded, could bring bit 8 back.
    stored[8] = false;
    Store(stored);
    // Completed before the loading has finished.
    hints.manager->SetTutorialComplete(Id::LibraryHint);
    EXPECT_EQ(Stored(), stored) << "nothing written before the load";
    Start();
    Bits expected = stored;
    expected[9] = false;
    EXPECT_EQ(Stored(), expected) << "the early completion kept, the stored one too";
    EXPECT_FALSE(hints.manager->GetTutorialPending(Id::BreakfastHint));
}

TEST_F(HintManager, AdoptedHintsGoUnderTheFirstChildAndOutOfRangeIdsAreIgnored) {
    Start();
    // Created after the loading, so it has to be handed to the manager explicitly; the null passed
    // after it is ignored.
    engine::GameObject* go = engine::GameObject::Create("JobHint");
    auto* job = go->AddComponent<JobHint>();
    hints.manager->AddTutorialObject(job);
    hints.manager->AddTutorialObject(nullptr);
    EXPECT_EQ(go->GetTransform()->GetParent()->GetGameObject()->GetName(), "RunTimeHints");
    EXPECT_EQ(hints.manager->GetTutorial(Id::JobHint), job);
    const Bits before = Stored();
    hints.manager->SetTutorialPending(static_cast<Id>(77));
    // A valid id this time, but no hint object with it was added, so there is nothing to complete.
    hints.manager->SetTutorialComplete(Id::Weights);
    EXPECT_EQ(Stored(), before) << "no such id, no live hint: nothing changes";
}

TEST_F(HintManager, WithoutAManagerEveryEntryPointDoesNothing) {
    engine::Destroy(hints.root);
    app.Frames(1);
    // Stops the test here if a manager is left, since the calls below would then prove nothing.
    ASSERT_EQ(TutorialManager::Instance(), nullptr);
    EscapingHint::Show();
    InmateFollowTutorial::Show();
    DetectorHint::Show();
    EXPECT_FALSE(hints.modal->IsShowing());
}

}  // namespace
