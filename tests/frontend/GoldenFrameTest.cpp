// A fixed frame of the first prison, headless, compared pixel for pixel with a golden picture: the
// player walks out of his cell so the camera, the culling and the draw order all move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "frontend/GameRunner.h"

namespace {

// Where the pictures differ: the count of differing pixels and the first one.
struct PictureDiff {
    // Stays 0 for equal pictures, and the position below then stays at -1, -1.
    int pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

// Goes row by row from the top, so the first difference is the leftmost one in the topmost
// differing row. With differences at (5, 2) and (3, 4) it reports 2 pixels and (5, 2). Only the
// size of a is used, so the caller must make sure that b has the same size.
PictureDiff Compare(const engine::Image& a, const engine::Image& b) {
    PictureDiff d;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.GetPixel(x, y) == b.GetPixel(x, y)) continue;
            if (d.pixels++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
        }
    }
    return d;
}

TEST(GoldenFrame, VulmoAfterAShortWalkMatchesThePicture) {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const std::string script = folder / "walk.txt";
    // The stream is a temporary, closed at the end of the statement, so the script is complete on
    // disk before the game opens it. The holds end at 260 and 360, before the run stops at 400.
    std::ofstream(script) << "version 1\n"
                             "at 200 hold Down 60\n"
                             "at 270 hold Right 90\n";
    const std::string shot = folder / "shot.png";
    int rc = 0;
    {
        const test::QuietLog quiet;
        testing::internal::CaptureStdout();
        rc = RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--seed", "3", "--input", script,
                      "--frames", "400", "--screenshot", shot});
        testing::internal::GetCapturedStdout();
    }
    // Cleared before the first assertion, since a failing ASSERT returns at once and would leave
    // the override set for later tests.
    engine::Files::SetDataFolderOverride("");
    ASSERT_EQ(rc, 0);
    const engine::Image actual = engine::Image::LoadFile(shot);
    ASSERT_EQ(actual.Width(), 1280);
    ASSERT_EQ(actual.Height(), 720);

    const std::string golden = test::FixturePath("pictures/vulmo_frame.png");
    // Only the exact value 1 rewrites the golden, and the test then ends without comparing. The
    // size checks above still apply to the new picture.
    if (const char* update = std::getenv("CELLBREAK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(actual.SavePNG(golden));
        return;
    }
    const engine::Image expected = engine::Image::LoadFile(golden);
    ASSERT_FALSE(expected.Empty()) << "no golden picture " << golden;
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    const PictureDiff d = Compare(expected, actual);
    if (d.pixels == 0) {
        // A match removes the picture left behind by an earlier failing run.
        engine::Files::Delete(golden + ".actual");
        return;
    }
    actual.SavePNG(golden + ".actual");
    ADD_FAILURE() << d.pixels << " pixels differ from " << golden << ", the first at " << d.firstX << ", "
                  << d.firstY << "; the actual picture is in " << golden
                  << ".actual (CELLBREAK_UPDATE_GOLDEN=1 rewrites the golden)";
}

}  // namespace
