// A plain prison of any cast size, written as mapgen source (see PrisonPlan.h).
#include "PrisonPlan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace mapgen {

namespace {

// Cells on one side of a corridor. A block has two such rows, 16 cells, and each cell takes 4
// columns with its east wall shared, so a block spans 4 * 8 + 1 = 33 columns.
constexpr int kCellsPerRow = 8;
// Counted from a block's top row: wall 0, cells 1-4, door wall 5, corridor 6-8, door wall 9, cells
// 10-13, and row 14 is the next block's wall 0. Layout spells these offsets out, so changing the
// pitch means changing them too.
constexpr int kBlockPitch = 14;  // a block's rows, its south wall shared with the next one's north
constexpr int kRoomWidth = 28;   // inside the east rooms' walls
// Places stand on every other column, so the 28 inner columns give 14 to a row.
constexpr int kPlacesPerRow = kRoomWidth / 2;

struct Point {
    int x, y;
};

// Pads the number to at least two digits: 7 gives "07", 100 stays "100". Room owners and character
// ids are both built with it, which is what makes a cell's furniture match its occupant.
std::string Id(const char* stem, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", stem, n);
    return buf;
}

// The whole prison is computed in the constructor: first the counts, then Layout draws the
// character grid and fills the statement streams. The streams are kept apart because an object
// statement lands in the layer last started, so Write can put each one under its own layer header.
class Plan {
public:
    // The parameter hides the member stream of the same name, so in here "people" is the cast
    // size.
    explicit Plan(int people) {
        guards = std::max(1, (people + 1) / 3);
        // For a cast of 30: 31 / 3 = 10 guards, 30 - 10 - 1 = 19 inmates, 20 cells, (20 + 15) / 16
        // = 2 blocks and (19 + 13) / 14 = 2 rows of places. Both last divisions round up.
        inmates = people - guards - 1;
        cells = inmates + 1;
        blocks = (cells + 2 * kCellsPerRow - 1) / (2 * kCellsPerRow);
        placeRows = (inmates + kPlacesPerRow - 1) / kPlacesPerRow;
        // Must come last, since every size in Layout derives from the counts above.
        Layout();
    }

    int guards, inmates, cells, blocks, placeRows;
    int width = 0, height = 0;
    // One string per map row, indexed row first. Later writes replace earlier ones, so walls are
    // drawn before floors, and floors before doors and furniture.
    std::vector<std::string> prison;
    // Statements by where they go: cell owners, furniture, trigger areas, people, and the
    // standing places of guards, inmates and the medic.
    std::ostringstream rooms, furniture, areas, people, guardPlaces, inmatePlaces, medicPlaces;

    void Layout();

private:
    // Does no bounds check: the caller keeps x and y inside the grid, which Layout has to size
    // before the first call.
    void Set(int x, int y, char c) { prison[y][x] = c; }
    void Fill(int x, int y, int w, int h, char c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, c);
    }
    // Walls round the rectangle, its inside filled with floor.
    void Room(int x, int y, int w, int h, char floor) {
        Fill(x, y, w, h, '#');
        Fill(x + 1, y + 1, w - 2, h - 2, floor);
    }
    void Object(const std::string& name, Point p, const std::string& options) {
        people << "object " << name << ' ' << p.x << ' ' << p.y << " 1 1 " << options << '\n';
    }
    // The area's name doubles as the name of its prefab in the MapAreas folder.
    void Area(const std::string& name, int x, int y, int w, int h) {
        areas << "object " << name << ' ' << x << ' ' << y << ' ' << w << ' ' << h
              << " spawn=Prefabs/MapAreas/" << name << '\n';
    }
    // Writes count places for one period, taking points from index first and wrapping at the end
    // of the list. The list must not be empty because of the modulo. When count exceeds its size,
    // several places share a point.
    static void Places(std::ostringstream& out, const char* period, const char* who,
                       const std::vector<Point>& at, int count, int first = 0) {
        for (int i = 0; i < count; ++i) {
            const Point p = at[(first + i) % at.size()];
            out << "object " << period << ' ' << p.x << ' ' << p.y << " 1 1 BelongsTo=" << period
                << " AssignedTo=" << who << '\n';
        }
    }
    // kPlacesPerRow a row, every other tile, on every other row from (x, y).
    static std::vector<Point> Grid(int x, int y, int rows) {
        std::vector<Point> at;
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < kPlacesPerRow; ++i) at.push_back({x + 2 * i, y + 2 * r});
        return at;
    }
};

void Plan::Layout() {
    const int blockWest = 6, blockEast = blockWest + 4 * kCellsPerRow;
    // For the cast of 30 the blocks end at row 6 + 14 * 2 = 34. The starting 6 leaves room for the
    // border: two tiles of escape zone, one of grass, the fence on 3 and two more of grass.
    const int blocksBottom = 6 + kBlockPitch * blocks;
    const int roomWest = blockEast + 4, roomEast = roomWest + kRoomWidth + 1;
    const int groups = (inmates + 35) / 36;  // canteen table rows, 36 seats each
    // Each height follows from its contents: the shower needs two walls, the row of shower heads
    // and two rows per row of places; the canteen needs walls, trays and an aisle plus four rows
    // per table group. For 19 inmates that is 7 and 8.
    const int showerH = 2 * placeRows + 3, canteenH = 4 + 4 * groups, gymH = showerH, infirmaryH = 5;
    // The -1 makes neighbouring rooms share a wall row, giving 6, 12 and 19 in the example. The
    // yard has no wall of its own, so it starts a full height below the infirmary's top row.
    const int showerY = 6, canteenY = showerY + showerH - 1, gymY = canteenY + canteenH - 1;
    const int infirmaryY = gymY + gymH - 1, yardY = infirmaryY + infirmaryH;
    // The yard holds two sets of places, free time above job time, each two rows deep per row of
    // places.
    const int yardBottom = yardY + 4 * placeRows + 1;
    // Either side may be the taller one; path, fence and map height all follow the lower edge,
    // here max(34, 39) = 39.
    const int bottom = std::max(blocksBottom, yardBottom);
    width = roomEast + 7;
    height = bottom + 7;
    // Gives the grid exactly the size Write puts in the map statement, since a grid must have
    // WIDTH x HEIGHT characters. Everything starts as grass.
    prison.assign(height, std::string(width, ','));
    Fill(3, 3, width - 6, 1, 'X');
    Fill(3, height - 4, width - 6, 1, 'X');
    Fill(3, 3, 1, height - 6, 'X');
    Fill(width - 4, 3, 1, height - 6, 'X');

    // The path beside the blocks, and the yard.
    Fill(blockEast + 1, 6, 3, bottom - 5, '.');
    Fill(roomWest, yardY, kRoomWidth + 1, yardBottom - yardY + 1, '.');

    // Cell blocks: a north row of cells, the corridor, a south row.
    std::vector<Point> rollCall, guardRollCall;
    std::vector<Point> cellStarts;  // by cell number
    // Starts the blocks as solid wall, from which corridors and cells are then carved. Cell slots
    // left over in the last block simply stay solid.
    Fill(blockWest, 6, 4 * kCellsPerRow + 1, kBlockPitch * blocks + 1, '#');
    for (int b = 0; b < blocks; ++b) {
        const int top = 6 + kBlockPitch * b;
        Fill(blockWest + 1, top + 6, 4 * kCellsPerRow, 3, '_');
        // One guard spot per cell column, on the middle row of the corridor.
        for (int j = 0; j < kCellsPerRow; ++j) guardRollCall.push_back({blockWest + 2 + 4 * j, top + 7});
        furniture << "object Camera " << blockEast - 1 << ' ' << top + 5
                  << " 1 1 spawn=Prefabs/MapObjects/Camera type=Trigger\n";
        Area("RollCallArea", blockWest + 1, top + 6, 4 * kCellsPerRow, 3);
        for (int row = 0; row < 2; ++row) {
            for (int j = 0; j < kCellsPerRow; ++j) {
                // Cells are numbered along the north row, then the south row, then the next block:
                // block 1, south row, third cell is 16 + 8 + 2 = 26, whose owner is Prisoner27.
                const int n = b * 2 * kCellsPerRow + row * kCellsPerRow + j;
                if (n >= cells) continue;
                const int x = blockWest + 4 * j;
                const int wall = row == 0 ? top : top + 9;  // the room's top row, walls included
                const int inside = row == 0 ? top + 1 : top + 10;
                Fill(x + 1, inside, 3, 4, 'c');
                // The south row mirrors the north one: the bed, toilet and sink stand against the
                // outer wall and the corridor end stays clear, so the door is not blocked.
                const int bedRow = row == 0 ? inside : inside + 2;
                Set(x + 1, bedRow, 'B');
                Set(x + 1, bedRow + 1, 'B');
                // The toilet has two characters because the lower-case one, used in south cells,
                // is placed with a vertical flip.
                Set(x + 2, row == 0 ? bedRow : bedRow + 1, row == 0 ? 'L' : 'l');
                Set(x + 3, row == 0 ? bedRow : bedRow + 1, 'K');
                Set(x + 2, row == 0 ? bedRow + 1 : bedRow, 'E');
                Set(x + 2, row == 0 ? top + 5 : top + 9, 'D');
                // The 4 x 6 rectangle takes in the door's row, so the door gets the cell's owner
                // as the bed and desk do. It stops short of the east wall, which belongs to the
                // next cell's rectangle.
                rooms << "room Cell" << n + 1 << ' ' << x << ' ' << wall << " 4 6 " << Id("Prisoner", n + 1)
                      << '\n';
                // The inside tile next to the door. Pushed for each cell in number order, so the
                // people loop can index this list by cell number.
                cellStarts.push_back({x + 2, row == 0 ? inside + 3 : inside});
                // The corridor tile just outside the door.
                const Point door{x + 2, row == 0 ? top + 6 : top + 8};
                // The fourth cell is the player's, so its door gives no inmate roll-call place.
                if (n != 3) rollCall.push_back(door);
                Area(n == 3 ? "PlayerCellTrigger" : "OtherCellArea", x + 1, inside, 3, 4);
            }
        }
        // The corridor opens onto the path.
        Fill(blockEast, top + 6, 1, 3, '_');
    }
    Area("IndoorArea", blockWest, 6, 4 * kCellsPerRow + 1, kBlockPitch * blocks + 1);

    // Showers, canteen, gym and infirmary down the east side, each with a doorway onto the path.
    auto doorway = [&](int y, char floor) { Fill(roomWest, y + 2, 1, 2, floor); };
    Room(roomWest, showerY, kRoomWidth + 2, showerH, 't');
    for (int i = 0; i < kPlacesPerRow; ++i) Set(roomWest + 2 + 2 * i, showerY + 1, 'H');
    doorway(showerY, 't');
    Area("ShowerArea", roomWest + 1, showerY + 1, kRoomWidth, showerH - 2);

    Room(roomWest, canteenY, kRoomWidth + 2, canteenH, 'k');
    // One tray for four inmates, rounded up, but at least 3 and at most the 14 that fit: 19
    // inmates get 22 / 4 = 5.
    const int trays = std::clamp((inmates + 3) / 4, 3, kPlacesPerRow);
    for (int i = 0; i < trays; ++i) Set(roomWest + 2 + 2 * i, canteenY + 1, 'Y');
    std::vector<Point> seats;
    for (int g = 0; g < groups; ++g) {
        const int y = canteenY + 3 + 4 * g;
        for (int o = 0; o + 1 < kRoomWidth; ++o) {
            // Every third column stays free, so tables come out as separate 2 x 1 blocks, as their
            // place statement needs. Columns 1, 2, 4, 5 up to 26 make 18, with a seat on both
            // sides: the 36 seats that the group count relies on.
            if (o % 3 == 0) continue;
            Set(roomWest + 1 + o, y, 'h');
            Set(roomWest + 1 + o, y + 1, 'T');
            Set(roomWest + 1 + o, y + 2, 'h');
            seats.push_back({roomWest + 1 + o, y});
            seats.push_back({roomWest + 1 + o, y + 2});
        }
    }
    doorway(canteenY, 'k');
    furniture << "object Camera " << roomWest << ' ' << canteenY + 1
              << " 1 1 spawn=Prefabs/MapObjects/Camera type=Trigger\n";
    Area("FoodMainTrigger", roomWest + 1, canteenY + 1, kRoomWidth, canteenH - 2);

    Room(roomWest, gymY, kRoomWidth + 2, gymH, 'w');
    doorway(gymY, 'w');
    Area("GymArea", roomWest + 1, gymY + 1, kRoomWidth, gymH - 2);

    Room(roomWest, infirmaryY, kRoomWidth + 2, infirmaryH, 'm');
    Set(roomWest + 2, infirmaryY + 1, 'M');
    Set(roomWest + 2, infirmaryY + 2, 'M');
    doorway(infirmaryY, 'm');
    // A single area covers all four rooms, walls included, because they are stacked without gaps.
    Area("IndoorArea", roomWest, showerY, kRoomWidth + 2, yardY - showerY);

    // The people: the player in the fourth cell, inmates in theirs, guards along the path.
    std::vector<Point> path;
    // Points on both edges of the path at odd rows, west before east, leaving the middle column to
    // the patrol.
    for (int y = 7; y < bottom; y += 2) {
        path.push_back({blockEast + 1, y});
        path.push_back({blockEast + 3, y});
    }
    for (int n = 0; n < cells; ++n) {
        const Point p = cellStarts[n];
        // The id written here must stay equal to Id("Prisoner", 4), the owner of this cell's room.
        if (n == 3) {
            Object("Player", p,
                   "spawn=Prefabs/Characters/Player collider=none CharacterID=Prisoner04 \"CharacterName=Kit "
                   "Calloway\"");
            continue;
        }
        Object("Inmate", p,
               "spawn=Prefabs/Characters/Inmate sprite=Atlases/MapObjects/Inmate collider=none CharacterID=" +
                   Id("Prisoner", n + 1) + " \"CharacterName=Inmate " + std::to_string(n + 1) +
                   "\" AnimatorName=avatar_" + std::to_string(n % 6 + 1) + "_anims");
    }
    for (int g = 0; g < guards; ++g) {
        // Steps of three through the west-east pairs put neighbouring guards on opposite edges:
        // guard 0 takes index 0, west on row 7, and guard 1 index 3, east on row 9.
        Object("Guard", path[(g * 3) % path.size()],
               "spawn=Prefabs/Characters/Guard sprite=Atlases/MapObjects/Guard collider=none CharacterID=" +
                   Id("Guard", g + 1) + " \"CharacterName=Officer " + std::to_string(g + 1) +
                   "\" AnimatorName=avatar_" + std::to_string(g % 6 + 1) + "_anims InventoryItems=RedKey");
    }
    Object("Medic", {roomWest + 6, infirmaryY + 2},
           "spawn=Prefabs/Characters/Medic sprite=Atlases/MapObjects/Medic collider=none CharacterID=Medic "
           "\"CharacterName=Nurse Adeyemi\"");

    Places(guardPlaces, "RollCall", "Guard", guardRollCall, guards);
    const char* periods[] = {"MealTime", "Gym", "Shower", "FreeTime", "JobTime"};
    // Each period starts 11 points further along, so guards change position between periods. With
    // 32 path points, the last period starts at 44 % 32 = 12.
    for (int k = 0; k < 5; ++k) Places(guardPlaces, periods[k], "Guard", path, guards, 11 * k);
    // The last odd row above bottom, the same row where the path points end: for bottom 39, 38 -
    // 31 % 2 = 37.
    const int pathBottom = bottom - 1 - (bottom - 1 - 7) % 2;
    // The first route walks up and down the path and uses only two points; its other two just fill
    // the array, and the loop below skips them. The second goes round the corners of the yard.
    const Point routes[2][4] = {
        {{blockEast + 2, 7}, {blockEast + 2, pathBottom}, {blockEast + 2, 7}, {blockEast + 2, 7}},
        {{roomWest + 1, yardY + 1},
         {roomEast - 1, yardY + 1},
         {roomEast - 1, yardBottom},
         {roomWest + 1, yardBottom}},
    };
    for (int r = 0; r < 2; ++r)
        for (int o = 0; o < (r == 0 ? 2 : 4); ++o)
            guardPlaces << "object Patrol " << routes[r][o].x << ' ' << routes[r][o].y
                        << " 1 1 BelongsTo=Patrol AssignedTo=Guard PatrolID:int=" << r + 1
                        << " PatrolOrder:int=" << o << '\n';
    // Three points down the path and one in the yard, numbered in order under one patrol id.
    const Point lockdown[] = {{blockEast + 2, 7},
                              {blockEast + 2, bottom / 2},
                              {blockEast + 2, pathBottom},
                              {roomWest + 5, yardY + 1}};
    for (int o = 0; o < 4; ++o)
        guardPlaces << "object Lockdown " << lockdown[o].x << ' ' << lockdown[o].y
                    << " 1 1 BelongsTo=Lockdown AssignedTo=Guard PatrolID:int=1 PatrolOrder:int=" << o
                    << '\n';

    Places(inmatePlaces, "RollCall", "Inmate", rollCall, inmates);
    // There are at least as many seats as inmates because the table groups are rounded up, so no
    // seat is given out twice.
    Places(inmatePlaces, "MealTime", "Inmate", seats, inmates);
    Places(inmatePlaces, "Shower", "Inmate", Grid(roomWest + 2, showerY + 3, placeRows), inmates);
    Places(inmatePlaces, "Gym", "Inmate", Grid(roomWest + 2, gymY + 2, placeRows), inmates);
    Places(inmatePlaces, "FreeTime", "Inmate", Grid(roomWest + 2, yardY + 1, placeRows), inmates);
    Places(inmatePlaces, "JobTime", "Inmate", Grid(roomWest + 2, yardY + 1 + 2 * placeRows, placeRows),
           inmates);

    const std::vector<Point> infirmary{{roomWest + 5, infirmaryY + 2}, {roomWest + 8, infirmaryY + 2}};
    // The comparison serves as the start index: 1 for FreeTime, which moves the medic to the
    // second spot, and 0 for the other periods.
    for (const char* period : {"RollCall", "MealTime", "JobTime", "Gym", "FreeTime", "Shower"})
        Places(medicPlaces, period, "Medic", infirmary, 1, period[0] == 'F');

    // Four strips two tiles wide form a ring along the map's edge, outside the fence. The side
    // strips start at row 2 and are 4 shorter, so they do not overlap the top and bottom ones.
    areas << "object EscapeZone 0 0 " << width << " 2 spawn=Prefabs/MapAreas/EscapeZone\n"
          << "object EscapeZone 0 " << height - 2 << ' ' << width << " 2 spawn=Prefabs/MapAreas/EscapeZone\n"
          << "object EscapeZone 0 2 2 " << height - 4 << " spawn=Prefabs/MapAreas/EscapeZone\n"
          << "object EscapeZone " << width - 2 << " 2 2 " << height - 4
          << " spawn=Prefabs/MapAreas/EscapeZone\n"
          << "object MainEscapePoint " << roomWest + 3 << ' ' << yardBottom
          << " 1 1 spawn=Prefabs/MapAreas/MainEscapePoint\n";
}

const char* kHeader =
    R"(# A generated prison (tools/mapgen --prison): plain cell blocks, showers, canteen, gym, infirmary
# and yard, for measuring how the game's cost grows with its cast.
)";

// The grid files named here are the ones Write creates. Vents, roof and lights share one blank
// file, but each still needs its own glyph for the dot. Walls count a door as connected, so they
// join up to it, and the characters of things standing on a floor borrow the tile beside them.
const char* kGlyphs = R"(
tileset VulmoGround.tsx
tileset VulmoWalls.tsx
tileset VulmoFences.tsx
tileset VulmoVents.tsx
tileset VulmoRoof.tsx
tileset VulmoShadows.tsx
tileset VulmoLights.tsx

grid Underground Underground.txt
grid Prison Prison.txt
grid Vent Empty.txt
grid Roof Empty.txt
grid PrisonLights Empty.txt

glyph Underground e pick Earth,Earth,Earth,EarthStones
glyph Prison , pick Grass,Grass,Grass,GrassTufts
glyph Prison . tile Concrete
glyph Prison c tile CellFloor
glyph Prison _ tile CorridorFloor
glyph Prison k tile CanteenFloor
glyph Prison t tile ShowerFloor
glyph Prison w tile GymFloor
glyph Prison m tile InfirmaryFloor
glyph Prison '#' auto Wall '#D'
glyph Prison X auto Perimeter X
glyph Prison D under
glyph Prison B under
glyph Prison E under
glyph Prison L under
glyph Prison l under
glyph Prison K under
glyph Prison T under
glyph Prison h under
glyph Prison Y under
glyph Prison H under
glyph Prison M under
glyph Vent . empty
glyph Roof . empty
glyph PrisonLights . empty
)";

// A property applies to the layer last started, so each group has to stay directly below its
// layer. PrisonFurniture must remain the last layer, because Write appends the cameras straight
// after this text.
const char* kFloors = R"(
layer tile Underground Underground
property FloorID int 0
property FloorType string tile
property PhysicsLayer string Underground
property AmbientR float 70
property AmbientG float 58
property AmbientB float 46
property AmbientA float 255
property LightSetting string Spot

layer objects UndergroundCollision #8a5a2a
property FloorID int 0
property FloorType string collision
property AutoGenCollision bool true
property SortingLayer string Underground
property PhysicsLayer string Underground

layer objects UndergroundItems
property FloorID int 0
property FloorType string objects

layer tile Prison Prison
property FloorID int 1
property FloorType string tile
property PhysicsLayer string Prison
property CanBeSeenFromAbove bool true
property AmbientR float 255
property AmbientG float 255
property AmbientB float 255
property AmbientA float 255
property LightSetting string Directional

layer shadows PrisonShadows Prison '#XD' ShadowN ShadowW ShadowNW ShadowCorner
property FloorID int 1
property FloorType string shadows
property SortingLayer string Prison

layer tile PrisonLights PrisonLights
property FloorID int 1
property FloorType string lights
property SortingLayer string Prison

layer objects PrisonWalls #a0a0a4
property FloorID int 1
property FloorType string collision
property Chippable bool true
property SortingLayer string Prison
property PhysicsLayer string Prison
rects Prison '#' Wall

layer objects PrisonPerimeter #606068
property FloorID int 1
property FloorType string collision
property SortingLayer string Prison
property PhysicsLayer string Prison
rects Prison X PerimeterWall

layer objects PrisonFurniture #c08040
property FloorID int 1
property FloorType string collision
property SortingLayer string Prison
property PhysicsLayer string Prison
place Prison D Door_Cell size=1x1 spawn=Prefabs/MapObjects/Door_Cell sprite=Atlases/MapObjects/DoorCell%o Owner=@room
place Prison B Bed size=1x2 spawn=Prefabs/MapObjects/Bed sprite=Atlases/MapObjects/Bed ObjectOwner=@room
place Prison E Desk size=1x1 spawn=Prefabs/MapObjects/Desk sprite=Atlases/MapObjects/Desk ObjectOwner=@room 'InventoryItems=Bar Of Soap,Sock'
place Prison L Toilet size=1x1 spawn=Prefabs/MapObjects/Toilet sprite=Atlases/MapObjects/Toilet ObjectOwner=@room
place Prison l Toilet size=1x1 spawn=Prefabs/MapObjects/Toilet sprite=Atlases/MapObjects/Toilet '0-prefab flip=vertical' ObjectOwner=@room
place Prison K Sink size=1x1 spawn=Prefabs/MapObjects/Sink sprite=Atlases/MapObjects/Sink
place Prison T Table size=2x1 spawn=Prefabs/MapObjects/Table sprite=Atlases/MapObjects/Table
place Prison h Chair size=1x1 spawn=Prefabs/MapObjects/Chair sitting=T sprite=Atlases/MapObjects/Chair%s
place Prison Y Food_Tray_1 size=1x1 spawn=Prefabs/MapObjects/Food_Tray_1 sprite=Atlases/MapObjects/FoodTray5
place Prison H Shower size=1x1 spawn=Prefabs/MapObjects/Shower sprite=Atlases/MapObjects/Shower type=Trigger
place Prison M Bed_Medi size=1x2 spawn=Prefabs/MapObjects/Bed_Medi sprite=Atlases/MapObjects/BedMedi
)";

// Opens with a new layer, so nothing here lands in the medic's waypoint layer before it. The vent
// and roof grids hold no tiles, so each rects-empty yields one rectangle as large as the map.
const char* kUpperFloors = R"(
layer objects PrisonItems
property FloorID int 1
property FloorType string objects

layer objects PrisonSafeAreas #40ff40

layer tile Vent Vent
property FloorID int 2
property FloorType string tile
property PhysicsLayer string Vent
property Peekable bool true
property AmbientR float 150
property AmbientG float 150
property AmbientB float 170
property AmbientA float 255
property LightSetting string Directional

layer objects VentCollisionLayer #808080
property FloorID int 2
property FloorType string collision
property SortingLayer string Vent
property PhysicsLayer string Vent
rects-empty Vent VentWall

layer objects VentItems
property FloorID int 2
property FloorType string objects

layer tile Roof Roof
property FloorID int 3
property FloorType string tile
property PhysicsLayer string Roof
property AmbientR float 255
property AmbientG float 255
property AmbientB float 255
property AmbientA float 255
property LightSetting string Directional

layer objects RoofCollisionLayer #c0c000
property FloorID int 3
property FloorType string collision
property SortingLayer string Roof
property PhysicsLayer string Roof
rects-empty Roof RoofEdge

layer objects RoofItems
property FloorID int 3
property FloorType string objects
)";

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // Binary mode keeps the line ends as a bare newline on every platform. A failed open sets the
    // stream's fail state and turns the output below into a no-op, so the single check afterwards
    // reports that case too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

std::string Rows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& r : rows) text += r + '\n';
    return text;
}

}  // namespace

bool PrisonPlan::Write(const std::string& dir, std::string& error) const {
    // Checked before the Plan is built, as its sizes come straight from this number: a cast of 1
    // would give -1 inmates and no cells.
    if (people < 4 || people > 2000) {
        error = "a cast of " + std::to_string(people) + " (4 .. 2000)";
        return false;
    }
    Plan plan(people);
    std::error_code ec;
    // The error code is not examined here; if the directory is missing, opening the first file
    // fails and that is what gets reported.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path d(dir);
    std::ostringstream source;
    source << kHeader << "map " << plan.width << ' ' << plan.height << " 16 16\n"
           << "property TotalFloors int 4\n"
           << kGlyphs;
    // The order matters: rooms precede the furniture that asks for @room, and each stream follows
    // the header of the layer its objects belong to.
    source << '\n'
           << plan.rooms.str() << kFloors << plan.furniture.str()
           << "\nlayer objects PrisonCharacters #ff8000\n"
              "property FloorID int 1\nproperty FloorType string collision\n"
              "property SortingLayer string Prison\nproperty PhysicsLayer string Prison\n"
           << plan.people.str()
           << "\nlayer objects PrisonTriggers #40c0c0\n"
              "property FloorID int 1\nproperty FloorType string trigger\n"
              "property SortingLayer string PrisonTriggers\nproperty PhysicsLayer string PrisonTriggers\n"
           << plan.areas.str() << "\nlayer objects PrisonGuardWaypointLayer #3060ff\n"
           << plan.guardPlaces.str() << "\nlayer objects PrisonPrisonerWaypointLayer #ff6000\n"
           << plan.inmatePlaces.str() << "\nlayer objects PrisonNPCWaypointLayer #ff40ff\n"
           << plan.medicPlaces.str() << kUpperFloors;
    const std::vector<std::string> earth(plan.height, std::string(plan.width, 'e'));
    const std::vector<std::string> empty(plan.height, std::string(plan.width, '.'));
    // Stops at the first failure, leaving files already written in place. All four go into one
    // directory because the source names its grids relative to itself.
    return WriteFile(d / (name + ".mapgen"), source.str(), error) &&
           WriteFile(d / "Prison.txt", Rows(plan.prison), error) &&
           WriteFile(d / "Underground.txt", Rows(earth), error) &&
           WriteFile(d / "Empty.txt", Rows(empty), error);
}

}  // namespace mapgen
