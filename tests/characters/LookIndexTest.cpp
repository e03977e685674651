// Every body look of the game gives back its own look index through the player's controller.
#include <gtest/gtest.h>

#include <string>

#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "frontend/GameCustomisationData.h"

namespace {

// Each controller is put on the body in turn and the player derives the look index from it. Names
// count from one and indexes from zero, so avatar_3_anims must give 2.
TEST(LookIndex, EveryBodyControllerCarriesItsOneBasedLookNumber) {
    test::TestApp app;
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetTag("Player");
    go->AddComponent<CharacterStats>();
    auto* character = go->AddComponent<Character>();
    auto* player = go->AddComponent<Player>();
    auto* body = go->AddComponent<engine::Animator>();
    character->characterAnimator = body;
    int looks = 0;
    for (engine::AnimatorController* controller :
         engine::Resources::LoadAll<engine::AnimatorController>(GameCustomisationData::AnimationsPath())) {
        const std::string& path = controller->GetResourcePath();
        // Without a slash find_last_of gives npos, and adding one wraps to 0, which keeps the
        // whole path as the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!name.starts_with("avatar_")) continue;
        SCOPED_TRACE(name);
        // Skips the seven characters of the prefix; stoi then stops at the first character that is
        // no digit. Rebuilding the name below catches leading zeros and extra text.
        const int number = std::stoi(name.substr(7));
        EXPECT_EQ(name, "avatar_" + std::to_string(number) + "_anims") << "one number, nothing else";
        EXPECT_GE(number, 1);
        // Reset for each look, so an index left by the one before cannot pass.
        GameCustomisationData::AnimationIndex = -1;
        body->SetController(controller);
        player->StoreAnimationIndex();
        EXPECT_EQ(GameCustomisationData::AnimationIndex, number - 1);
        ++looks;
    }
    EXPECT_GE(looks, 7) << "the customisation offers seven looks";
}

}  // namespace
