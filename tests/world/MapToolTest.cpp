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

namespace {

using test::ReadFile;
using test::RunTool;
using test::ToolRun;

class MapTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests (working directory "
            << std::filesystem::current_path() << ")";
    }
    static std::string Fixture(const std::string& name) { return test::FixturePath("maps/" + name); }
};

TEST_F(MapTool, SummarisesTilesetsLayersAndObjects) {
    ToolRun r = RunTool("map check '" + Fixture("encoding_gzip.tmx") + "'");
    EXPECT_EQ(r.code, 0) << r.err;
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
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, file + ":9: <terrain>: Unknown layer name: terrain\n");

    r = RunTool("map check '" + Fixture("no_such_map.tmx") + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no_such_map.tmx"), std::string::npos) << r.err;
}

TEST_F(MapTool, BadUsageExitsWithTwo) {
    for (const char* args : {"map", "map check", "map show x.tmx", "map check a.tmx b.tmx"}) {
        ToolRun r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage: cellbreak-tool map check FILE.tmx"), std::string::npos) << args;
    }
}

}  // namespace
