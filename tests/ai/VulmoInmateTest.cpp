// The inmates of the first prison: a knocked-out inmate lies on every drawn layer while the
// routine goes on around him, and gets up again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "engine/anim/Animator.h"

namespace {

class VulmoLevel : public test::FirstPrisonLevel {
public:
    VulmoLevel() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }
};

TEST(VulmoInmates, AKnockedOutInmateLiesOnEveryLayerWhileTheRoutineWalks) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    Character* inmate = nullptr;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AICharacter_Inmates>() && !inmate) inmate = c;
    ASSERT_NE(inmate, nullptr);
    // Into the morning routine: the inmates walk out of their cells.
    for (int i = 0; i < 400 && !inmate->isWalking; ++i) level.Frames(1);
    ASSERT_TRUE(inmate->isWalking) << "the inmate never set off";
    inmate->LoseConsciousness();
    level.Frames(3);
    ASSERT_TRUE(inmate->isKnockedOut);
    auto shown = [inmate] {
        return std::vector<engine::Animator*>{inmate->characterAnimator.Get(),
                                              inmate->currentOutfitAnimator.Get()};
    };
    for (int i = 0; i < 100; ++i) {
        level.Frames(1);
        for (engine::Animator* a : shown()) {
            ASSERT_NE(a, nullptr);
            ASSERT_EQ(a->GetCurrentStateName(), "KO")
                << a->GetGameObject()->GetName() << " after " << i << " frames";
        }
    }
    inmate->RegainConsciousness(false);
    level.Frames(3);
    for (engine::Animator* a : shown())
        EXPECT_NE(a->GetCurrentStateName(), "KO") << a->GetGameObject()->GetName();
}

}  // namespace
