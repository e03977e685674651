// cellbreak-tool map check: the summary of a good map, the report of a broken one, exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestApp.h"
#include "ToolRun.h"
#include "engine/render/Image.h"

namespace {

using test::ReadFile;
using test::RunTool;
using test::ToolRun;

// Runs the built tool as a separate process and judges it by exit code, standard output and
// standard error, as a calling script would.
class MapTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is relative, so the tests must run in the build folder. A fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests (working directory "
            << std::filesystem::current_path() << ")";
    }
    static std::string Fixture(const std::string& name) { return test::FixturePath("maps/" + name); }
};

TEST_F(MapTool, SummarisesTilesetsLayersAndObjects) {
    ToolRun r = RunTool("map check '" + Fixture("encoding_gzip.tmx") + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    // Compared as a whole, so a change in order, wording or punctuation of the summary shows up
    // here.
    EXPECT_EQ(r.out,
              "tileset \"floor\": image, 16x16, 8 tiles, properties 1\n"
              "tileset \"walls\": image, 16x16, 4 tiles, properties 1\n"
              "layer \"Ground\": tile, 6x4, properties 2\n"
              "layer \"Walls\": tile, 6x4, properties 0\n"
              "layer \"Doors\": object, 3 objects, properties 0\n"
              "objects 3\n");
    EXPECT_EQ(r.err, "");

    r = RunTool("map check '" + Fixture("shapes.tmx") + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("tileset \"props\": collection, 32x32, 2 tiles, properties 0\n"), std::string::npos);
    EXPECT_NE(r.out.find("layer \"Prison3\": tile, 4x3, properties 2\n"), std::string::npos);
    EXPECT_NE(r.out.find("layer \"Backdrop\": image, 64x48, properties 0\n"), std::string::npos);
    EXPECT_EQ(r.err, "") << "no warnings expected";
}

TEST_F(MapTool, ABrokenMapNamesFileElementAndLine) {
    const std::string file = Fixture("broken_unknown_element.tmx");
    ToolRun r = RunTool("map check '" + file + "'");
    EXPECT_EQ(r.code, 1);
    // A map that fails prints no partial summary: standard output stays empty and the report goes
    // to standard error.
    EXPECT_EQ(r.out, "");
    // The form is file, line, element, reason, with the file spelled as it was given on the
    // command line.
    EXPECT_EQ(r.err, file + ":9: <terrain>: Unknown layer name: terrain\n");

    r = RunTool("map check '" + Fixture("no_such_map.tmx") + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no_such_map.tmx"), std::string::npos) << r.err;
}

TEST_F(MapTool, BadUsageExitsWithTwo) {
    // No subcommand, no file, an unknown subcommand, and one file too many. Wrong usage is 2,
    // which keeps it apart from the 1 of a map that can't be read.
    for (const char* args : {"map", "map check", "map show x.tmx", "map check a.tmx b.tmx"}) {
        ToolRun r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage: cellbreak-tool map check FILE.tmx"), std::string::npos) << args;
    }
}

TEST_F(MapTool, MapVideoRefusesBadUsageAndAMissingMap) {
    const struct {
        const char* args;
        int code;
        const char* says;
    } cases[] = {
        {"mapvideo", 2, "usage: cellbreak-tool mapvideo FILE.tmx OUT.ogv"},
        {"mapvideo a.tmx", 2, "usage: cellbreak-tool mapvideo FILE.tmx OUT.ogv"},
        {"mapvideo a.tmx b.ogv --seconds 0", 2, "--seconds wants 1 to 60"},
        {"mapvideo a.tmx b.ogv --seconds x", 2, "--seconds wants 1 to 60"},
        {"mapvideo no-such-map.tmx b.ogv", 1, "cellbreak-tool mapvideo: "},
    };
    // The last case has valid arguments and a missing map, so it gets past the usage checks and
    // ends with 1 instead of 2. The 0 sits just below the accepted range of 1 to 60.
    for (const auto& c : cases) {
        ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST_F(MapTool, TheHelpListsEveryCommandAndOption) {
    for (const char* args : {"", "--help"}) {
        ToolRun r = RunTool(args);
        // The empty string stands for a call without arguments: that is a usage error, with the
        // help on standard error and code 2. Asking with --help succeeds and prints to standard
        // output.
        EXPECT_EQ(r.code, *args ? 0 : 2) << args;
        const std::string& text = *args ? r.out : r.err;
        for (const char* part : {"bjson print",      "bjson tree",
                                 "cast OUT.png",     "csv check",
                                 "--no-keys",        "--scan",
                                 "map check",        "mappreview",
                                 "--overlay",        "--cast",
                                 "--region X Y W H", "people OUT.png",
                                 "--rows A-B",       "--cols A-B",
                                 "profile dump",     "save dump",
                                 "scramble encrypt", "tilesheet OUT.png",
                                 "--scale N",        "mapvideo FILE.tmx OUT.ogv",
                                 "--night",          "--seconds S",
                                 "--sound RESOURCE"})
            EXPECT_NE(text.find(part), std::string::npos) << "\"" << args << "\" does not name " << part;
    }
}

TEST_F(MapTool, PeopleRefusesAReversedOrBrokenRange) {
    // In turn: reversed rows, reversed columns, no number, no end, no start, and one part too
    // many.
    for (const char* range :
         {"--rows 5-2", "--cols 3-1", "--rows x", "--rows 1-", "--rows -3", "--cols 1-2-3"}) {
        ToolRun r = RunTool(std::string("people out.png ") + range);
        EXPECT_EQ(r.code, 2) << range;
        EXPECT_NE(r.err.find("wants A-B"), std::string::npos) << range << ": " << r.err;
    }
}

TEST_F(MapTool, PreviewTakesAMapInTheWorkingFolder) {
    // A bare file name has no folder part: the preview must not throw over it.
    const std::string name = "bare_map_" + std::to_string(getpid()) + ".tmx";
    // The fixture without its far collider, which the map reader refuses.
    std::string map = ReadFile(Fixture("overlay_far_object.tmx"));
    const size_t far = map.find("  <object id=\"2\" x=\"1e38\"");
    // Without this check a changed fixture would hand npos to the erase below.
    ASSERT_NE(far, std::string::npos);
    // Removes from the object's indentation up to and including the line break, so the object has
    // to stand on one line in the fixture.
    map.erase(far, map.find('\n', far) + 1 - far);
    // The temporary stream closes here, so the file is complete before the tool opens it. The
    // process ID in the name keeps parallel runs apart.
    std::ofstream(name, std::ios::binary) << map;
    const std::string out = testing::TempDir() + "/bare_" + std::to_string(getpid()) + ".png";
    ToolRun r = RunTool("mappreview " + name + " 1 '" + out + "'");
    // Both files go before the checks, because a failed ASSERT would leave the function and leave
    // them lying about.
    std::filesystem::remove(name);
    std::filesystem::remove(out);
    ASSERT_NE(r.code, -1) << "the tool aborted: " << r.err;
    EXPECT_EQ(r.err.find("filesystem_error"), std::string::npos) << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(MapTool, TheOverlayClipsAnObjectFarOutsideThePicture) {
    const std::string out = testing::TempDir() + "/far_" + std::to_string(getpid()) + ".png";
    ToolRun r = RunTool("mappreview '" + Fixture("overlay_far_object.tmx") + "' 1 '" + out + "' --overlay");
    ASSERT_NE(r.code, -1) << r.err;
    // Two outcomes are accepted: the reader refuses the map with a message, or the picture is
    // drawn with the far object clipped. A crash is neither.
    if (r.code == 1) {
        // The map reader may refuse a coordinate nothing can stand on; that is an error, said so.
        EXPECT_NE(r.err, "");
        return;
    }
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("128x96"), std::string::npos) << r.out;
    engine::Image picture = engine::Image::LoadFile(out);
    std::filesystem::remove(out);
    // Stops before the pixel is read if the picture did not load at the expected size.
    ASSERT_EQ(picture.Width(), 128);
    const engine::Color32 corner = picture.GetPixel(32, 32);
    EXPECT_EQ(corner.r, 255) << "the near collider is outlined in red";
    EXPECT_EQ(corner.g, 60);
}

}  // namespace
