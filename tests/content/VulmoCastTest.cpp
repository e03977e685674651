// The first prison's people: each map person makes a character of its role with its id and a look
// that loads, and the map preview puts the whole cast in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "TmxFile.h"
#include "characters/Character.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "items/ItemContainer.h"

namespace {

using Role = Character::eRole;

TEST(VulmoCast, EveryPersonIsACharacterOfItsRoleWithItsIdAndALookThatLoads) {
    test::TestApp app;
    engine::MemoryLogSink log;
    content::TmxFile map;
    std::string error;
    ASSERT_TRUE(map.Load(test::DataPath("Resources/Maps/Vulmo/Vulmo.tmx"), error)) << error;
    const content::TmxLayer* people = map.Layer("PrisonCharacters");
    ASSERT_NE(people, nullptr);
    const std::map<std::string, Role> roles = {
        {"Inmate", Role::Inmate}, {"Guard", Role::Guard}, {"Medic", Role::Guard}};
    std::set<std::string> looks;
    int made = 0;
    for (const content::TmxObject& o : people->objects) {
        const std::string prefab = o.Prop("0-prefab");
        if (prefab.empty()) continue;
        SCOPED_TRACE(o.Prop("CharacterID"));
        auto* source = engine::Resources::Load<engine::Template>(o.Prop("0-prefab path") + prefab);
        ASSERT_NE(source, nullptr);
        engine::GameObject* go = engine::Instantiate(source, {});
        auto* c = go ? go->GetComponent<Character>() : nullptr;
        ASSERT_NE(c, nullptr) << prefab << ": a person's template carries a Character";
        ASSERT_TRUE(roles.count(prefab)) << prefab;
        EXPECT_EQ(c->role, roles.at(prefab));
        ASSERT_NE(c->characterAnimator.Get(), nullptr);
        if (const std::string look = o.Prop("AnimatorName"); !look.empty()) {
            const std::string path = "Prefabs/Characters/AnimatorControllers/" + look;
            c->SetAnimation(path);
            ASSERT_NE(c->characterAnimator->GetController(), nullptr);
            EXPECT_EQ(c->characterAnimator->GetController()->GetResourcePath(), path) << "the look loads";
            looks.insert(look);
        }
        c->characterID = o.Prop("CharacterID");
        ++made;
    }
    app.Frames(2);
    EXPECT_EQ(made, 18) << "11 inmates, 6 guards and the medic";
    EXPECT_GE(looks.size(), 6u) << "every body look is somebody's";
    for (const std::string id : {"Prisoner01", "Guard06", "Medic"}) {
        const Character* c = Character::GetCharacterFromID(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->facingDirection, Character::eDirection::Down) << id << " stands facing down";
        EXPECT_EQ(c->inventory->GetOwnerID(), id) << "the pocket is the character's own";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(VulmoCast, ThePreviewPutsTheWholeCastInPlace) {
    ASSERT_TRUE(std::filesystem::exists("cellbreak-tool")) << "run from the build folder";
    test::ScratchFolder dir;
    const std::string png = dir / "cast.png";
    const std::string cmd = "./cellbreak-tool mappreview '" +
                            test::DataPath("Resources/Maps/Vulmo/Vulmo.tmx") + "' 1 '" + png +
                            "' --cast --scale 1 --region 4 5 30 15 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    EXPECT_NE(output.find("19 people"), std::string::npos) << output << "the cast and the player's start";
    EXPECT_TRUE(std::filesystem::exists(png)) << output;
}

}  // namespace
