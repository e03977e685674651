// The first prison's people: each person of the map spawns as a character of its role, with its id
// and look, standing in place; the map preview puts the whole cast in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "frontend/GameCustomisationData.h"
#include "items/ItemContainer.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/GameMapAssets.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapObjectLayer.h"

namespace {

using Role = Character::eRole;

// The people objects of the map spawned the way the level spawns them.
TEST(VulmoCast, EveryPersonStandsInPlaceAsACharacterOfItsRoleWithItsIdAndLook) {
    test::TestApp app;
    engine::MemoryLogSink log;
    const test::QuietLog quiet;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_TRUE(maps && !maps->MapsInfo.empty());
    MapData* vulmo = &maps->MapsInfo[0];
    Pellan::GameMapAssets assets(vulmo->MapPath);
    Pellan::MapLoadSettings settings;
    settings.mapName = "Vulmo";
    settings.mapPath = vulmo->MapPath;
    settings.assets = &assets;
    settings.sortingLayers = vulmo->m_SortingLayerMaterials;
    Pellan::Map map;
    ASSERT_TRUE(map.Load(vulmo->MapTMXFile->GetText(), settings)) << map.GetError().ToString();
    map.MapObject->SetActive(true);
    // One assert covers two faults: a layer that is missing and a layer of another kind both end
    // as null after the cast.
    const auto* people = dynamic_cast<const Pellan::MapObjectLayer*>(map.GetLayer("PrisonCharacters"));
    ASSERT_NE(people, nullptr);
    struct Expected {
        Role role;
        std::string look;
        engine::Vector2 at;
    };
    // Keyed by character id, so two people with the same id, or two without one, fall into one
    // entry and the count of 22 below comes out short.
    std::map<std::string, Expected> expected;
    for (const auto& o : people->Objects) {
        const std::string id = o->GetPropertyAsString(Pellan::PropertyCollection::Hash("CharacterID"));
        const std::string prefab = o->GetPropertyAsString(Pellan::PropertyCollection::Hash("0-prefab"));
        ASSERT_FALSE(prefab.empty()) << o->Name << " spawns nobody";
        const std::string look = o->GetPropertyAsString(Pellan::PropertyCollection::Hash("AnimatorName"));
        // A prefab not named here is expected to be a Guard. A new kind of person with another
        // role needs its own branch, or the role check below fails.
        const Role role = prefab == "Inmate"                                ? Role::Inmate
                          : prefab == "Player"                              ? Role::Player
                          : prefab == "Visitor" || prefab == "PrisonWorker" ? Role::Visitor
                                                                            : Role::Guard;
        // The position is noted from the map object, in the map's own coordinates, before anything
        // is spawned, so the later check does not compare the spawner with itself.
        expected[id] = {role, look, o->Bounds.center()};
        map.SpawnMapObjects(*o, "Prison", -1, -1, nullptr, true, false, nullptr, nullptr);
    }
    // The characters are looked at after two frames, not straight after the spawn, so the checks
    // also cover what their first updates do to place, direction and look.
    app.Frames(2);
    // 11 + 6 + 1 + 1 + 3 = 22. Adding a person to the map means changing this number, its message
    // and the count in the preview test.
    EXPECT_EQ(expected.size(), 22u) << "11 inmates, 6 guards, the medic, the player (Prisoner04), and from "
                                       "outside the warden, the prison worker and a visitor";
    std::set<std::string> looks;
    for (const auto& [id, e] : expected) {
        SCOPED_TRACE(id);
        // Looking the character up by the map's id is itself the test that the id was carried over
        // to the spawned object.
        const Character* c = Character::GetCharacterFromID(id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->role, e.role);
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        EXPECT_NEAR(p.x, e.at.x, 1e-4f);
        // The map's y grows downwards and the world's upwards, so the sign turns: a centre at
        // (12.5, 30.5) is expected at (12.5, -30.5).
        EXPECT_NEAR(p.y, -e.at.y, 1e-4f);
        EXPECT_EQ(c->facingDirection, Character::eDirection::Down) << "standing, facing down";
        EXPECT_EQ(c->inventory->GetOwnerID(), id) << "the pocket is the character's own";
        ASSERT_NE(c->characterAnimator->GetController(), nullptr);
        // A person without AnimatorName asks for no special look. Such a person still needs a
        // controller, tested above, but is not held to a path and adds nothing to looks.
        if (!e.look.empty()) {
            const std::string path = GameCustomisationData::AnimationsPath() + e.look;
            EXPECT_EQ(c->animationPath, path);
            // The line before compares the path the character was given, this one the path of the
            // controller in use; they part when the path is right but something else was loaded.
            EXPECT_EQ(c->characterAnimator->GetController()->GetResourcePath(), path) << "the look loads";
            looks.insert(e.look);
        }
    }
    // A set, so people sharing a look count once. A look that nobody on the map wears any more
    // brings the number below 6.
    EXPECT_EQ(looks.size(), 6u) << "every body look is somebody's";
    // Read last, so that errors logged during the load, the spawning and the two frames all count.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

// Runs the preview as a separate program and judges it by the count it prints and the picture it
// writes.
TEST(VulmoCast, ThePreviewPutsTheWholeCastInPlace) {
    ASSERT_TRUE(std::filesystem::exists("cellbreak-tool")) << "run from the build folder";
    test::ScratchFolder dir;
    const std::string png = dir / "cast.png";
    // popen hands over standard output only; 2>&1 adds the error text, so a failing run explains
    // itself in the messages below.
    const std::string cmd = "./cellbreak-tool mappreview '" +
                            test::DataPath("Resources/Maps/Vulmo/Vulmo.tmx") + "' 1 '" + png +
                            "' --cast --scale 1 --region 4 5 30 15 2>&1";
    // pclose as the deleter closes the pipe on every way out, a failed assert included, and is not
    // called when popen returned null. The exit code is dropped this way, so the output and the
    // picture have to show success.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces, which the
    // appending joins again.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    EXPECT_NE(output.find("22 people"), std::string::npos) << output << "the cast and the player's start";
    EXPECT_TRUE(std::filesystem::exists(png)) << output;
}

}  // namespace
