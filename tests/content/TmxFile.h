// A map file read plainly with pugixml for content checks: layers, objects, tilesets and their tile
// properties.
#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace content {

using Properties = std::map<std::string, std::string>;

// Positions and sizes in tiles (the file's pixels divided by the tile size).
struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;
    // Fractions are kept, as objects need not sit on the grid: 40 pixels at a tile width of 16
    // read as 2.5.
    double x = 0, y = 0, w = 0, h = 0;
    Properties props;
    // A missing key and a key with an empty value both give "", so callers that must tell them
    // apart look in props.
    std::string Prop(const std::string& key) const {
        auto it = props.find(key);
        return it == props.end() ? std::string() : it->second;
    }
    // Tests the cell's own corner against a half-open box. With x = 2 and w = 3 the columns 2, 3
    // and 4 are covered and 5 is not; with x = 2.5 and w = 1 only column 3 is. An object of zero
    // width or height, such as a point, covers no cell.
    bool Covers(int cx, int cy) const { return cx >= x && cx < x + w && cy >= y && cy < y + h; }
};

// Holds either kind of layer, and tile tells which. A tile layer fills width, height and gids and
// leaves objects empty; an object group fills objects and leaves the size at 0 and gids empty.
struct TmxLayer {
    std::string name;
    bool tile = false;
    int width = 0, height = 0;
    Properties props;
    // Row by row as in the file, with the flip bits still set; 0 is an empty cell. Cell (cx, cy)
    // is at cy * width + cx.
    std::vector<uint32_t> gids;
    std::vector<TmxObject> objects;
    std::string Prop(const std::string& key) const {
        auto it = props.find(key);
        return it == props.end() ? std::string() : it->second;
    }
};

struct TmxTileset {
    std::string source;
    std::string name;
    std::string image;
    // firstGid comes from the map, the other numbers from the tileset's own file, so the same
    // tileset can have another firstGid in another map.
    int firstGid = 0, tileCount = 0, columns = 0, imageWidth = 0, imageHeight = 0;
    Properties props;
    // Keyed by the tile's number within the set (gid minus firstGid), not by gid. Tiles the
    // tileset file does not list have no entry.
    std::map<int, Properties> tileProps;
    std::map<int, std::string> tileClass;
};

class TmxFile {
public:
    // The top three bits of a gid say how the tile is flipped and must be masked off before the
    // rest is used as a number: 0x80000005 is tile 5, flipped.
    static constexpr uint32_t kFlipBits = 0xE0000000u;

    // The map and its external tilesets (next to it); false with error on a fault.
    bool Load(const std::string& path, std::string& error) {
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_file(path.c_str());
        // The result is false both for a file that cannot be opened and for malformed XML;
        // description() tells which.
        if (!r) return Fail(error, path + ": " + r.description());
        // With no <map> root this is a null node, whose attributes read as 0, so the size check
        // below refuses the file.
        pugi::xml_node map = doc.child("map");
        orientation = map.attribute("orientation").as_string();
        width = map.attribute("width").as_int();
        height = map.attribute("height").as_int();
        tileWidth = map.attribute("tilewidth").as_int();
        tileHeight = map.attribute("tileheight").as_int();
        // The tile sizes divide every object position further down, so a zero has to stop the load
        // here.
        if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0)
            return Fail(error, path + ": bad size");
        ReadProperties(map.child("properties"), props);
        // Keeps the slash: "maps/a.tmx" gives "maps/". For a bare "a.tmx" find_last_of returns
        // npos, npos + 1 wraps to 0, and the folder is empty, so tilesets are looked up in the
        // working directory.
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        // One pass in document order, which layers and tilesets keep. Nothing is cleared first and
        // a failed load leaves what was read so far, so each map needs a fresh TmxFile.
        for (pugi::xml_node child : map.children()) {
            const std::string kind = child.name();
            if (kind == "tileset") {
                TmxTileset set;
                set.firstGid = child.attribute("firstgid").as_int();
                set.source = child.attribute("source").as_string();
                pugi::xml_document tsx;
                if (!tsx.load_file((folder + set.source).c_str()))
                    return Fail(error, "cannot read " + set.source);
                pugi::xml_node t = tsx.child("tileset");
                set.name = t.attribute("name").as_string();
                set.tileCount = t.attribute("tilecount").as_int();
                set.columns = t.attribute("columns").as_int();
                set.image = t.child("image").attribute("source").as_string();
                set.imageWidth = t.child("image").attribute("width").as_int();
                set.imageHeight = t.child("image").attribute("height").as_int();
                ReadProperties(t.child("properties"), set.props);
                for (pugi::xml_node tile : t.children("tile")) {
                    const int id = tile.attribute("id").as_int();
                    set.tileClass[id] = tile.attribute("type").as_string();
                    // The index creates the entry even for a tile without properties, so each
                    // listed tile is found in both maps, if only with empty values.
                    ReadProperties(tile.child("properties"), set.tileProps[id]);
                }
                tilesets.push_back(set);
            } else if (kind == "layer") {
                TmxLayer layer;
                layer.tile = true;
                layer.name = child.attribute("name").as_string();
                layer.width = child.attribute("width").as_int();
                layer.height = child.attribute("height").as_int();
                ReadProperties(child.child("properties"), layer.props);
                pugi::xml_node data = child.child("data");
                // A missing encoding reads as "" and is refused as well, so tiles written as XML
                // elements fail here just as base64 does.
                if (std::string(data.attribute("encoding").as_string()) != "csv")
                    return Fail(error, layer.name + ": not CSV");
                const std::string csv = data.text().as_string();
                size_t i = 0;
                // Each round skips separators, reads one number, then steps over its digits.
                // "1,\n2" gives 1, skips the comma and line break together, then gives 2.
                while (i < csv.size()) {
                    while (i < csv.size() && (csv[i] == ',' || csv[i] == '\n' || csv[i] == '\r')) ++i;
                    // The line break after the last number leaves nothing to read; without this
                    // test stoul would get an empty string and throw.
                    if (i >= csv.size()) break;
                    // stoul stops by itself at the comma. The value must stay unsigned, since a
                    // flipped gid such as 2147483653 does not fit a signed 32-bit int.
                    layer.gids.push_back(static_cast<uint32_t>(std::stoul(csv.substr(i))));
                    while (i < csv.size() && csv[i] >= '0' && csv[i] <= '9') ++i;
                }
                layers.push_back(layer);
            } else if (kind == "objectgroup") {
                TmxLayer layer;
                layer.name = child.attribute("name").as_string();
                ReadProperties(child.child("properties"), layer.props);
                for (pugi::xml_node o : child.children("object")) {
                    TmxObject obj;
                    obj.id = o.attribute("id").as_int();
                    obj.name = o.attribute("name").as_string();
                    obj.type = o.attribute("type").as_string();
                    obj.x = o.attribute("x").as_double() / tileWidth;
                    obj.y = o.attribute("y").as_double() / tileHeight;
                    obj.w = o.attribute("width").as_double() / tileWidth;
                    obj.h = o.attribute("height").as_double() / tileHeight;
                    ReadProperties(o.child("properties"), obj.props);
                    layer.objects.push_back(obj);
                }
                layers.push_back(layer);
            } else if (kind != "properties") {
                // The map's own properties were read before the loop. Other kinds, such as image
                // layers or groups, fail the load instead of being dropped, so a check cannot pass
                // on a map it has only partly read.
                return Fail(error, "unexpected element <" + kind + ">");
            }
        }
        return true;
    }

    // Searches tile layers and object groups alike; the first in file order wins when names
    // repeat. The pointer goes into layers and is good only while that vector is unchanged.
    const TmxLayer* Layer(const std::string& name) const {
        for (const TmxLayer& l : layers) {
            if (l.name == name) return &l;
        }
        return nullptr;
    }
    std::string Prop(const std::string& key) const {
        auto it = props.find(key);
        return it == props.end() ? std::string() : it->second;
    }
    // The tileset holding a gid (flip bits cleared), or null.
    const TmxTileset* TilesetOf(uint32_t gid) const {
        gid &= ~kFlipBits;
        const TmxTileset* found = nullptr;
        // The last match wins, which relies on the map listing its tilesets by rising firstGid.
        // With sets starting at 1 and 101, gid 150 matches both and ends on the second.
        for (const TmxTileset& t : tilesets) {
            if (static_cast<int>(gid) >= t.firstGid) found = &t;
        }
        // Gid 0 lies below a first set that starts at 1, so found is still null. The upper bound
        // catches numbers past the set's end: from 101 with 50 tiles, 150 is the last one held.
        if (!found || static_cast<int>(gid) >= found->firstGid + found->tileCount) return nullptr;
        return found;
    }
    // The tile's own property, else "".
    std::string TileProp(uint32_t gid, const std::string& key) const {
        const TmxTileset* t = TilesetOf(gid);
        if (!t) return "";
        // The flips go before the subtraction: 0x80000069 is tile 105, which in a set starting at
        // 101 is its tile 4. TilesetOf has already made sure the result is not negative.
        auto tile = t->tileProps.find(static_cast<int>((gid & ~kFlipBits) - t->firstGid));
        if (tile == t->tileProps.end()) return "";
        auto it = tile->second.find(key);
        return it == tile->second.end() ? std::string() : it->second;
    }
    // Gives "" for an empty cell, for a tile the tileset does not list and for a listed tile
    // without a class.
    std::string TileClass(uint32_t gid) const {
        const TmxTileset* t = TilesetOf(gid);
        if (!t) return "";
        auto it = t->tileClass.find(static_cast<int>((gid & ~kFlipBits) - t->firstGid));
        return it == t->tileClass.end() ? std::string() : it->second;
    }
    // The tileset's "Type" ("Ground", "Wall", ...), "" for none.
    std::string TileType(uint32_t gid) const {
        const TmxTileset* t = TilesetOf(gid);
        if (!t) return "";
        auto it = t->props.find("Type");
        return it == t->props.end() ? std::string() : it->second;
    }

    std::string orientation;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    Properties props;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;

private:
    // An element without <properties> passes a null node here; the loop then runs no times and out
    // stays as it was. When a name repeats, the last value wins.
    static void ReadProperties(pugi::xml_node node, Properties& out) {
        for (pugi::xml_node p : node.children("property"))
            out[p.attribute("name").as_string()] = p.attribute("value").as_string();
    }
    // Returns false so that Load can set the message and leave in one statement.
    static bool Fail(std::string& error, const std::string& message) {
        error = message;
        return false;
    }
};

}  // namespace content
