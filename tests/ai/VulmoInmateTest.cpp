// The inmates of the first prison: a knocked-out inmate lies on every drawn layer while the
// routine goes on around him, and gets up again; each inmate's opinion comes back from a save in
// both formats. The level holds the managers a knock-out asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/KOManager.h"
#include "engine/anim/Animator.h"
#include "framework/SaveGame.h"
#include "regime/TakeoverManager.h"

namespace {

// Plays the loaded prison and checks its inmates from three sides: the managers exist, a knock-out
// holds on each animator of a walking inmate, and opinions survive a save and load. The small
// level class fixes the frame step at 0.02 s and the loading limit at 500, so each test builds its
// own level and needs just a call to Start before touching any character.
class VulmoLevel : public test::FirstPrisonLevel {
public:
    VulmoLevel() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }
};

TEST(VulmoInmates, TheLevelHasTheKnockOutAndTakeoverManagers) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    EXPECT_NE(KOManager::GetInstance(), nullptr);
    ASSERT_NE(TakeoverManager::GetInstance(), nullptr) << "a knocked-out player's transfer asks it";
    EXPECT_FALSE(TakeoverManager::GetInstance()->IsTakeoverAttemptInProgress());
}

TEST(VulmoInmates, AKnockedOutInmateLiesOnEveryLayerWhileTheRoutineWalks) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    Character* inmate = nullptr;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AICharacter_Inmates>() && !inmate) inmate = c;
    // Asserted before the walking loop, which would dereference a null inmate.
    ASSERT_NE(inmate, nullptr);
    // Into the morning routine: the inmates walk out of their cells.
    for (int i = 0; i < 400 && !inmate->isWalking; ++i) level.Frames(1);
    ASSERT_TRUE(inmate->isWalking) << "the inmate never set off";
    // Knocked out in mid-walk, so the walk animation is under way and has to give way to the KO
    // state.
    inmate->LoseConsciousness();
    level.Frames(3);
    ASSERT_TRUE(inmate->isKnockedOut);
    // Reads both animators afresh on each call, so a swap of the outfit animator during the run is
    // noticed and no old pointer is kept.
    auto shown = [inmate] {
        return std::vector<engine::Animator*>{inmate->characterAnimator.Get(),
                                              inmate->currentOutfitAnimator.Get()};
    };
    // 100 frames are two seconds; checking after each one catches a layer that leaves KO for a
    // single frame and returns.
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

TEST(VulmoInmates, EveryInmatesOpinionComesBackFromASaveInBothFormats) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    SaveGame* save = SaveGame::Instance();
    ASSERT_NE(save, nullptr);
    std::vector<AIOpinionHandler*> opinions;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AICharacter_Inmates>()) opinions.push_back(c->GetComponent<AIOpinionHandler>());
    ASSERT_GE(opinions.size(), 10u);
    for (SaveGame::SaveType format : {SaveGame::SaveType::Original, SaveGame::SaveType::BasicJSon}) {
        SCOPED_TRACE(format == SaveGame::SaveType::Original ? "XML" : "typed text");
        // Gives each inmate a different value, 5, 6, 7 and so on, so opinions loaded onto the
        // wrong inmate show up.
        for (size_t i = 0; i < opinions.size(); ++i) opinions[i]->SetOpinion(5.0f + static_cast<float>(i));
        std::string text, error;
        ASSERT_TRUE(save->WriteSaveText(format, text, error)) << error;
        EXPECT_NE(text.find("InmateAI"), std::string::npos);
        // Overwrites the saved values before loading; a load that restores nothing would leave 77
        // and fail. The same handler pointers are read afterwards, so the load has to fill the
        // existing inmates.
        for (AIOpinionHandler* o : opinions) o->SetOpinion(77.0f);
        const bool loaded = format == SaveGame::SaveType::Original
                                ? save->LoadXmlText(text, "save.xml", error)
                                : save->LoadBasicJSonText(text, error);
        ASSERT_TRUE(loaded) << error;
        for (size_t i = 0; i < opinions.size(); ++i)
            EXPECT_FLOAT_EQ(opinions[i]->GetOpinion(), 5.0f + static_cast<float>(i)) << "inmate " << i;
    }
}

}  // namespace
