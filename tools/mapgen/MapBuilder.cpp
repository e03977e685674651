// Reading a map source and building its layers.
#include "MapBuilder.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace mapgen {
namespace {

// Turns a text source into m_Map, with tile layers as rows of tile numbers and object layers as
// lists of rectangles with properties. ReadFile splits the source into statements and follows
// includes, and Run carries out each statement at once, so a statement can use only the tilesets,
// grids, glyphs, rooms and layers given before it. Properties and objects go to the layer last
// started, which m_Layer points out. The first error ends the reading and stays in m_Error, and
// m_Map is then only partly built.
std::string Folder(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

std::string Join(const std::string& folder, const std::string& file) {
    // An absolute file name replaces the folder, as operator/ of std::filesystem::path does.
    return folder.empty() ? file : (std::filesystem::path(folder) / file).string();
}

bool ReadText(const std::string& path, std::string& text) {
    // Binary mode can leave a '\r' at the end of each line, which is why the line readers take it
    // off themselves.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// Blank-separated words; '...' and "..." quote.
bool Words(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote counts only at the start of a word, so an option with blanks is quoted as a
        // whole: 'label=two words' is one word, but label='two words' is split at the blank. There
        // is no escape inside quotes; a text holding one kind of quote goes into the other kind. A
        // pair of quotes with nothing between gives an empty word.
        if (line[i] == '\'' || line[i] == '"') {
            const char quote = line[i++];
            const size_t end = line.find(quote, i);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            word = line.substr(i, end - i);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(word);
    }
    return true;
}

bool ToInt(const std::string& s, int& out) {
    // stoi throws on text that is no number and on a number out of range, and it stops quietly at
    // the first other character. Comparing the used length refuses "12x", though out is already 12
    // by then, so out means nothing after a false.
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ToDouble(const std::string& s, double& out) {
    std::istringstream in(s);
    // The classic locale keeps '.' as the decimal point whatever the locale of the program.
    in.imbue(std::locale::classic());
    in >> out;
    // Nothing may follow the number, so "1.5x" and "1.5 " are refused, as is an empty text.
    return in && in.peek() == std::char_traits<char>::eof();
}

bool ValidType(const std::string& t) {
    return t == "string" || t == "int" || t == "bool" || t == "float";
}

// A string property is stored with an empty type. AddObject uses the same empty type for options
// without one.
std::string StoredType(const std::string& t) {
    return t == "string" ? "" : t;
}

// A string, whether its type is "string" or empty, takes any value.
bool ValidValue(const std::string& type, const std::string& value) {
    int i = 0;
    double d = 0;
    if (type == "int") return ToInt(value, i);
    if (type == "float") return ToDouble(value, d);
    if (type == "bool") return value == "true" || value == "false";
    return true;
}

// The same choice for the same cell on every run.
uint32_t CellHash(int x, int y) {
    // Unsigned products wrap by definition, so the result is the same on every platform. Changing
    // a constant here changes which tile the pick glyphs choose in maps built from then on.
    uint32_t h = static_cast<uint32_t>(x) * 0x9e3779b1u ^ static_cast<uint32_t>(y) * 0x85ebca77u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
}

// One bit for each neighbour, added up to a number from 0 to 15. The sum is both the index into
// the tiles of an auto glyph and the number at the end of the tile name: north and south joined
// give 1 + 4 = 5.
constexpr int kN = 1, kE = 2, kS = 4, kW = 8;

}  // namespace

MapBuilder::MapBuilder(std::string tilesetDir) : m_TilesetDir(std::move(tilesetDir)) {}

// Only the first message is kept, so a caller may fail again on the way out without hiding the
// cause. It returns false so that a check can report and leave in one statement.
bool MapBuilder::Fail(const Line& line, const std::string& message) {
    if (m_Error.empty()) m_Error = line.file + ":" + std::to_string(line.number) + ": " + message;
    return false;
}

bool MapBuilder::Build(const std::string& sourceFile) {
    if (!ReadFile(sourceFile, 0)) return false;
    if (!m_HaveMap) {
        m_Error = sourceFile + ": no map statement";
        return false;
    }
    return true;
}

bool MapBuilder::ReadFile(const std::string& path, int depth) {
    std::string text;
    if (!ReadText(path, text)) {
        m_Error = path + ": cannot read the file";
        return false;
    }
    // The main source has depth 0, so eight levels of includes pass and a ninth is refused. This
    // is also what stops a file that includes itself.
    if (depth > 8) {
        m_Error = path + ": includes nest too deep";
        return false;
    }
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t first = raw.find_first_not_of(" \t");
        // '#' starts a comment only as the first character after blanks; further on it is plain
        // text, as in the colour of an object layer. Since blank lines are skipped here, Words
        // finds at least one word and words[0] below exists.
        if (first == std::string::npos || raw[first] == '#') continue;
        Line line{path, number, {}};
        std::string error;
        if (!Words(raw, line.words, error)) return Fail(line, error);
        if (line.words[0] == "include") {
            if (line.words.size() != 2) return Fail(line, "include FILE");
            // The name is relative to the file with the include line. The statements of the
            // included file act on the same builder, as if they stood in place of this line, and
            // an include may come before the map statement.
            if (!ReadFile(Join(Folder(path), line.words[1]), depth + 1)) return false;
            continue;
        }
        if (!Run(line)) return false;
    }
    return true;
}

bool MapBuilder::Run(const Line& line) {
    const std::vector<std::string>& w = line.words;
    const std::string& verb = w[0];
    if (verb == "map") {
        // The numbers are read straight into m_Map, so a refused statement can leave some of them
        // set. m_HaveMap is set only after all four have passed.
        if (w.size() != 5 || !ToInt(w[1], m_Map.width) || !ToInt(w[2], m_Map.height) ||
            !ToInt(w[3], m_Map.tileWidth) || !ToInt(w[4], m_Map.tileHeight) || m_Map.width <= 0 ||
            m_Map.height <= 0 || m_Map.tileWidth <= 0 || m_Map.tileHeight <= 0) {
            return Fail(line, "map WIDTH HEIGHT TILEWIDTH TILEHEIGHT");
        }
        m_HaveMap = true;
        return true;
    }
    // Grids are checked against the map size and layers are sized by it, so it must be known
    // before them.
    if (!m_HaveMap) return Fail(line, "the map statement comes first");
    if (verb == "property") {
        if (w.size() != 4 || !ValidType(w[2])) return Fail(line, "property NAME string|int|bool|float VALUE");
        if (!ValidValue(w[2], w[3])) return Fail(line, "\"" + w[3] + "\" is no " + w[2]);
        // Before the first layer a property belongs to the map, afterwards to the layer last
        // started, whether of tiles or objects.
        std::vector<Property>& props = m_Layer < 0 ? m_Map.properties : m_Map.layers[m_Layer].properties;
        for (const Property& p : props) {
            if (p.name == w[1]) return Fail(line, "property " + w[1] + " given twice");
        }
        props.push_back({w[1], StoredType(w[2]), w[3]});
        return true;
    }
    if (verb == "tileset") {
        if (w.size() != 2) return Fail(line, "tileset FILE.tsx");
        return ReadTileset(line, w[1]);
    }
    if (verb == "grid") {
        if (w.size() != 3) return Fail(line, "grid NAME FILE");
        // A grid is looked for beside the file that names it, while a tileset comes from
        // m_TilesetDir.
        return ReadGrid(line, w[1], Join(Folder(line.file), w[2]));
    }
    if (verb == "glyph") return ReadGlyph(line);
    if (verb == "room") {
        Room r;
        if (w.size() != 7 || !ToInt(w[2], r.x) || !ToInt(w[3], r.y) || !ToInt(w[4], r.w) ||
            !ToInt(w[5], r.h)) {
            return Fail(line, "room NAME X Y W H OWNER");
        }
        r.name = w[1];
        r.owner = w[6];
        // The order is kept because @room takes the first room that holds a point; where rooms
        // overlap, the inner one has to be given first.
        m_Rooms.push_back(r);
        return true;
    }
    if (verb == "layer") {
        if (w.size() < 3) return Fail(line, "layer tile|shadows|objects NAME ...");
        // rects-empty finds a layer by its name, so names are unique over all kinds of layers.
        for (const LayerOut& l : m_Map.layers) {
            if (l.name == w[2]) return Fail(line, "layer " + w[2] + " given twice");
        }
        LayerOut layer;
        layer.id = static_cast<int>(m_Map.layers.size()) + 1;
        layer.name = w[2];
        if (w[1] == "tile") {
            if (w.size() != 4) return Fail(line, "layer tile NAME GRID");
            layer.isTile = true;
            if (!BuildTileLayer(line, layer, w[3])) return false;
        } else if (w[1] == "shadows") {
            if (w.size() != 9) return Fail(line, "layer shadows NAME GRID CHARS N W NW CORNER");
            layer.isTile = true;
            if (!BuildShadowLayer(line, layer)) return false;
        } else if (w[1] == "objects") {
            if (w.size() > 4) return Fail(line, "layer objects NAME [#rrggbb]");
            if (w.size() == 4) layer.color = w[3];
        } else {
            return Fail(line, "unknown layer kind " + w[1]);
        }
        // The layer joins the map only when its tiles are complete. m_Layer is an index and not a
        // pointer, because a later push_back may move the layers in memory.
        m_Map.layers.push_back(std::move(layer));
        m_Layer = static_cast<int>(m_Map.layers.size()) - 1;
        return true;
    }
    // Object statements fill the object layer last started.
    if (verb != "rects" && verb != "rects-empty" && verb != "place" && verb != "object" && verb != "row") {
        return Fail(line, "unknown statement " + verb);
    }
    if (m_Layer < 0 || m_Map.layers[m_Layer].isTile) return Fail(line, verb + " outside an object layer");
    if (verb == "rects") {
        if (w.size() < 4) return Fail(line, "rects GRID CHARS NAME [options]");
        const Grid* grid = FindGrid(line, w[1]);
        if (!grid) return false;
        std::vector<bool> cells(static_cast<size_t>(m_Map.width) * m_Map.height);
        for (int y = 0; y < m_Map.height; ++y) {
            for (int x = 0; x < m_Map.width; ++x) {
                // CHARS is a set, not a word: with "ab" a cell counts if it holds a or b.
                cells[static_cast<size_t>(y) * m_Map.width + x] =
                    w[2].find(At(*grid, x, y)) != std::string::npos;
            }
        }
        // The last argument is the index of the first option among the words: 4 here, after the
        // verb and three arguments, and 3 for rects-empty, which has one argument fewer.
        return AddRects(line, cells, w[3], 4);
    }
    if (verb == "rects-empty") {
        if (w.size() < 3) return Fail(line, "rects-empty LAYER NAME [options]");
        const LayerOut* source = nullptr;
        for (const LayerOut& l : m_Map.layers) {
            if (l.name == w[1] && l.isTile) source = &l;
        }
        if (!source) return Fail(line, "no tile layer " + w[1] + " before this line");
        std::vector<bool> cells(source->gids.size());
        // Tile number 0 is an empty cell. In a shadow layer that includes the cells on which no
        // shadow falls.
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = source->gids[i] == 0;
        return AddRects(line, cells, w[2], 3);
    }
    if (verb == "place") return Place(line);
    if (verb == "object") {
        ObjectOut o;
        if (w.size() < 6 || !ToDouble(w[2], o.x) || !ToDouble(w[3], o.y) || !ToDouble(w[4], o.w) ||
            !ToDouble(w[5], o.h) || o.w <= 0 || o.h <= 0) {
            return Fail(line, "object NAME X Y W H [options]");
        }
        o.name = w[1];
        // Without a grid there is no cell to look around, so AddObject refuses sitting= and %o for
        // these objects.
        return AddObject(line, o, {w.begin() + 6, w.end()}, nullptr, 0, 0);
    }
    if (verb == "row") {
        int count = 0;
        double x = 0, y = 0, dx = 0, dy = 0;
        if (w.size() < 7 || !ToDouble(w[2], x) || !ToDouble(w[3], y) || !ToInt(w[4], count) ||
            !ToDouble(w[5], dx) || !ToDouble(w[6], dy) || count <= 0) {
            return Fail(line, "row NAME X Y COUNT DX DY [options]");
        }
        for (int i = 0; i < count; ++i) {
            ObjectOut o;
            o.name = w[1];
            // Multiplying instead of adding step by step keeps rounding errors from piling up. X
            // 2, DX 1.5 and COUNT 3 give 2, 3.5 and 5.
            o.x = x + dx * i;
            o.y = y + dy * i;
            if (!AddObject(line, o, {w.begin() + 7, w.end()}, nullptr, 0, 0)) return false;
        }
        return true;
    }
    return Fail(line, "unknown statement " + verb);
}

bool MapBuilder::ReadTileset(const Line& line, const std::string& file) {
    const std::string path = Join(m_TilesetDir, file);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) return Fail(line, path + ": " + parsed.description());
    const pugi::xml_node set = doc.child("tileset");
    const int count = set.attribute("tilecount").as_int();
    // pugixml allows reading attributes of a node that was not found and gives 0 then, so the test
    // can wait until both values are read.
    if (!set || count <= 0) return Fail(line, path + ": no tileset with a tile count");
    TilesetRef ref;
    ref.source = file;
    ref.tileCount = count;
    // Each tileset starts where the one before ends: with 64 and 32 tiles the first numbers are 1
    // and 65, and a third tileset starts at 97. Starting at 1 leaves 0 free for the empty cell.
    // The order of the tileset statements thus decides all tile numbers.
    ref.firstGid =
        m_Map.tilesets.empty() ? 1 : m_Map.tilesets.back().firstGid + m_Map.tilesets.back().tileCount;
    for (pugi::xml_node tile : set.children("tile")) {
        const std::string name = tile.attribute("type").as_string();
        const int id = tile.attribute("id").as_int(-1);
        // A tile without a type still takes up its number but cannot be named by a glyph.
        if (name.empty()) continue;
        if (id < 0 || id >= count) return Fail(line, path + ": tile " + name + " outside the tileset");
        // Glyphs name a tile without its tileset, so a name must be unique over all tilesets read,
        // not just within this one.
        if (!m_TileGids.emplace(name, static_cast<uint32_t>(ref.firstGid + id)).second) {
            return Fail(line, path + ": tile name " + name + " is used twice");
        }
    }
    m_Map.tilesets.push_back(ref);
    return true;
}

bool MapBuilder::ReadGrid(const Line& line, const std::string& name, const std::string& file) {
    std::string text;
    if (!ReadText(file, text)) return Fail(line, "cannot read " + file);
    Grid grid;
    grid.file = file;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        // Blank lines after the last row are let through, so line ends at the end of the file do
        // no harm; text there is an error.
        if (static_cast<int>(grid.rows.size()) >= m_Map.height) {
            if (!row.empty())
                return Fail(line, file + ": more than " + std::to_string(m_Map.height) + " rows");
            continue;
        }
        // The size counts bytes, so each cell must be one single-byte character. Blanks count as
        // cells too, and an editor that strips them at line ends makes the row too short.
        if (static_cast<int>(row.size()) != m_Map.width) {
            return Fail(line, file + ":" + std::to_string(grid.rows.size() + 1) + ": a row of " +
                                  std::to_string(row.size()) + " characters, not " +
                                  std::to_string(m_Map.width));
        }
        grid.rows.push_back(row);
    }
    // With this and the row check, every stored grid has exactly the map size, which lets At index
    // its rows after testing only the map limits.
    if (static_cast<int>(grid.rows.size()) != m_Map.height) {
        return Fail(line, file + ": " + std::to_string(grid.rows.size()) + " rows, not " +
                              std::to_string(m_Map.height));
    }
    if (!m_Grids.emplace(name, std::move(grid)).second) return Fail(line, "grid " + name + " given twice");
    return true;
}

bool MapBuilder::ReadGlyph(const Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() < 4 || w[2].size() != 1) return Fail(line, "glyph GRID CHAR KIND ...");
    // Layers are worked out as soon as they are read, so a glyph must come after its grid and
    // before the layer that needs it.
    auto it = m_Grids.find(w[1]);
    if (it == m_Grids.end()) return Fail(line, "no grid " + w[1]);
    Glyph g;
    const std::string& kind = w[3];
    if (kind == "tile" || kind == "pick") {
        if (w.size() != 5) return Fail(line, "glyph GRID CHAR " + kind + " TILE[,TILE...]");
        g.kind = kind == "tile" ? Glyph::Tile : Glyph::Pick;
        std::istringstream names(w[4]);
        std::string name;
        // An empty name, as in "A,,B", is refused by TileGid, because tiles without a name are
        // never entered. A comma at the very end adds nothing.
        while (std::getline(names, name, ',')) {
            uint32_t gid = 0;
            if (!TileGid(line, name, gid)) return false;
            // A name may be repeated in a pick list to make it more common: "A,A,B" gives A about
            // two cells in three.
            g.gids.push_back(gid);
        }
        if (g.gids.empty() || (g.kind == Glyph::Tile && g.gids.size() != 1))
            return Fail(line, "bad tile list");
    } else if (kind == "auto") {
        if (w.size() != 6) return Fail(line, "glyph GRID CHAR auto FAMILY CHARS");
        g.kind = Glyph::Auto;
        // All sixteen tiles, FAMILY_0 to FAMILY_15, must exist even if the map needs only some of
        // them. They are added in order, so the neighbour sum is the index.
        for (int mask = 0; mask < 16; ++mask) {
            uint32_t gid = 0;
            if (!TileGid(line, w[4] + "_" + std::to_string(mask), gid)) return false;
            g.gids.push_back(gid);
        }
        // The glyph's own character is not joined by itself; it must be in this list for two such
        // cells to connect.
        g.connects = w[5];
    } else if (kind == "under" || kind == "empty") {
        if (w.size() != 4) return Fail(line, "glyph GRID CHAR " + kind);
        g.kind = kind == "under" ? Glyph::Under : Glyph::Empty;
    } else {
        return Fail(line, "unknown glyph kind " + kind);
    }
    if (!it->second.glyphs.emplace(w[2][0], g).second) return Fail(line, "glyph " + w[2] + " given twice");
    return true;
}

bool MapBuilder::TileGid(const Line& line, const std::string& tile, uint32_t& gid) {
    auto it = m_TileGids.find(tile);
    if (it == m_TileGids.end()) return Fail(line, "no tile named " + tile + " in the tilesets read so far");
    gid = it->second;
    return true;
}

// A missing grid is already reported when this returns null, so callers just return false.
const MapBuilder::Grid* MapBuilder::FindGrid(const Line& line, const std::string& name) {
    auto it = m_Grids.find(name);
    if (it == m_Grids.end()) {
        Fail(line, "no grid " + name);
        return nullptr;
    }
    return &it->second;
}

// Outside the map the answer is '\0', so neighbours can be asked for at the edges without testing
// the limits first.
char MapBuilder::At(const Grid& grid, int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Map.width || y >= m_Map.height) return '\0';
    return grid.rows[y][x];
}

bool MapBuilder::CellGid(const Grid& grid, int x, int y, uint32_t& gid, std::string& error) const {
    auto glyphOf = [&](int cx, int cy) -> const Glyph* {
        auto it = grid.glyphs.find(At(grid, cx, cy));
        return it == grid.glyphs.end() ? nullptr : &it->second;
    };
    const Glyph* g = glyphOf(x, y);
    if (!g) {
        // Rows and columns are shown counted from 1, as text editors do.
        error = grid.file + ":" + std::to_string(y + 1) + ":" + std::to_string(x + 1) + ": no glyph for '" +
                std::string(1, At(grid, x, y)) + "'";
        return false;
    }
    switch (g->kind) {
        case Glyph::Tile:
            gid = g->gids[0];
            return true;
        case Glyph::Pick:
            // Only the position counts, not the character, so two pick lists of equal length
            // choose the same entry at the same cell.
            gid = g->gids[CellHash(x, y) % g->gids.size()];
            return true;
        case Glyph::Auto: {
            auto joins = [&](int cx, int cy) {
                const char c = At(grid, cx, cy);
                // A cell outside the map never joins, so a wall along the edge gets its closed
                // side there.
                return c != '\0' && g->connects.find(c) != std::string::npos;
            };
            // With joining cells to the north and west the sum is 1 + 8 = 9, which takes the tile
            // FAMILY_9.
            const int mask = (joins(x, y - 1) ? kN : 0) | (joins(x + 1, y) ? kE : 0) |
                             (joins(x, y + 1) ? kS : 0) | (joins(x - 1, y) ? kW : 0);
            gid = g->gids[mask];
            return true;
        }
        case Glyph::Empty:
            gid = 0;
            return true;
        case Glyph::Under:
            break;
    }
    // The nearest floor: breadth first, south, north, west and east in that order.
    std::vector<bool> seen(static_cast<size_t>(m_Map.width) * m_Map.height);
    // An under cell shows the floor that lies around it, as beneath a piece of furniture. The
    // search starts from the cell itself and spreads out one step at a time, so the first floor
    // met has the fewest steps.
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[static_cast<size_t>(y) * m_Map.width + x] = true;
    while (!queue.empty()) {
        auto [cx, cy] = queue.front();
        queue.pop_front();
        // The order settles ties: with floor both to the south and to the east, the south one is
        // taken. A change here can change existing maps.
        for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {-1, 0}, {1, 0}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= m_Map.width || ny >= m_Map.height) continue;
            const size_t i = static_cast<size_t>(ny) * m_Map.width + nx;
            if (seen[i]) continue;
            // Marked when first met, so no cell enters the queue twice and the search ends.
            seen[i] = true;
            const Glyph* n = glyphOf(nx, ny);
            if (!n) continue;
            // This call goes only one level deep, since a tile or pick cell is answered directly.
            // Passing the neighbour's position and not (x, y) gives the very tile the neighbour
            // shows, also for a pick.
            if (n->kind == Glyph::Tile || n->kind == Glyph::Pick) return CellGid(grid, nx, ny, gid, error);
            // The search goes on only through other under cells. Auto and empty cells and cells
            // with no glyph block it, so floor on the far side of a wall is not taken.
            if (n->kind == Glyph::Under) queue.push_back({nx, ny});
        }
    }
    error = grid.file + ":" + std::to_string(y + 1) + ":" + std::to_string(x + 1) + ": no floor next to '" +
            std::string(1, At(grid, x, y)) + "'";
    return false;
}

bool MapBuilder::BuildTileLayer(const Line& line, LayerOut& layer, const std::string& gridName) {
    const Grid* grid = FindGrid(line, gridName);
    if (!grid) return false;
    // One number per cell, row after row, at y * width + x. Widening to size_t before the
    // multiplication keeps a large map from overflowing int.
    layer.gids.resize(static_cast<size_t>(m_Map.width) * m_Map.height);
    for (int y = 0; y < m_Map.height; ++y) {
        for (int x = 0; x < m_Map.width; ++x) {
            std::string error;
            if (!CellGid(*grid, x, y, layer.gids[static_cast<size_t>(y) * m_Map.width + x], error)) {
                return Fail(line, error);
            }
        }
    }
    return true;
}

bool MapBuilder::BuildShadowLayer(const Line& line, LayerOut& layer) {
    const std::vector<std::string>& w = line.words;
    const Grid* grid = FindGrid(line, w[3]);
    if (!grid) return false;
    const std::string& casters = w[4];
    uint32_t north = 0, west = 0, both = 0, corner = 0;
    if (!TileGid(line, w[5], north) || !TileGid(line, w[6], west) || !TileGid(line, w[7], both) ||
        !TileGid(line, w[8], corner)) {
        return false;
    }
    auto casts = [&](int x, int y) {
        const char c = At(*grid, x, y);
        return c != '\0' && casters.find(c) != std::string::npos;
    };
    layer.gids.assign(static_cast<size_t>(m_Map.width) * m_Map.height, 0);
    for (int y = 0; y < m_Map.height; ++y) {
        for (int x = 0; x < m_Map.width; ++x) {
            // A cell that casts a shadow gets none itself, even next to another caster.
            if (casts(x, y)) continue;
            auto g = grid->glyphs.find(At(*grid, x, y));
            // Empty cells stay without shadow. A character with no glyph is passed over as well,
            // while a tile layer of the same grid would fail on it.
            if (g == grid->glyphs.end() || g->second.kind == Glyph::Empty) continue;
            const bool n = casts(x, y - 1), wst = casts(x - 1, y), nw = casts(x - 1, y - 1);
            // The diagonal counts only when neither side casts, because the side shadows come
            // first. Casters to the north and northwest give the north tile; a caster only to the
            // northwest gives the corner tile.
            uint32_t gid = n && wst ? both : n ? north : wst ? west : nw ? corner : 0;
            layer.gids[static_cast<size_t>(y) * m_Map.width + x] = gid;
        }
    }
    return true;
}

// Covers the marked cells with rectangles that do not overlap, one object each. From the first
// free cell in reading order it grows right as far as it can, then down while the whole width is
// free. With rows "XX." and "XXX" that makes one of 2x2 at (0, 0) and one of 1x1 at (2, 1). The
// result depends on this order and need not be the smallest possible number.
bool MapBuilder::AddRects(const Line& line, const std::vector<bool>& cells, const std::string& name,
                          size_t firstOption) {
    std::vector<bool> used(cells.size());
    auto free = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * m_Map.width + x;
        return cells[i] && !used[i];
    };
    // The callers have checked that there are at least firstOption words, so the range may be
    // empty but never starts past the end.
    const std::vector<std::string> options(line.words.begin() + static_cast<long>(firstOption),
                                           line.words.end());
    for (int y = 0; y < m_Map.height; ++y) {
        for (int x = 0; x < m_Map.width; ++x) {
            if (!free(x, y)) continue;
            int w = 1;
            while (x + w < m_Map.width && free(x + w, y)) ++w;
            int h = 1;
            while (y + h < m_Map.height) {
                bool full = true;
                // Tests a full row of the current width; one cell that is unmarked or already used
                // ends the growth downwards.
                for (int i = 0; i < w && full; ++i) full = free(x + i, y + h);
                if (!full) break;
                ++h;
            }
            for (int j = 0; j < h; ++j) {
                // Marked before the scan goes on, so the cells of this rectangle do not start
                // another one.
                for (int i = 0; i < w; ++i) used[static_cast<size_t>(y + j) * m_Map.width + x + i] = true;
            }
            ObjectOut o;
            o.name = name;
            o.x = x;
            o.y = y;
            o.w = w;
            o.h = h;
            if (!AddObject(line, o, options, nullptr, x, y)) return false;
        }
    }
    return true;
}

bool MapBuilder::Place(const Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() < 4 || w[2].size() != 1) return Fail(line, "place GRID CHAR NAME [size=WxH] [options]");
    const Grid* grid = FindGrid(line, w[1]);
    if (!grid) return false;
    const char ch = w[2][0];
    int pieceW = 0, pieceH = 0;
    std::vector<std::string> options;
    for (size_t i = 4; i < w.size(); ++i) {
        // size= may stand anywhere among the options. It is taken out here because AddObject would
        // store it as a property.
        if (w[i].rfind("size=", 0) == 0) {
            const std::string size = w[i].substr(5);
            const size_t x = size.find('x');
            if (x == std::string::npos || !ToInt(size.substr(0, x), pieceW) ||
                !ToInt(size.substr(x + 1), pieceH) || pieceW <= 0 || pieceH <= 0) {
                return Fail(line, "size=WxH");
            }
        } else {
            options.push_back(w[i]);
        }
    }
    std::vector<bool> seen(static_cast<size_t>(m_Map.width) * m_Map.height);
    int placed = 0;
    for (int y = 0; y < m_Map.height; ++y) {
        for (int x = 0; x < m_Map.width; ++x) {
            if (At(*grid, x, y) != ch || seen[static_cast<size_t>(y) * m_Map.width + x]) continue;
            // The block of ch holding (x, y).
            int minX = x, maxX = x, minY = y, maxY = y, count = 0;
            // Collects the block with a flood fill and widens the limits with each cell. The
            // limits on the left must be tracked too, since a block that is no rectangle may reach
            // left of the cell where the scan met it.
            std::deque<std::pair<int, int>> queue{{x, y}};
            seen[static_cast<size_t>(y) * m_Map.width + x] = true;
            while (!queue.empty()) {
                auto [cx, cy] = queue.front();
                queue.pop_front();
                ++count;
                minX = std::min(minX, cx);
                maxX = std::max(maxX, cx);
                minY = std::min(minY, cy);
                maxY = std::max(maxY, cy);
                // Only cells that share a side belong together; two that touch at a corner are
                // separate blocks.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    // At gives '\0' outside the map, which ch is not expected to be, so the index
                    // below is built from a cell inside the map.
                    if (At(*grid, nx, ny) != ch) continue;
                    const size_t i = static_cast<size_t>(ny) * m_Map.width + nx;
                    if (seen[i]) continue;
                    seen[i] = true;
                    queue.push_back({nx, ny});
                }
            }
            const int bw = maxX - minX + 1, bh = maxY - minY + 1;
            const std::string where =
                grid->file + ":" + std::to_string(minY + 1) + ":" + std::to_string(minX + 1);
            // The block fills its limits only if the counts agree: three cells in an L have limits
            // of 2x2, and 3 is not 4.
            if (count != bw * bh)
                return Fail(line, where + ": the block of '" + w[2] + "' is not a rectangle");
            // Without size= the whole block is one object, so pieces that touch would merge; size=
            // tells them apart. A 4x2 block with size=2x1 gives four objects, and with size=3x1 it
            // is refused, because 4 does not divide by 3.
            const int pw = pieceW ? pieceW : bw, ph = pieceH ? pieceH : bh;
            if (bw % pw || bh % ph) {
                return Fail(line, where + ": a block of " + std::to_string(bw) + "x" + std::to_string(bh) +
                                      " does not split into " + std::to_string(pw) + "x" +
                                      std::to_string(ph));
            }
            for (int py = minY; py <= maxY; py += ph) {
                for (int px = minX; px <= maxX; px += pw) {
                    ObjectOut o;
                    o.name = w[3];
                    o.x = px;
                    o.y = py;
                    o.w = pw;
                    o.h = ph;
                    // The top left cell of the piece goes along with the grid, so options can look
                    // at the cells around it.
                    if (!AddObject(line, o, options, grid, px, py)) return false;
                    ++placed;
                }
            }
        }
    }
    // A character that is nowhere in the grid is an error here, so a mistyped one is noticed;
    // rects just adds nothing.
    if (placed == 0) return Fail(line, "no '" + w[2] + "' in grid " + w[1]);
    return true;
}

bool MapBuilder::AddObject(const Line& line, ObjectOut o, const std::vector<std::string>& options,
                           const Grid* grid, int cellX, int cellY) {
    std::string spawn, collider = "transfer";
    std::set<std::string> names;
    // Covers the properties made from sprite, sitting and spawn as well as free ones, so an option
    // cannot repeat a name that those already used.
    auto add = [&](const std::string& name, const std::string& type, const std::string& value) {
        if (!names.insert(name).second) return Fail(line, "property " + name + " given twice");
        o.properties.push_back({name, type, value});
        return true;
    };
    // The sitting direction first: a sprite may name it (%s).
    std::string sitDirection;
    // A pass of its own, so sprite= may stand before sitting= in the line.
    for (const std::string& option : options) {
        if (option.rfind("sitting=", 0) != 0) continue;
        const std::string table = option.substr(8);
        if (!grid || table.size() != 1) return Fail(line, "sitting=CHAR needs a placed object");
        // "Up" if the table character is in the cell just above, otherwise "Down". A piece in the
        // top row gets "Down", since At gives '\0' above it.
        sitDirection = At(*grid, cellX, cellY - 1) == table[0] ? "Up" : "Down";
    }
    for (const std::string& option : options) {
        // Splits at the first '=', so the value may hold more of them: "note=a=b" sets note to
        // "a=b".
        const size_t eq = option.find('=');
        if (eq == std::string::npos || eq == 0)
            return Fail(line, "option \"" + option + "\" is not key=value");
        std::string key = option.substr(0, eq), value = option.substr(eq + 1);
        if (key == "type") {
            o.type = value;
        } else if (key == "spawn") {
            spawn = value;
        } else if (key == "collider") {
            if (value != "transfer" && value != "keep" && value != "none") {
                return Fail(line, "collider=transfer|keep|none");
            }
            collider = value;
        } else if (key == "sprite") {
            const size_t sit = value.find("%s");
            if (sit != std::string::npos) {
                if (sitDirection.empty()) return Fail(line, "%s needs sitting=CHAR");
                value.replace(sit, 2, sitDirection);
            }
            const size_t at = value.find("%o");
            if (at != std::string::npos) {
                if (!grid) return Fail(line, "%o needs a placed object");
                auto isAuto = [&](int x, int y) {
                    auto it = grid->glyphs.find(At(*grid, x, y));
                    return it != grid->glyphs.end() && it->second.kind == Glyph::Auto;
                };
                // Tells which way the wall runs around a piece such as a door: an auto cell to the
                // left or right means "H", otherwise "V". In "##D##" with '#' as an auto glyph,
                // the D gets "H". Only the first %o is replaced.
                value.replace(at, 2, isAuto(cellX - 1, cellY) || isAuto(cellX + 1, cellY) ? "H" : "V");
            }
            if (!add("0-prefab sprite", "", value)) return false;
        } else if (key == "sitting") {
            if (!add("SitDirection", "", sitDirection)) return false;
        } else {
            std::string type;
            // "count:int=3" becomes the property count of type int with value 3. A key without a
            // colon is a string, and its type stays empty.
            const size_t colon = key.find(':');
            if (colon != std::string::npos) {
                type = key.substr(colon + 1);
                key = key.substr(0, colon);
                if (type != "int" && type != "bool" && type != "float")
                    return Fail(line, "key:int|bool|float=value");
            }
            if (value == "@room") {
                // The centre decides, so an object that reaches over a room's edge still has one
                // room: 2x1 at (4, 3) is tested at (5, 3.5).
                const double cx = o.x + o.w / 2, cy = o.y + o.h / 2;
                const Room* room = nullptr;
                for (const Room& r : m_Rooms) {
                    // The left and top edges belong to a room, the right and bottom ones do not,
                    // so a point on the border of two adjoining rooms is in one of them only.
                    if (cx >= r.x && cx < r.x + r.w && cy >= r.y && cy < r.y + r.h) {
                        room = &r;
                        break;
                    }
                }
                if (!room) {
                    return Fail(line, "no room holds " + o.name + " at " +
                                          std::to_string(static_cast<int>(o.x)) + ", " +
                                          std::to_string(static_cast<int>(o.y)));
                }
                value = room->owner;
            }
            // Comes after @room is replaced, so an owner used for an int property must itself be a
            // number.
            if (!ValidValue(type, value)) return Fail(line, "\"" + value + "\" is no " + type);
            if (!add(key, type, value)) return false;
        }
    }
    if (!spawn.empty()) {
        // Splits at the last slash, and the path keeps it: "Props/Beds/Bed" gives the name "Bed"
        // and the path "Props/Beds/". A text ending in a slash has no name and is refused.
        const size_t slash = spawn.rfind('/');
        if (slash == std::string::npos || slash + 1 == spawn.size()) return Fail(line, "spawn=FOLDER/NAME");
        if (!add("0-prefab", "", spawn.substr(slash + 1)) ||
            !add("0-prefab path", "", spawn.substr(0, slash + 1))) {
            return false;
        }
        // transfer is the default, but it adds its two properties only to an object with spawn=.
        // keep adds neither.
        if (collider == "transfer" &&
            (!add("0-prefab add collider", "bool", "true") || !add("transfer collider", "bool", "true"))) {
            return false;
        }
    }
    // Set after all options are read, so it replaces a type= given in the same line.
    if (collider == "none") o.type = "NoCollider";
    // One counter serves all layers, so ids do not repeat within the map. It moves on only for an
    // object that passed every check.
    o.id = m_NextObjectId++;
    // Run has made sure that the current layer is an object layer before any path leads here.
    m_Map.layers[m_Layer].objects.push_back(std::move(o));
    return true;
}

}  // namespace mapgen
