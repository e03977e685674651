// The first prison's files against their generators, the map check tool, and a load the way the level reads
// it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuietLog.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/GameMapAssets.h"
#include "world/Pellan/Map.h"

namespace {

using test::ReadFile;

namespace fs = std::filesystem;

// "" when equal, else the first line that differs.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ga = static_cast<bool>(std::getline(sa, la)), gb = static_cast<bool>(std::getline(sb, lb));
        if (!ga && !gb) return "";
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(n) + ":\n  committed: " + la + "\n  generated: " + lb;
    }
}

const std::string kRegenerate =
    "\nrun scripts/make-maps to rebuild the committed map files from their sources";

std::string MapFolder() {
    return test::DataPath("Resources/Maps/Vulmo");
}

// Walks the generated folder and looks up each tileset beside the map, so one that is generated
// but not yet committed fails under its own name.
TEST(VulmoBuild, TilesetFilesAreTheArtGeneratorsOwn) {
    const fs::path generated = fs::path(engine::DataRoots::GetGeneratedRoot()) / "Resources/Maps/Vulmo";
    // Fatal, because directory_iterator throws on a folder that is not there.
    ASSERT_TRUE(fs::is_directory(generated)) << generated;
    int tilesets = 0;
    for (const auto& entry : fs::directory_iterator(generated)) {
        if (entry.path().extension() != ".tsx") continue;
        ++tilesets;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string committed = ReadFile(MapFolder() + "/" + name);
        // Stops the whole test at the first tileset without a committed copy; a mere difference
        // below lets the loop go on to the others.
        ASSERT_FALSE(committed.empty()) << "not committed next to the map" << kRegenerate;
        EXPECT_EQ(FirstDifference(committed, ReadFile(entry.path().string())), "") << kRegenerate;
        // Matched by stem, so Walls.tsx would need Walls.png. Only its presence is tested, not its
        // pixels.
        EXPECT_TRUE(fs::exists(generated / (entry.path().stem().string() + ".png"))) << "its picture";
    }
    // Without the count, a folder holding no tilesets would pass, as the loop would have nothing
    // to compare.
    EXPECT_EQ(tilesets, 7);
}

TEST(VulmoBuild, TheMapIsItsSourcesOutput) {
    // A relative path, so the tests have to run from the folder that holds the tool.
    ASSERT_TRUE(fs::exists("mapgen")) << "mapgen is not built next to the tests";
    // The process id keeps test processes running side by side from writing the same file.
    const std::string out = testing::TempDir() + "/Vulmo_" + std::to_string(getpid()) + ".tmx";
    // The paths are quoted so that a space does not split them. The tool is pointed at the
    // committed tilesets, not the generated ones, so this test judges the map source against what
    // is checked in.
    test::ToolRun r = test::RunProgram("mapgen '" + MapFolder() + "/src/Vulmo.mapgen' '" + out +
                                       "' --tilesets '" + MapFolder() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(FirstDifference(ReadFile(MapFolder() + "/Vulmo.tmx"), ReadFile(out)), "") << kRegenerate;
    // Reached after a mismatch too, since EXPECT carries on; a failed run of the tool has already
    // returned above.
    fs::remove(out);
}

// The security test prison (tests/fixtures/roots/security) is built on the first prison's tilesets.
TEST(VulmoBuild, TheSecurityTestPrisonIsItsSourcesOutput) {
    ASSERT_TRUE(fs::exists("mapgen")) << "mapgen is not built next to the tests";
    const std::string root = test::FixturePath("roots/security");
    const std::string out = testing::TempDir() + "/Security_" + std::to_string(getpid()) + ".tmx";
    // Two folders are in play: the source comes from the fixture root, the tilesets from the first
    // prison, so a change to those tilesets can call for a rebuild of this map as well.
    test::ToolRun r = test::RunProgram("mapgen '" + root + "/src/Security.mapgen' '" + out +
                                       "' --tilesets '" + MapFolder() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(FirstDifference(ReadFile(root + "/Resources/Maps/Vulmo/Security.tmx"), ReadFile(out)), "")
        << "\nrebuild it with the command in the header of its source";
    fs::remove(out);
}

TEST(VulmoBuild, TheMapCheckToolReadsIt) {
    ASSERT_TRUE(fs::exists("cellbreak-tool"));
    test::ToolRun r = test::RunProgram("cellbreak-tool map check '" + MapFolder() + "/Vulmo.tmx'");
    EXPECT_EQ(r.code, 0) << r.err;
    // Tested apart from the exit code, since a run can return 0 and still print something here.
    EXPECT_EQ(r.err, "") << "no warnings";
    // Each text is searched for by itself, so the tool may reorder its lines or print more without
    // failing the test. The sizes are in tiles.
    for (const char* line : {"layer \"Underground\": tile, 60x50", "layer \"Prison\": tile, 60x50",
                             "layer \"Vent\": tile, 60x50", "layer \"Roof\": tile, 60x50"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

// The level's read: the map text and sorting materials of Vulmo's entry in the map list, side files
// and pictures through the map list, every object layer kept.
TEST(VulmoBuild, ItLoadsThroughTheMapListWithItsMaterials) {
    test::TestApp app;
    engine::MemoryLogSink log;
    const test::QuietLog quiet;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    ASSERT_FALSE(maps->MapsInfo.empty());
    // Taken by position: Vulmo has to stay the first entry of the map list.
    MapData* vulmo = &maps->MapsInfo[0];
    ASSERT_TRUE(vulmo->HasMapFile());
    EXPECT_TRUE(vulmo->IsSortingDataValid());

    Pellan::GameMapAssets assets(vulmo->MapPath);
    Pellan::MapLoadSettings settings;
    settings.mapName = "Vulmo";
    settings.mapPath = vulmo->MapPath;
    settings.makeUnique = true;
    settings.assets = &assets;
    settings.defaultSortingOrder = vulmo->DefaultSortingOrder;
    settings.sortingLayers = vulmo->m_SortingLayerMaterials;
    // Declared after assets and settings, so it is destroyed before them; settings holds a bare
    // pointer to assets.
    Pellan::Map map;
    ASSERT_TRUE(map.Load(vulmo->MapTMXFile->GetText(), settings)) << map.GetError().ToString();
    for (const auto& e : log.Entries()) {
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
        EXPECT_EQ(e.message.find("no material set"), std::string::npos) << e.message;
    }
    for (const auto& set : map.TileSets) EXPECT_NE(set->Image, nullptr) << set->Name << ": no picture";
    EXPECT_EQ(MapMaterials::GetTotalLayers(), 4);
    const std::string& text = vulmo->MapTMXFile->GetText();
    size_t objects = 0;
    // The space after "<object" keeps "<objectgroup" out of the count. Searching on from at + 1
    // moves past the match just found.
    for (size_t at = text.find("<object "); at != std::string::npos; at = text.find("<object ", at + 1))
        ++objects;
    EXPECT_EQ(map.ObjectCount(), objects) << "every object layer keeps its objects";
    EXPECT_EQ(map.PixelToUnits, 16) << "the ground tileset sets one unit per tile";
    // The materials are reached through static calls and do not belong to map, so they are cleared
    // by hand before another test in this process runs.
    MapMaterials::ClearMaterials();
}

}  // namespace
