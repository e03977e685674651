// mapgen on small sources: pieces joined by their neighbours, objects and their properties, faults named by
// line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Left without its closing tag, because SetUp appends the sixteen wall tiles first. Eight columns
// by three rows give 24 tiles, and the walls fill local ids 8 to 23. The map writes a local id
// plus one, so Floor, id 0, appears as 1.
const char* const kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="t" tilewidth="16" tileheight="16" tilecount="24" columns="8">
 <image source="t.png" width="128" height="48"/>
 <tile id="0" type="Floor"/>
 <tile id="1" type="Grass"/>
)";

// Runs the built mapgen program through the shell instead of calling its code. A test writes its
// grid, passes the source text to Run, and compares the exit code and parts of the written map or
// error text.
class Mapgen : public ::testing::Test {
protected:
    void SetUp() override {
        // A relative path, as in Run's command, so the tests must be started from the folder that
        // holds the program.
        ASSERT_TRUE(fs::exists("mapgen")) << "mapgen is not built next to the tests";
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process can share the name because TearDown removes the folder after
        // each.
        m_Dir = fs::path(testing::TempDir()) / ("mapgen_" + std::to_string(getpid()));
        fs::create_directories(m_Dir);
        std::string tsx = kTileset;
        // The mask adds 1 for a joined north side, 2 for east, 4 for south and 8 for west. Wall_6
        // joins east and south, has local id 14, and shows up in the map as 15.
        for (int mask = 0; mask < 16; ++mask) {
            tsx += " <tile id=\"" + std::to_string(8 + mask) + "\" type=\"Wall_" + std::to_string(mask) +
                   "\"/>\n";
        }
        Write("t.tsx", tsx + "</tileset>\n");
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before mapgen reads it.
        std::ofstream(m_Dir / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so a missing output shows up as a
    // failed text search.
    std::string Read(const std::string& name) {
        std::ifstream in(m_Dir / name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Runs mapgen on src.mapgen; the exit code, with the map in `map` and the message in `err`.
    int Run(const std::string& source, std::string& map, std::string& err) {
        Write("src.mapgen", source);
        const std::string cmd = "./mapgen '" + (m_Dir / "src.mapgen").string() + "' '" +
                                (m_Dir / "out.tmx").string() + "' >/dev/null 2>'" + (m_Dir / "err").string() +
                                "'";
        // std::system returns a wait status that has to be decoded. The -1 below stands for a run
        // that did not exit normally, and matches no code the tests expect.
        const int status = std::system(cmd.c_str());
        map = Read("out.tmx");
        err = Read("err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_Dir;
};

const std::string kHead =
    "map 4 3 16 16\ntileset t.tsx\ngrid G g.txt\nglyph G . tile Floor\nglyph G '#' auto Wall '#D'\n"
    "glyph G D under\nglyph G B under\n";

TEST_F(Mapgen, JoinsPiecesPlacesObjectsAndWritesTheEditorsLayout) {
    // The bed covers column 1 in the lower two rows, which size=1x2 takes as one object of 16 by
    // 32 pixels. The door stands at column 2, row 1, right below the top wall.
    Write("g.txt", "####\n#BD.\n#B..\n");
    std::string map, err;
    ASSERT_EQ(Run(kHead + "room Cell 0 0 3 3 Prisoner01\nlayer tile Ground G\nproperty FloorID int 1\n"
                          "layer objects Things #ff0000\n"
                          "place G B Bed size=1x2 spawn=Prefabs/MapObjects/Bed ObjectOwner=@room\n"
                          "place G D Door spawn=Prefabs/MapObjects/Door sprite=Atlases/MapObjects/Door%o\n"
                          "rects G '#' Wall\n",
                  map, err),
              0)
        << err;
    // Walls: gid 9 + the mask of the sides joined. The corner joins east and south (6), the run
    // east and west (10), the piece over the door also south (14), the east end west only (8),
    // the west side north and south (5), its end north (1); the door and the bed stand on the
    // floor next to them.
    EXPECT_NE(map.find("<data encoding=\"csv\">\n15,19,23,17,\n14,1,1,1,\n10,1,1,1\n</data>"),
              std::string::npos)
        << map;
    EXPECT_NE(map.find("<objectgroup color=\"#ff0000\" id=\"2\" name=\"Things\">"), std::string::npos) << map;
    // The spawn path is split into folder and name, and @room becomes Prisoner01, the last word of
    // the room whose area holds the bed.
    EXPECT_NE(map.find("  <object id=\"1\" name=\"Bed\" x=\"16\" y=\"16\" width=\"16\" height=\"32\">\n"
                       "   <properties>\n"
                       "    <property name=\"0-prefab\" value=\"Bed\"/>\n"
                       "    <property name=\"0-prefab add collider\" type=\"bool\" value=\"true\"/>\n"
                       "    <property name=\"0-prefab path\" value=\"Prefabs/MapObjects/\"/>\n"
                       "    <property name=\"ObjectOwner\" value=\"Prisoner01\"/>\n"
                       "    <property name=\"transfer collider\" type=\"bool\" value=\"true\"/>\n"),
              std::string::npos)
        << map;
    // The door has a wall to its north and none to its west or east, and %o in the sprite name
    // turns into V.
    EXPECT_NE(map.find("value=\"Atlases/MapObjects/DoorV\""), std::string::npos) << "no wall beside the door";
    // Wall runs merge into rectangles one tile thick: the top row, then the west column below it.
    EXPECT_NE(map.find("name=\"Wall\" x=\"0\" y=\"0\" width=\"64\" height=\"16\"/>"), std::string::npos)
        << map;
    EXPECT_NE(map.find("name=\"Wall\" x=\"0\" y=\"16\" width=\"16\" height=\"32\"/>"), std::string::npos)
        << map;
    // Two layers were written, and four objects: the bed, the door and two wall runs. Each counter
    // gives the next free number.
    EXPECT_NE(map.find("nextlayerid=\"3\" nextobjectid=\"5\""), std::string::npos) << map;
}

TEST_F(Mapgen, FaultsNameTheFileAndLine) {
    // The grid replaces g.txt, the body is appended to kHead, and the message need only occur
    // somewhere in the error output.
    struct Case {
        const char* name;
        std::string grid;
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"ShortRow", "####\n#..\n#...\n", "layer tile Ground G\n", "g.txt:2: a row of 3 characters, not 4"},
        {"UnknownGlyph", "####\n#q..\n#...\n", "layer tile Ground G\n", "g.txt:2:2: no glyph for 'q'"},
        {"UnknownTile", "####\n#...\n#...\n", "glyph G x tile Stone\n", "src.mapgen:8: no tile named Stone"},
        {"NoRoom", "####\n#B..\n#B..\n", "layer objects O\nplace G B Bed ObjectOwner=@room\n",
         "src.mapgen:9: no room holds Bed"},
        {"NotARectangle", "####\n#BB.\n#B..\n", "layer objects O\nplace G B Bed\n", "is not a rectangle"},
        {"BadSplit", "####\n#B..\n#B..\n", "layer objects O\nplace G B Bed size=2x1\n",
         "does not split into 2x1"},
        {"TwiceTheSameProperty", "####\n#...\n#...\n",
         "layer tile Ground G\nproperty A int 1\nproperty A int 2\n",
         "src.mapgen:10: property A given twice"},
        {"BadValue", "####\n#...\n#...\n", "layer tile Ground G\nproperty A int one\n", "\"one\" is no int"},
        {"ObjectsOutsideAnObjectLayer", "####\n#...\n#...\n", "layer tile Ground G\nobject A 0 0 1 1\n",
         "object outside an object layer"},
        {"UnknownStatement", "####\n#...\n#...\n", "wall 1 2\n", "src.mapgen:8: unknown statement wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("g.txt", c.grid);
        std::string map, err;
        // Exactly 1 is expected, so a run that ends abnormally does not pass as a reported fault.
        EXPECT_EQ(Run(kHead + c.body, map, err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
