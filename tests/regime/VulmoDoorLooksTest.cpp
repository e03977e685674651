// The first prison's outer doors (the canteen's two and the infirmary's) change their look with
// their lock: the green lamp while the yard is open, their own look while locked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/Door.h"
#include "regime/WorldTime.h"

namespace {

std::vector<std::string> OuterDoorLooks() {
    std::vector<std::string> looks;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("MapObjects")) {
        if (go->GetName() != "Door_Outer") continue;
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        looks.push_back(r && r->GetSprite() ? r->GetSprite()->GetName() : "-");
    }
    return looks;
}

TEST(VulmoDoorLooks, OuterDoorsShowTheirLampWhileUnlocked) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500));
    EXPECT_EQ(OuterDoorLooks(), (std::vector<std::string>{"DoorOuterH", "DoorOuterH", "DoorOuterH"}))
        << "locked before ten";
    WorldTime::GetInstance()->SetTime(10, 5);
    level.Frames(5);
    EXPECT_EQ(OuterDoorLooks(),
              (std::vector<std::string>{"DoorUnlockedH", "DoorUnlockedH", "DoorUnlockedH"}));
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("MapObjects")) {
        if (go->GetName() == "Door_Outer") EXPECT_FALSE(go->GetComponent<Door>()->IsLocked());
    }
    WorldTime::GetInstance()->SetTime(22, 5);
    level.Frames(5);
    EXPECT_EQ(OuterDoorLooks(), (std::vector<std::string>{"DoorOuterH", "DoorOuterH", "DoorOuterH"}))
        << "locked again at night";
}

}  // namespace
