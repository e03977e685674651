// The player's body takes the controller of the look chosen in the customisation: the same one the
// map spawner names for that look.
#include <gtest/gtest.h>

#include <string>

#include "CharacterTestUtil.h"
#include "characters/PlayerCustomCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "frontend/GameCustomisationData.h"

namespace {

class PlayerLook : public chartest::CharacterLevel {
protected:
    void TearDown() override {
        GameCustomisationData::AnimationIndex = 0;
        CharacterLevel::TearDown();
    }
    // The body controller of a fresh player from the template, after its first frame.
    std::string BodyController(int index) {
        GameCustomisationData::AnimationIndex = index;
        Character* c = FromTemplate("Player");
        if (!c) return "(no player)";
        Frames(1);
        const auto* custom = c->GetComponent<PlayerCustomCharacter>();
        const engine::Animator* body = custom ? custom->m_BodyAnimator.Get() : nullptr;
        const engine::AnimatorController* controller = body ? body->GetController() : nullptr;
        std::string path = controller ? controller->GetResourcePath() : "(none)";
        engine::DestroyImmediate(c->GetGameObject());
        return path;
    }
    // What the spawner sets for a one-based look number.
    static std::string SpawnersController(int look) {
        std::string name = GameCustomisationData::AnimationNameTemplate();
        name.replace(name.find('@'), 1, std::to_string(look));
        return GameCustomisationData::AnimationsPath() + name;
    }
};

TEST_F(PlayerLook, EachChosenLookGetsTheSpawnersControllerAndAnIndexOutsideKeepsTheTemplates) {
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(BodyController(index), SpawnersController(index + 1));
    }
    for (int outside : {-1, 9}) EXPECT_EQ(BodyController(outside), SpawnersController(1)) << outside;
}

}  // namespace
