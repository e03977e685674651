// The people's generated art and controllers: every frame a controller names is drawn, the layers
// line up, and the cast picture is written by the developer tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"

namespace {

// The body looks are "avatar_<n>_anims", the names the customisation and the map's looks use.
const char* const kControllers[] = {"avatar_1_anims", "avatar_2_anims", "avatar_3_anims", "avatar_4_anims",
                                    "avatar_5_anims", "avatar_6_anims", "avatar_7_anims", "avatar_8_anims",
                                    "avatar_9_anims", "Warden",         "InmateOutfit",   "GuardOutfit",
                                    "MedicOutfit",    "QuestIndicator", "ItemIndicator",  "FollowerIndicator",
                                    "DustAndStars"};

// Loads each listed controller and walks its layers, states and frames, so a single frame whose
// sprite was not found is reported with its controller and sprite name.
TEST(CharacterArt, EveryControllerLoadsAndFindsEveryFrameItShows) {
    test::TestApp app;
    // Set up before the first load, because the count at the end must cover the messages logged
    // while the controllers load.
    engine::MemoryLogSink log;
    for (const char* name : kControllers) {
        auto* c = engine::Resources::Load<engine::AnimatorController>(
            std::string("Prefabs/Characters/AnimatorControllers/") + name);
        ASSERT_NE(c, nullptr) << name << ": the build runs tools/artgen, which writes the controllers";
        for (const auto& layer : c->GetLayers()) {
            for (const auto& state : layer.states) {
                for (const auto& frame : state.frames)
                    EXPECT_TRUE(frame.sprite) << name << " " << frame.spriteName;
            }
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

// Takes the Body1 sprites as the reference list and looks up the same pose for each other layer.
// The layers are drawn over one another, so a differing size or pivot would shift an outfit
// against its body.
TEST(CharacterArt, EveryLayerHasTheSameFramesAtTheSameSizeAndPivot) {
    auto atlas = engine::ArtLibrary::GetAtlas("Atlases/Characters");
    ASSERT_NE(atlas, nullptr);
    int frames = 0;
    for (const std::string& name : atlas->GetSpriteNames()) {
        // Searching backwards from position 0 can only match at the start of the name, so this is
        // a prefix check that leaves just the Body1 sprites.
        if (name.rfind("Body1_", 0) != 0) continue;
        ++frames;
        // Drops the five letters of "Body1" but keeps the underscore: "Body1_Idle_Down" leaves
        // "_Idle_Down", and "Guard" in front gives "Guard_Idle_Down".
        const std::string pose = name.substr(5);
        for (const char* layer : {"Body2", "Body3", "Body4", "Body5", "Body6", "Body7", "Body8", "Body9",
                                  "Warden", "Inmate", "Guard", "Medic"}) {
            auto s = atlas->GetSprite(layer + pose);
            ASSERT_NE(s, nullptr) << layer << pose;
            EXPECT_EQ(s->GetSize(), (engine::Vector2{1, 1.5f})) << layer << pose;
            EXPECT_EQ(s->GetPivot(), (engine::Vector2{0.5f, 0.25f}))
                << layer << pose << ": the feet stand on the position";
        }
    }
    // 4 * 19 + 3 + 4 makes 83 poses. Without this count the loop would also pass on an atlas with
    // no Body1 sprites.
    EXPECT_EQ(frames, 4 * (11 + 8) + 3 + 4)
        << "11 standing and 8 work frames (dig, chip, cut, rope) in four directions, three lying and "
           "the bench lift's four";
}

TEST(CharacterArt, AnOutfitCoversTheBodyItDressesButNotItsHead) {
    auto atlas = engine::ArtLibrary::GetAtlas("Atlases/Characters");
    ASSERT_NE(atlas, nullptr);
    const engine::Image sheet =
        engine::Image::LoadFile(engine::ArtLibrary::FindFile("Atlases/Characters.png"));
    // Ends the test here when no sheet was loaded, before any pixel is read from it.
    ASSERT_GT(sheet.Width(), 0);
    // Turns a pixel position inside a sprite into one on the sheet by adding the corner of the
    // sprite's rectangle. The sprite must be in the atlas, as the result is used directly.
    auto at = [&](const std::string& sprite, int x, int y) {
        auto s = atlas->GetSprite(sprite);
        return sheet.GetPixel(s->GetRect().x + x, s->GetRect().y + y);
    };
    for (const char* outfit : {"Inmate", "Guard", "Medic"}) {
        for (const char* dir : {"Down", "Up", "Left", "Right"}) {
            const std::string pose = std::string("_Idle_") + dir;
            EXPECT_GT(at(outfit + pose, 6, 13).a, 0) << outfit << pose << ": the chest is dressed";
            // Pixel (7, 7) must be transparent on the outfit and, in the next check, opaque on the
            // body, so the face shows through.
            EXPECT_EQ(at(outfit + pose, 7, 7).a, 0) << outfit << pose << ": the face is the body's";
            EXPECT_GT(at("Body1" + pose, 7, 7).a, 0) << pose;
        }
    }
}

TEST(CharacterArt, TheCastPictureIsDrawnByTheTool) {
    ASSERT_TRUE(std::filesystem::exists("cellbreak-tool")) << "run from the build folder";
    test::ScratchFolder dir;
    const std::string png = dir / "cast.png";
    // The quotes keep a path with spaces in one piece. The tool's output is thrown away, so the
    // exit status is the only sign of failure.
    const std::string cmd = "./cellbreak-tool cast '" + png + "' --scale 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const engine::Image picture = engine::Image::LoadFile(png);
    // At scale 1 the picture is 256 by 144 pixels.
    EXPECT_EQ(picture.Width(), 16 * 16);
    EXPECT_EQ(picture.Height(), 9 * 16);
}

}  // namespace
