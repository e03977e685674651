// The first prison's map: the structure the level loader reads, closed perimeter, sensible rooms and doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <functional>
#include <set>

#include "TestApp.h"
#include "TmxFile.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "regime/DamageableItem.h"
#include "world/MapsConfiguration.h"

namespace {

using content::TmxFile;
using content::TmxLayer;
using content::TmxObject;

// Agent names a waypoint's AssignedTo property may hold. The match is exact, capitals included, so
// a waypoint for a new kind of agent fails until its name is added here.
const std::set<std::string> kAgentTypes = {"Guard", "Inmate",        "Medic",  "JobOfficer",
                                           "Jeep",  "RoofSpotlight", "Zombie", "ZombieGuard"};
// Routines other than Patrol and Lockdown, which the waypoint test handles apart because they need
// patrol properties. The set is also iterated there to demand places for inmates, guards and
// medics, so a name added here adds that demand as well.
const std::set<std::string> kRoutines = {"RollCall", "MealTime", "JobTime", "Gym", "FreeTime", "Shower"};
const std::vector<std::string> kWaypointLayers = {"PrisonGuardWaypointLayer", "PrisonPrisonerWaypointLayer",
                                                  "PrisonNPCWaypointLayer"};

// The map is read once for the whole suite.
class VulmoMap : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed load is only remembered here, in s_Ok
    // and s_Error, so that SetUp can report the reason in each test.
    static void SetUpTestSuite() {
        s_Map = new TmxFile;
        s_Ok = s_Map->Load(test::DataPath("Resources/Maps/Vulmo/Vulmo.tmx"), s_Error);
    }
    static void TearDownTestSuite() {
        delete s_Map;
        s_Map = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the map
    // without checking that it was loaded.
    void SetUp() override { ASSERT_TRUE(s_Ok) << s_Error; }

    const TmxFile& Map() const { return *s_Map; }
    // Looks a layer up by name and never returns null. A missing layer is recorded as a failure,
    // and the caller gets a shared empty layer, so its loops run over nothing instead of crashing.
    const TmxLayer& Layer(const std::string& name) const {
        const TmxLayer* l = s_Map->Layer(name);
        EXPECT_NE(l, nullptr) << "the map has no layer " << name;
        static const TmxLayer none;
        return l ? *l : none;
    }
    // Cells are stored row by row: on a map 94 wide, cell (3, 2) is at 2 * 94 + 3 = 191. Gives 0,
    // an empty cell, for a position off the map and for a layer without tiles. The index relies on
    // the layer being as large as the map, which the first test asserts.
    uint32_t Gid(const std::string& layer, int x, int y) const {
        const TmxLayer& l = Layer(layer);
        if (x < 0 || y < 0 || x >= Map().width || y >= Map().height || l.gids.empty()) return 0;
        return l.gids[static_cast<size_t>(y) * Map().width + x];
    }
    // Looks at the tiles of the main floor only. Doors are objects of the furniture layer, not
    // tiles, so a caller that cares about them must also ask FurnitureAt and IsDoor.
    bool Solid(int x, int y) const {
        const std::string type = Map().TileType(Gid("Prison", x, y));
        return type == "Wall" || type == "Fence";
    }
    // Main-floor objects whose first spawn entry is one of the templates.
    std::vector<const TmxObject*> Spawned(const std::string& layer,
                                          const std::set<std::string>& prefabs) const {
        // The pointers lead into the shared map and hold until the suite is torn down. Names are
        // compared whole and the order is that of the layer. The result is empty when nothing
        // matches, so the callers' .at(0) throws, and fails the test, if the object they need is
        // gone.
        std::vector<const TmxObject*> out;
        for (const TmxObject& o : Layer(layer).objects) {
            if (prefabs.count(o.Prop("0-prefab"))) out.push_back(&o);
        }
        return out;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test: Door,
    // Door_Cell, Door_Staff and Door_Outer all count as doors.
    bool IsDoor(const TmxObject& o) const { return o.Prop("0-prefab").rfind("Door", 0) == 0; }

    // Cells reachable from a start over cells that pass.
    std::vector<bool> Flood(int sx, int sy, const std::function<bool(int, int)>& passes) const {
        // Breadth-first search in four directions, so a path never slips diagonally between two
        // wall corners. The result has one flag per cell, indexed like the gids of a layer. The
        // start must lie on the map.
        const int w = Map().width, h = Map().height;
        std::vector<bool> seen(static_cast<size_t>(w) * h);
        std::deque<std::pair<int, int>> queue{{sx, sy}};
        // The start is marked without asking passes. One caller relies on this: it starts on a
        // door that its own test refuses.
        seen[static_cast<size_t>(sy) * w + sx] = true;
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            // The first pair is spelled out so that the list's element type can be deduced; the
            // others take their type from it.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const size_t i = static_cast<size_t>(ny) * w + nx;
                // A cell is marked when it is queued, not when it is taken out, so it enters the
                // queue at most once and the search ends. The bounds check above has to come
                // first, since the index of a cell off the map would be wrong.
                if (seen[i] || !passes(nx, ny)) continue;
                seen[i] = true;
                queue.push_back({nx, ny});
            }
        }
        return seen;
    }
    // Open ground and doors (gates aside) reached from the roll-call area.
    std::vector<bool> ReachedFromRollCall() const {
        // Starts one tile in from the area's top left corner: an area at (10, 20) starts the
        // search at (11, 21). Furniture other than doors blocks the way here, unlike in
        // OuterDoors, so a room shut off by a misplaced table counts as not reached.
        const TmxObject& yard = *Spawned("PrisonTriggers", {"RollCallArea"}).at(0);
        return Flood(static_cast<int>(yard.x + 1), static_cast<int>(yard.y + 1), [&](int x, int y) {
            if (Solid(x, y)) return false;
            const TmxObject* f = FurnitureAt(x, y);
            if (!f) return true;
            // The gate is told from other doors by its sprite name, not by its template. Were it
            // passable, the search would run out of the prison and reach rooms from the road.
            return IsDoor(*f) && f->Prop("0-prefab sprite").find("Gate") == std::string::npos;
        });
    }
    // Returns the first object in layer order that covers the cell, or null on bare floor. Where
    // two objects overlap, only the earlier one is seen, so its template decides whether the cell
    // counts as a door.
    const TmxObject* FurnitureAt(int x, int y) const {
        for (const TmxObject& o : Layer("PrisonFurniture").objects) {
            if (o.Covers(x, y)) return &o;
        }
        return nullptr;
    }
    // The doors of the outer line: one of their sides is what the map's edge reaches with every
    // door shut (the gate, and the visitors' door of the visiting room).
    std::vector<const TmxObject*> OuterDoors() const {
        // Searches from the map's corner over all that is neither solid nor a door. Other
        // furniture lets the search through, so a bench standing by the fence does not hide a door
        // behind it.
        const auto edge = Flood(0, 0, [&](int x, int y) {
            const TmxObject* f = FurnitureAt(x, y);
            return !Solid(x, y) && !(f && IsDoor(*f));
        });
        std::vector<const TmxObject*> doors;
        // The outermost rows and columns are left out so that all four neighbours of a cell exist
        // and can be indexed without a check.
        for (int y = 1; y + 1 < Map().height; ++y) {
            for (int x = 1; x + 1 < Map().width; ++x) {
                const TmxObject* f = FurnitureAt(x, y);
                // A door wider than one tile is met once per tile; comparing object pointers keeps
                // it from being listed twice.
                if (!f || !IsDoor(*f) || std::find(doors.begin(), doors.end(), f) != doors.end()) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (edge[static_cast<size_t>(y + dy) * Map().width + x + dx]) {
                        doors.push_back(f);
                        break;
                    }
                }
            }
        }
        return doors;
    }
    // A cell counts as outside on the border of the map or within an escape zone. Waypoints must
    // never be there, and the perimeter test takes reaching such a cell as an escape.
    bool Outside(int x, int y) const {
        if (x == 0 || y == 0 || x == Map().width - 1 || y == Map().height - 1) return true;
        for (const TmxObject* z : Spawned("PrisonTriggers", {"EscapeZone"})) {
            if (z->Covers(x, y)) return true;
        }
        return false;
    }

    // Shared by all tests of the suite and only read after the load, so no test depends on the
    // order in which they run.
    static TmxFile* s_Map;
    static bool s_Ok;
    static std::string s_Error;
};
TmxFile* VulmoMap::s_Map = nullptr;
bool VulmoMap::s_Ok = false;
std::string VulmoMap::s_Error;

TEST_F(VulmoMap, SizeTilesAndTilesetsAreConsistent) {
    EXPECT_EQ(Map().orientation, "orthogonal");
    EXPECT_LE(Map().width, 94);
    EXPECT_LE(Map().height, 94);
    EXPECT_EQ(Map().tileWidth, 16);
    EXPECT_EQ(Map().tileHeight, 16);
    // Gid 0 means an empty cell, so the first tileset starts at 1. After that each must start
    // where the one before ends: a set of 100 tiles at 1 puts the next at 101. The order of the
    // list therefore matters.
    int next = 1;
    for (const auto& t : Map().tilesets) {
        EXPECT_EQ(t.firstGid, next) << t.source << ": tilesets follow each other without gaps";
        next = t.firstGid + t.tileCount;
        // Whole rows of 16 pixels times the columns: 8 columns in a picture 160 pixels high make 8
        // * 10 = 80 tiles. The division drops a partial row at the bottom.
        EXPECT_EQ(t.columns * (t.imageHeight / 16), t.tileCount) << t.source;
        EXPECT_EQ(t.image, t.name + ".png") << t.source << ": the picture is named by a file name only";
    }
    for (const TmxLayer& l : Map().layers) {
        if (!l.tile) continue;
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.width, Map().width);
        EXPECT_EQ(l.height, Map().height);
        // Fatal, because the size is what makes the row-by-row index valid.
        ASSERT_EQ(l.gids.size(), static_cast<size_t>(Map().width) * Map().height) << "cells of the layer";
        for (uint32_t gid : l.gids) {
            if (gid == 0) continue;
            ASSERT_NE(Map().TilesetOf(gid), nullptr) << "gid " << gid << " is in no tileset";
            ASSERT_FALSE(Map().TileClass(gid).empty()) << "gid " << gid << " names a blank tile";
        }
    }
}

TEST_F(VulmoMap, FourFloorsEachWithTheLayersTheLoaderAttaches) {
    ASSERT_EQ(Map().Prop("TotalFloors"), "4");
    // For each FloorType, whether it has to be a tile layer (true) or an object layer (false).
    const std::map<std::string, bool> kinds = {{"tile", true},       {"shadows", true},  {"lights", true},
                                               {"collision", false}, {"objects", false}, {"trigger", false}};
    std::map<int, std::vector<std::string>> tileLayers, objectLayers;
    for (const TmxLayer& l : Map().layers) {
        const std::string type = l.Prop("FloorType");
        if (type.empty()) continue;
        SCOPED_TRACE(l.name);
        // Fatal because kinds.at below would throw on an unknown type. Layers with no FloorType at
        // all were skipped above and are not held to these rules.
        ASSERT_TRUE(kinds.count(type)) << "unknown FloorType " << type;
        EXPECT_EQ(kinds.at(type), l.tile) << "a " << type << " layer of the wrong kind attaches nothing";
        // A layer without a FloorID belongs to floor 0, the underground. Leaving the property out
        // on a layer of another floor therefore shows up as a second layer down there and a
        // missing one on its own floor.
        const int floor = std::stoi(l.Prop("FloorID").empty() ? "0" : l.Prop("FloorID"));
        EXPECT_LT(floor, 4);
        if (type == "tile") tileLayers[floor].push_back(l.name);
        if (type == "objects") objectLayers[floor].push_back(l.name);
    }
    const std::vector<std::string> names = {"Underground", "Prison", "Vent", "Roof"};
    for (int f = 0; f < 4; ++f) {
        // Comparing whole lists checks the name and the number at once. A floor without a tile
        // layer yields an empty list from the map's operator[] and fails here too.
        EXPECT_EQ(tileLayers[f], std::vector<std::string>{names[f]})
            << "floor " << f << " has one tile layer";
        EXPECT_EQ(objectLayers[f].size(), 1u) << "floor " << f << " has one layer for loose items";
    }
    EXPECT_EQ(Layer("Vent").Prop("Peekable"), "true") << "the vents are looked into from below";
    EXPECT_EQ(Layer("Prison").Prop("CanBeSeenFromAbove"), "true");
    EXPECT_EQ(Layer("Underground").Prop("LightSetting"), "Spot");
    EXPECT_EQ(Layer("UndergroundCollision").Prop("AutoGenCollision"), "true")
        << "the underground keeps the player in his tunnels";
    for (const char* name : {"Prison", "PrisonShadows"}) EXPECT_TRUE(Layer(name).tile) << name;
    for (const char* name : {"VentCollisionLayer", "RoofCollisionLayer", "PrisonSafeAreas"})
        EXPECT_FALSE(Layer(name).tile) << name;
    for (const char* name : {"Underground", "Prison", "Vent", "Roof"}) {
        for (const char* c : {"AmbientR", "AmbientG", "AmbientB", "AmbientA"}) {
            EXPECT_FALSE(Layer(name).Prop(c).empty()) << name << " needs " << c << " (absent reads as black)";
        }
    }
}

TEST_F(VulmoMap, WaypointsHaveKnownAgentsAndRoutinesAndEnoughPlaces) {
    std::map<std::string, std::map<std::string, int>> count;  // agent -> routine -> places
    // Distinct PatrolIDs of the guards' patrol points. Several points share one ID, so the size of
    // the set is the number of routes, not of points.
    std::set<int> guardPatrols;
    for (const std::string& name : kWaypointLayers) {
        for (const TmxObject& o : Layer(name).objects) {
            SCOPED_TRACE(name + " object " + std::to_string(o.id));
            const std::string agent = o.Prop("AssignedTo"), routine = o.Prop("BelongsTo");
            EXPECT_TRUE(kAgentTypes.count(agent)) << "AssignedTo \"" << agent << "\" is read as no agent";
            // These two routines are walked in sequence, so their points need a route and a place
            // in it. They are not in kRoutines and would otherwise be refused below.
            if (routine == "Patrol" || routine == "Lockdown") {
                EXPECT_FALSE(o.Prop("PatrolID").empty());
                EXPECT_FALSE(o.Prop("PatrolOrder").empty());
                if (routine == "Patrol" && agent == "Guard")
                    guardPatrols.insert(std::stoi(o.Prop("PatrolID")));
            } else {
                EXPECT_TRUE(kRoutines.count(routine))
                    << "BelongsTo \"" << routine << "\" is read as no routine";
            }
            ++count[agent][routine];
            // Positions are in tiles and may be fractions; the cast gives the cell they lie in, so
            // 12.5 becomes column 12.
            const int x = static_cast<int>(o.x), y = static_cast<int>(o.y);
            EXPECT_FALSE(Solid(x, y)) << "a waypoint in a wall or fence at " << x << ", " << y;
            EXPECT_FALSE(Outside(x, y)) << "a waypoint outside the prison";
        }
    }
    for (const std::string& routine : kRoutines) {
        // The gym has a place per machine (eight); the inmates beyond them sit the period out.
        if (routine == "Gym")
            EXPECT_EQ(count["Inmate"][routine], 8) << "a place for each of the gym's 8 machines";
        else
            EXPECT_GE(count["Inmate"][routine], 11) << routine << ": a place for each of the 11 inmates";
        EXPECT_GE(count["Guard"][routine], 1) << routine;
        EXPECT_GE(count["Medic"][routine], 1) << routine;
    }
    EXPECT_GE(guardPatrols.size(), 2u);
    EXPECT_GE(count["Guard"]["Lockdown"], 1);
    ASSERT_FALSE(Layer("PrisonSafeAreas").objects.empty());
    for (const TmxObject& a : Layer("PrisonSafeAreas").objects) {
        // The far edge of an area is exclusive, hence <=: on a map 94 wide, an area at x 90 with a
        // width of 4 ends at 94 and still fits.
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= Map().width && a.y + a.h <= Map().height) << a.id;
    }
}

TEST_F(VulmoMap, ColliderLayersOfTheMapListExistAndCoverEveryFilledObjectLayer) {
    test::TestApp app;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    // The first entry of the map list has to be this map. The test checks both directions: what is
    // listed must exist with the right trigger flag, and what exists as a collision or trigger
    // layer must be listed.
    const MapData& vulmo = maps->MapsInfo[0];
    std::set<std::string> listed;
    for (const auto& entry : vulmo.ColliderLayers) {
        const TmxLayer* l = Map().Layer(entry.ColliderLayerName);
        ASSERT_NE(l, nullptr) << entry.ColliderLayerName << " is listed but missing";
        EXPECT_FALSE(l->tile) << entry.ColliderLayerName << " must be an object layer";
        // insert reports false in second when the name was already there, which is how a repeated
        // entry is found.
        EXPECT_TRUE(listed.insert(entry.ColliderLayerName).second)
            << entry.ColliderLayerName << " listed twice";
        const std::string type = l->Prop("FloorType");
        EXPECT_EQ(entry.LayerIsTrigger, type == "trigger") << entry.ColliderLayerName;
    }
    for (const TmxLayer& l : Map().layers) {
        const std::string type = l.Prop("FloorType");
        if (l.tile || (type != "collision" && type != "trigger")) continue;
        EXPECT_TRUE(listed.count(l.name)) << l.name << " would be ignored by the collider generation";
    }
}

TEST_F(VulmoMap, WallAndFenceCollidersMatchTheirTiles) {
    // Pairs a collider layer with a test on the tile gid. The three tests exclude each other:
    // walls are split by NotChippable and fences have their own type, so no tile is claimed by two
    // layers.
    struct Kind {
        const char* layer;
        std::function<bool(uint32_t)> is;
    };
    const std::vector<Kind> kinds = {
        {"PrisonWalls",
         [&](uint32_t g) {
             return Map().TileType(g) == "Wall" && Map().TileProp(g, "NotChippable") != "true";
         }},
        {"PrisonPerimeter",
         [&](uint32_t g) {
             return Map().TileType(g) == "Wall" && Map().TileProp(g, "NotChippable") == "true";
         }},
        {"PrisonFences", [&](uint32_t g) { return Map().TileType(g) == "Fence"; }},
    };
    // Whether the cell lies under a roof collider that acts on the main floor. Such a cell is
    // excused from having a wall collider of its own.
    auto climbEdgeAt = [&](int x, int y) {
        for (const TmxObject& o : Layer("RoofCollisionLayer").objects)
            if (o.Prop("PhysicsLayer") == "Prison" && o.Covers(x, y)) return true;
        return false;
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.layer);
        // Counts the colliders over each cell. The first loops check that no collider lies on a
        // wrong tile; the later ones, that no tile is left without a collider.
        std::vector<int> covered(static_cast<size_t>(Map().width) * Map().height);
        for (const TmxObject& o : Layer(k.layer).objects) {
            EXPECT_TRUE(o.w == 1 || o.h == 1)
                << "object " << o.id << " is thicker than a tile: it cannot be cut";
            // The end is exclusive: an object at x 5 with a width of 3 covers columns 5, 6 and 7.
            for (int y = static_cast<int>(o.y); y < o.y + o.h; ++y) {
                for (int x = static_cast<int>(o.x); x < o.x + o.w; ++x) {
                    ++covered[static_cast<size_t>(y) * Map().width + x];
                    EXPECT_TRUE(k.is(Gid("Prison", x, y)))
                        << "object " << o.id << " covers " << x << ", " << y;
                }
            }
        }
        for (int y = 0; y < Map().height; ++y) {
            for (int x = 0; x < Map().width; ++x) {
                if (k.is(Gid("Prison", x, y)) && !climbEdgeAt(x, y)) {
                    // Exactly one: 0 is a wall one could walk through, and 2 means that
                    // overlapping colliders would leave the tile blocked after one of them is cut.
                    EXPECT_EQ(covered[static_cast<size_t>(y) * Map().width + x], 1) << x << ", " << y;
                }
            }
        }
    }
    // Where the rope climbs, the roof's edge stands for the wall on the main floor instead.
    int climbEdges = 0;
    for (const TmxObject& o : Layer("RoofCollisionLayer").objects) {
        if (o.Prop("PhysicsLayer") != "Prison") continue;
        ++climbEdges;
        EXPECT_EQ(Map().TileType(Gid("Prison", static_cast<int>(o.x), static_cast<int>(o.y))), "Wall")
            << o.id;
    }
    EXPECT_EQ(climbEdges, 1);
    EXPECT_EQ(Layer("PrisonWalls").Prop("Chippable"), "true");
    EXPECT_EQ(Layer("PrisonFences").Prop("Cuttable"), "true");
}

TEST_F(VulmoMap, SpawnedTemplatesAndTheirPicturesExist) {
    test::TestApp app;
    // Holds template paths and sprite names alike, so that each is loaded once however many
    // objects use it. The final count covers both and guards against a map whose objects were read
    // without their properties.
    std::set<std::string> checked;
    for (const TmxLayer& l : Map().layers) {
        for (const TmxObject& o : l.objects) {
            // Spawn entries are numbered from 0 and end at the first missing number: with 0-prefab
            // and 2-prefab but no 1-prefab, the last one is not looked at.
            for (int n = 0;; ++n) {
                const std::string prefab = o.Prop(std::to_string(n) + "-prefab");
                if (prefab.empty()) break;
                const std::string path = o.Prop(std::to_string(n) + "-prefab path") + prefab;
                if (!checked.insert(path).second) continue;
                EXPECT_NE(engine::Resources::Load<engine::Template>(path), nullptr)
                    << l.name << " object " << o.id << ": no template " << path;
            }
            const std::string sprite = o.Prop("0-prefab sprite");
            if (sprite.empty() || !checked.insert(sprite).second) continue;
            // Everything before the last slash is the sheet and the rest is the sprite: "a/b/c" is
            // looked up as "c" in "a/b". A name without a slash cannot be split and ends the test.
            const size_t slash = sprite.rfind('/');
            ASSERT_NE(slash, std::string::npos) << sprite;
            EXPECT_NE(engine::ArtLibrary::GetSprite(sprite.substr(0, slash), sprite.substr(slash + 1)),
                      nullptr)
                << l.name << " object " << o.id << ": no sprite " << sprite;
        }
    }
    EXPECT_GT(checked.size(), 30u);
}

TEST_F(VulmoMap, ThePerimeterIsClosedExceptThroughItsGate) {
    const auto gates = Spawned("PrisonFurniture", {"Door_Staff"});
    const TmxObject* gate = nullptr;
    for (const TmxObject* d : gates) {
        if (d->Prop("0-prefab sprite").find("Gate") != std::string::npos) gate = d;
    }
    ASSERT_NE(gate, nullptr) << "the perimeter has a gate";
    const std::vector<const TmxObject*> outer = OuterDoors();
    EXPECT_EQ(outer.size(), 2u) << "the gate and the visitors' door";
    auto isOuter = [&](const TmxObject* d) {
        return std::find(outer.begin(), outer.end(), d) != outer.end();
    };
    EXPECT_TRUE(isOuter(gate));
    const TmxObject& yard = *Spawned("PrisonTriggers", {"RollCallArea"}).at(0);
    const int sx = static_cast<int>(yard.x + yard.w / 2), sy = static_cast<int>(yard.y + yard.h / 2);
    // Builds the passing rule for one search. gateOpen stands for both outer doors, doorsOpen for
    // the rest. The two flags are captured by copy because they are parameters that are gone once
    // the rule is returned. Other furniture lets the search through, so that no table can stand in
    // for a missing piece of wall.
    auto openExcept = [&](bool doorsOpen, bool gateOpen) {
        return [&, doorsOpen, gateOpen](int x, int y) {
            if (Solid(x, y)) return false;
            const TmxObject* f = FurnitureAt(x, y);
            if (f && IsDoor(*f)) return isOuter(f) ? gateOpen : doorsOpen;
            return true;
        };
    };
    auto escapes = [&](const std::vector<bool>& reached) {
        for (int y = 0; y < Map().height; ++y) {
            for (int x = 0; x < Map().width; ++x) {
                if (reached[static_cast<size_t>(y) * Map().width + x] && Outside(x, y)) return true;
            }
        }
        return false;
    };
    // Three searches from the middle of the roll-call area: all doors shut, only the inner ones
    // open, then all open. The last must get out; without it the first two would also pass if the
    // search were stuck at its start.
    EXPECT_FALSE(escapes(Flood(sx, sy, openExcept(false, false)))) << "a way out with every door shut";
    EXPECT_FALSE(escapes(Flood(sx, sy, openExcept(true, false)))) << "a way out past the outer doors";
    EXPECT_TRUE(escapes(Flood(sx, sy, openExcept(true, true)))) << "the gate leads out";
}

TEST_F(VulmoMap, EveryRoomIsReachableThroughItsDoorsAroundTheFurniture) {
    // Inside: what the border does not reach through open ground (walls, fences and the gate hold).
    const auto outside = Flood(0, 0, [&](int x, int y) {
        const TmxObject* f = FurnitureAt(x, y);
        return !Solid(x, y) && !(f && IsDoor(*f));
    });
    const auto reached = ReachedFromRollCall();
    // The visitors' side of the visiting room is reached from the road, through their door.
    std::vector<bool> fromRoad(reached.size());
    for (const TmxObject* door : OuterDoors()) {
        if (door->Prop("0-prefab sprite").find("Gate") != std::string::npos) continue;
        // Starts on the door's own tile and spreads only inwards, since cells the border reaches
        // are refused. The door itself is refused too, which does no harm because the start is
        // marked unchecked.
        const auto side = Flood(static_cast<int>(door->x), static_cast<int>(door->y), [&](int x, int y) {
            if (Solid(x, y) || outside[static_cast<size_t>(y) * Map().width + x]) return false;
            const TmxObject* f = FurnitureAt(x, y);
            return !f || (IsDoor(*f) && f != door);
        });
        for (size_t i = 0; i < side.size(); ++i) fromRoad[i] = fromRoad[i] || side[i];
    }
    int inside = 0;
    for (int y = 0; y < Map().height; ++y) {
        for (int x = 0; x < Map().width; ++x) {
            const size_t i = static_cast<size_t>(y) * Map().width + x;
            // Only bare floor is checked; cells under furniture are not meant to be walked on.
            if (outside[i] || Solid(x, y) || FurnitureAt(x, y)) continue;
            ++inside;
            EXPECT_TRUE(reached[i] || fromRoad[i])
                << "no way to " << x << ", " << y << " (a sealed room or a blocked door)";
        }
    }
    // If the perimeter leaked, the search from the border would claim the rooms as outside and the
    // loop would have nothing left to check. This bound makes that case fail.
    EXPECT_GT(inside, 900);
}

// Woken in a medical bed, the player walks back to the cell corridor through doors an inmate may
// pass (not the staff's, the solitary cells' or a job's) and never out of bounds.
TEST_F(VulmoMap, TheInfirmaryLeadsBackToTheCellCorridorThroughAnInmatesDoors) {
    const auto beds = Spawned("PrisonFurniture", {"Bed_Medi"});
    ASSERT_FALSE(beds.empty());
    const auto outOfBounds = Spawned("PrisonTriggers", {"OutOfBoundsArea"});
    ASSERT_FALSE(outOfBounds.empty());
    const int bx = static_cast<int>(beds[0]->x) + 1, by = static_cast<int>(beds[0]->y);
    // The tile to the right of the bed's top left one. It has to be free, because Flood does not
    // test its start.
    ASSERT_EQ(FurnitureAt(bx, by), nullptr) << "the floor beside the first bed";
    const auto reached = Flood(bx, by, [&](int x, int y) {
        if (Solid(x, y)) return false;
        for (const TmxObject* area : outOfBounds) {
            if (area->Covers(x, y)) return false;
        }
        const TmxObject* f = FurnitureAt(x, y);
        if (!f) return true;
        const std::string prefab = f->Prop("0-prefab");
        // Whole names, not the Door prefix, so Door_Staff and any other special door stay shut.
        // All other furniture blocks the way as well.
        return prefab == "Door" || prefab == "Door_Outer" || prefab == "Door_Cell";
    });
    const TmxObject& corridor = *Spawned("PrisonTriggers", {"RollCallArea"}).at(0);
    const int cx = static_cast<int>(corridor.x + 1), cy = static_cast<int>(corridor.y + 1);
    EXPECT_TRUE(reached[static_cast<size_t>(cy) * Map().width + cx]);
}

TEST_F(VulmoMap, EachInmateHasACellWithBedDeskToiletAndDoor) {
    std::vector<std::string> ids;
    // Numbers below ten are padded: 9 gives Prisoner09 and 10 gives Prisoner10. The player's
    // Prisoner04 is among the twelve.
    for (int i = 1; i <= 12; ++i)
        ids.push_back(std::string(i < 10 ? "Prisoner0" : "Prisoner") + std::to_string(i));
    const TmxObject& playerCell = *Spawned("PrisonTriggers", {"PlayerCellTrigger"}).at(0);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        std::map<std::string, std::vector<const TmxObject*>> own;
        for (const TmxObject& o : Layer("PrisonFurniture").objects) {
            // The owner may be given under either property. An object that has both is still added
            // once.
            if (o.Prop("ObjectOwner") == id || o.Prop("Owner") == id) own[o.Prop("0-prefab")].push_back(&o);
        }
        for (const char* kind : {"Bed", "Desk", "Toilet", "Door_Cell"})
            EXPECT_EQ(own[kind].size(), 1u) << kind;
        // The missing piece has been reported above; going on would index an empty list.
        if (own["Bed"].empty() || own["Desk"].empty()) continue;
        const TmxObject& bed = *own["Bed"][0];
        EXPECT_EQ(bed.w, 1);
        EXPECT_EQ(bed.h, 2);
        // Steps across plus steps down between the top left corners: a bed at (10, 5) and a desk
        // at (11, 7) are 1 + 2 = 3 apart and just pass.
        EXPECT_LE(std::abs(bed.x - own["Desk"][0]->x) + std::abs(bed.y - own["Desk"][0]->y), 3)
            << "desk by the bed";
        // Works both ways: the area must cover the bed of Prisoner04 and must not cover that of
        // any other inmate.
        EXPECT_EQ(playerCell.Covers(static_cast<int>(bed.x), static_cast<int>(bed.y)), id == "Prisoner04")
            << "the player's cell area holds his bed only";
    }
}

TEST_F(VulmoMap, EveryCellsBedDeskAndToiletCanBeWalkedUpTo) {
    const auto reached = ReachedFromRollCall();
    const TmxObject& playerCell = *Spawned("PrisonTriggers", {"PlayerCellTrigger"}).at(0);
    // True if some tile next to the object is reached and bare. The search also marks doors as
    // reached, so the furniture check is needed to keep a doorway from counting as the place to
    // stand.
    auto reachable = [&](const TmxObject& o) {
        for (int y = static_cast<int>(o.y); y < static_cast<int>(o.y + o.h); ++y) {
            for (int x = static_cast<int>(o.x); x < static_cast<int>(o.x + o.w); ++x) {
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= Map().width || ny >= Map().height) continue;
                    if (reached[static_cast<size_t>(ny) * Map().width + nx] && !FurnitureAt(nx, ny))
                        return true;
                }
            }
        }
        return false;
    };
    int cells = 0;
    for (const TmxObject& o : Layer("PrisonFurniture").objects) {
        const std::string kind = o.Prop("0-prefab");
        const bool owned = o.Prop("ObjectOwner").rfind("Prisoner", 0) == 0;
        if (!(owned && (kind == "Bed" || kind == "Desk" || kind == "Toilet"))) continue;
        // Adds 1 for a toilet and 0 otherwise. With one toilet to a cell, the total is the number
        // of cells.
        cells += kind == "Toilet";
        EXPECT_TRUE(reachable(o)) << kind << " at " << o.x << ", " << o.y << " is closed in";
    }
    EXPECT_EQ(cells, 12);
    // The player's own: the toilet he flushes stands in his cell area.
    for (const TmxObject* t : Spawned("PrisonFurniture", {"Toilet"}))
        if (t->Prop("ObjectOwner") == "Prisoner04")
            EXPECT_TRUE(playerCell.Covers(static_cast<int>(t->x), static_cast<int>(t->y)));
}

TEST_F(VulmoMap, CharactersMatchTheMapListsCounts) {
    std::set<std::string> inmates, guards;
    const TmxObject* player = nullptr;
    for (const TmxObject& o : Layer("PrisonCharacters").objects) {
        EXPECT_EQ(o.type, "NoCollider") << o.id << ": characters bring their own colliders";
        if (o.Prop("0-prefab") == "Inmate") inmates.insert(o.Prop("CharacterID"));
        if (o.Prop("0-prefab") == "Guard") guards.insert(o.Prop("CharacterID"));
        if (o.name == "Player") player = &o;
    }
    // Inmate ids skip Prisoner04 (the player); the map list counts the player among its 12.
    const std::set<std::string> expectedInmates = {"Prisoner01", "Prisoner02", "Prisoner03", "Prisoner05",
                                                   "Prisoner06", "Prisoner07", "Prisoner08", "Prisoner09",
                                                   "Prisoner10", "Prisoner11", "Prisoner12"};
    // Comparing whole sets reports an unexpected id as well as a missing one.
    EXPECT_EQ(inmates, expectedInmates);
    EXPECT_EQ(guards,
              (std::set<std::string>{"Guard01", "Guard02", "Guard03", "Guard04", "Guard05", "Guard06"}));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Prop("CharacterID"), "Prisoner04");
    EXPECT_TRUE(Spawned("PrisonTriggers", {"PlayerCellTrigger"})
                    .at(0)
                    ->Covers(static_cast<int>(player->x), static_cast<int>(player->y)));
}

TEST_F(VulmoMap, VentCoversLieOnDuctsAboveSomethingToStandOn) {
    // Twelve cells and the janitor's bench make 13, so adding a cell or another way up means
    // changing this number.
    const auto covers = Spawned("VentItems", {"VentCover"});
    EXPECT_EQ(covers.size(), 13u) << "one over each cell and one over the janitor's bench";
    for (const TmxObject* c : covers) {
        const int x = static_cast<int>(c->x), y = static_cast<int>(c->y);
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_NE(Gid("Vent", x, y), 0u) << "a cover off the ducts";
        // Going up from the prison floor starts one tile south of the cover, standing on furniture.
        const TmxObject* below = FurnitureAt(x, y + 1);
        // Fatal, since the next check reads the object.
        ASSERT_NE(below, nullptr);
        EXPECT_TRUE(
            std::set<std::string>({"Desk", "Workbench", "Bed", "Table"}).count(below->Prop("0-prefab")))
            << below->Prop("0-prefab");
    }
}

TEST_F(VulmoMap, RoofEdgesDropOntoOpenGroundAndTheRoofEscapeMeetsThePerimeter) {
    for (const TmxObject& e : Layer("RoofEdges").objects) {
        const int x = static_cast<int>(e.x), y = static_cast<int>(e.y);
        EXPECT_EQ(e.name, "0") << "a roof edge is named by level 0";
        EXPECT_EQ(e.type, "Trigger");
        EXPECT_NE(Gid("Roof", x, y), 0u) << x << ", " << y;
        // The drop lands one tile south of the edge: from (20, 30) the player comes down at (20,
        // 31), which must be free of walls, fences and furniture.
        EXPECT_FALSE(Solid(x, y + 1)) << "the drop lands in a wall at " << x << ", " << y + 1;
        EXPECT_EQ(FurnitureAt(x, y + 1), nullptr);
    }
    EXPECT_EQ(Layer("RoofEdges").Prop("Jumpable"), "true");
    const TmxObject& zone = *Spawned("RoofTriggers", {"EscapeRoofZone"}).at(0);
    for (int y = static_cast<int>(zone.y); y < zone.y + zone.h; ++y) {
        // The first column to the right of the zone: a zone at x 80 with a width of 2 gives 82.
        // The roof must reach the zone's last column, 81, and the perimeter wall must stand at 82,
        // in each row of the zone.
        const int x = static_cast<int>(zone.x + zone.w);
        EXPECT_NE(Gid("Roof", x - 1, y), 0u);
        EXPECT_EQ(Map().TileProp(Gid("Prison", x, y), "NotChippable"), "true")
            << "the perimeter beside the zone";
    }
}

// A breakable object's save id joins its name and x without a separator (saved games depend on
// it), so a name ending in a digit could make two objects' ids the same.
TEST_F(VulmoMap, BreakableObjectsHaveNamesThatEndInNoDigit) {
    test::TestApp app;
    int breakable = 0;
    for (const TmxLayer& l : Map().layers) {
        for (const TmxObject& o : l.objects) {
            const std::string prefab = o.Prop("0-prefab");
            if (prefab.empty()) continue;
            const auto* t = engine::Resources::Load<engine::Template>(o.Prop("0-prefab path") + prefab);
            // A template that cannot be loaded is reported by the test of the spawned templates.
            if (!t) continue;
            bool damageable = false;
            for (const auto& node : t->GetTree().nodes)
                for (const auto& c : node.components)
                    damageable |= c.prototype && dynamic_cast<const DamageableItem*>(c.prototype.get());
            if (!damageable) continue;
            ++breakable;
            // For example, "Vent1" at x 23 and "Vent12" at x 3 would both give "Vent123". An empty
            // name passes, and is tested first because back() needs a character. The cast is there
            // because isdigit is undefined for negative values.
            EXPECT_FALSE(!o.name.empty() && std::isdigit(static_cast<unsigned char>(o.name.back())))
                << l.name << " object " << o.id << " \"" << o.name << "\"";
        }
    }
    EXPECT_GT(breakable, 0) << "the vent covers break";
}

}  // namespace
