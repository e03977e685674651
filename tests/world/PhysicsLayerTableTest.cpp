// The physics layer table: the shipped table, broken entries, and the floors of the shipped maps.
#include <gtest/gtest.h>

#include "MapTestUtil.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "world/Pellan/MapProperties.h"
#include "world/PhysicsLayerTable.h"

namespace {

// Layer names are shared by the whole process, so they are reset after each test; otherwise names
// set by one test would show up in the next. The sink collects the log messages that the tests
// count.
class PhysicsLayerTableTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    void TearDown() override { engine::LayerMask::ResetNames(); }
    engine::MemoryLogSink log;
};

TEST_F(PhysicsLayerTableTest, TheShippedTableNamesThePlayerAndEveryFloorsThreeLayers) {
    ASSERT_TRUE(PhysicsLayerTable::Load());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    // Four floors with three suffixes make twelve names. An unknown name gives a negative number,
    // so 0 or more means the layer exists.
    for (const char* floor : {"Underground", "Prison", "Vent", "Roof"}) {
        for (const char* suffix : {"", "Triggers", "NPCWalkable"}) {
            EXPECT_GE(engine::LayerMask::NameToLayer(std::string(floor) + suffix), 0) << floor << suffix;
        }
    }
    EXPECT_EQ(engine::LayerMask::LayerToName(5), "UI") << "the engine's own slots stay";
}

TEST_F(PhysicsLayerTableTest, BrokenEntriesAreSkippedWithAReason) {
    const std::string text = R"(<PhysicsLayers version="1">
  <Layer index="8" name="Player"/>
  <Layer index="32" name="Far"/>
  <Layer index="x" name="Letter"/>
  <Layer index="2" name="Mine"/>
  <Layer index="9"/>
  <Layer index="8" name="Again"/>
  <Layer index="10" name="Player"/>
  <Floor index="11" name="Odd"/>
  <Layer index="31" name="Last"/>
</PhysicsLayers>)";
    std::vector<PhysicsLayerTable::Entry> entries;
    std::vector<engine::SourceError> problems;
    engine::SourceError error;
    ASSERT_TRUE(PhysicsLayerTable::Parse(text, entries, problems, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].index, 31);
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems[0].Line, 3);
    EXPECT_EQ(problems[0].ToString(), "line 3: index \"32\" is not 0..31");
    EXPECT_NE(problems[2].Message.find("engine's own"), std::string::npos) << problems[2];
    EXPECT_NE(problems[5].Message.find("\"Player\" is given twice"), std::string::npos) << problems[5];

    // Faults of the document as a whole, unlike those of one entry, make Parse return false and
    // fill error: a wrong root element, another version, or text that breaks off.
    struct Case {
        const char* text;
        const char* error;
    } refused[] = {{"<Layers version=\"1\"/>", "<PhysicsLayers>"},
                   {"<PhysicsLayers version=\"2\"/>", "version"},
                   {"<PhysicsLayers", ""}};
    for (const Case& c : refused) {
        entries.clear();
        EXPECT_FALSE(PhysicsLayerTable::Parse(c.text, entries, problems, error)) << c.text;
        EXPECT_NE(error.ToString().find(c.error), std::string::npos) << error;
    }
}

TEST_F(PhysicsLayerTableTest, ANameMovedToAnotherSlotLeavesItsOldSlot) {
    // Gives the name to another slot before loading. Load has to clear slot 30 as it names slot 8,
    // or two slots would carry the same name.
    engine::LayerMask::SetLayerName(30, "Player");
    ASSERT_TRUE(PhysicsLayerTable::Load());
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(engine::LayerMask::LayerToName(30), "");
}

// A person on one floor is never pushed by another floor's walls, whichever floors are switched on.
TEST_F(PhysicsLayerTableTest, OneFloorsLayersNeverCollideWithAnothers) {
    test::TestApp app;
    ASSERT_TRUE(PhysicsLayerTable::Load());
    // The engine stores which pairs are ignored, so the answer is turned round to read as "these
    // two collide".
    auto collide = [](const char* a, const char* b) {
        return !engine::Physics2D::GetIgnoreLayerCollision(engine::LayerMask::NameToLayer(a),
                                                           engine::LayerMask::NameToLayer(b));
    };
    EXPECT_FALSE(collide("Prison", "Vent"));
    EXPECT_FALSE(collide("PrisonNPCWalkable", "UndergroundTriggers"));
    EXPECT_FALSE(collide("Roof", "Prison"));
    EXPECT_TRUE(collide("Prison", "PrisonTriggers")) << "a floor's own layers meet";
    EXPECT_TRUE(collide("Prison", "Prison"));
    EXPECT_TRUE(collide("Player", "Vent")) << "the player's floor is the player's to choose";
    EXPECT_TRUE(collide("NPCWalkable", "Roof")) << "a layer of no floor meets every floor";

    // Odd has all three layers, at 10, 11 and 14. Half has no HalfNPCWalkable and so does not
    // count as a floor.
    const std::vector<PhysicsLayerTable::Entry> entries = {
        {10, "Odd"}, {11, "OddTriggers"}, {12, "Half"}, {13, "HalfTriggers"}, {14, "OddNPCWalkable"}};
    const auto floors = PhysicsLayerTable::FloorLayers(entries);
    ASSERT_EQ(floors.size(), 1u) << "a floor has all three layers";
    EXPECT_EQ(floors[0], (std::vector<int>{10, 11, 14}));
}

// Side files of a shipped map, from its folder in whichever data root holds them (tilesets may be
// drawn at build time).
class DataRootAssets final : public Pellan::MapAssets {
public:
    explicit DataRootAssets(std::string folder) : m_Folder(std::move(folder)) {}
    // Paths are relative to the map's folder. A file found in no data root gives "missing"; a
    // failed read passes on the message from ReadText.
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        const std::string extensions[] = {""};
        auto file = engine::DataRoots::Resolve(m_Folder + path, extensions);
        if (!file) {
            error = "missing";
            return false;
        }
        return engine::Files::ReadText(*file, text, &error);
    }
    // The test needs only layer names and floor types, so pictures are refused. A map still loads
    // without them; its tiles just have no sprites.
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&, std::string& error) override {
        error = "not read";
        return nullptr;
    }
    std::string Describe(const std::string& path) const override { return m_Folder + path; }

private:
    std::string m_Folder;
};

// Every floor of every shipped map must find its layers in the table.
TEST_F(PhysicsLayerTableTest, TheShippedMapsFloorsAreInTheTable) {
    ASSERT_TRUE(PhysicsLayerTable::Load());
    int maps = 0;
    for (const char* folder : {"Resources/Maps", "Maps"}) {
        for (const std::string& file : engine::DataRoots::ListFiles(folder)) {
            // The length is checked first, because size() - 4 would wrap round for a shorter name
            // and substr would throw.
            if (file.size() < 4 || file.substr(file.size() - 4) != ".tmx") continue;
            ++maps;
            const std::string extensions[] = {""};
            auto path = engine::DataRoots::Resolve(file, extensions);
            ASSERT_TRUE(path) << file;
            std::string text, error;
            ASSERT_TRUE(engine::Files::ReadText(*path, text, &error)) << error;
            // Keeps the last slash, so "Resources/Maps/a.tmx" gives "Resources/Maps/" and side
            // file names can be appended directly. The object is declared before the map and so
            // outlives it.
            DataRootAssets assets(file.substr(0, file.find_last_of('/') + 1));
            Pellan::MapLoadSettings s;
            s.mapName = Pellan::TileSet::FileStem(file);
            s.sourceName = file;
            s.buildObjects = false;
            s.assets = &assets;
            Pellan::Map map;
            ASSERT_TRUE(map.Load(text, s)) << map.GetError().ToString();
            for (const auto& layer : map.Layers) {
                const std::string type = engine::AsciiLower(Pellan::MapProperties::FloorType.Read(*layer));
                // A floor needs both: the property must say "tile", in any capitals, and the layer
                // must really hold tiles. Other layers need no entry in the table.
                if (type != "tile" || layer->Kind() != Pellan::LayerKind::Tile) continue;
                for (const char* suffix : {"", "Triggers", "NPCWalkable"}) {
                    EXPECT_GE(engine::LayerMask::NameToLayer(layer->Name + suffix), 0)
                        << file << ": the floor " << layer->Name << " needs the layer " << layer->Name
                        << suffix << " in data/Resources/Config/PhysicsLayers.xml";
                }
            }
        }
    }
    // With no maps found the loops check nothing, so the test reports itself as skipped and not as
    // passed.
    if (maps == 0) GTEST_SKIP() << "no maps shipped yet";
}

}  // namespace
