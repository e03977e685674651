// The editor's map layout.
#include "TmxWriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace mapgen {
namespace {

// Turns a finished map model into one XML string, built up in a single pass through a string
// stream. Write emits the map tag, then map properties, tilesets and layers in the order the model
// holds them. The id counters in the map tag come from scanning the whole model first.
// WriteProperties serves map, layers and objects alike: it sorts its own copy of the list, so the
// model stays as it was, and prints nothing for an empty one.
void WriteProperties(std::ostringstream& out, std::vector<Property> props, const std::string& indent) {
    if (props.empty()) return;
    std::stable_sort(props.begin(), props.end(),
                     [](const Property& a, const Property& b) { return a.name < b.name; });
    out << indent << "<properties>\n";
    for (const Property& p : props) {
        out << indent << " <property name=\"" << TmxWriter::Escape(p.name) << "\"";
        if (!p.type.empty()) out << " type=\"" << p.type << "\"";
        out << " value=\"" << TmxWriter::Escape(p.value) << "\"/>\n";
    }
    out << indent << "</properties>\n";
}

// One past the highest layer id in use, whatever order the layers come in; a map without layers
// gives 1.
int NextLayerId(const MapOut& map) {
    int last = 0;
    for (const LayerOut& l : map.layers) last = std::max(last, l.id);
    return last + 1;
}

// Object ids are counted across all layers together, so ids 3 and 7 in two different layers give
// 8.
int NextObjectId(const MapOut& map) {
    int last = 0;
    for (const LayerOut& l : map.layers) {
        for (const ObjectOut& o : l.objects) last = std::max(last, o.id);
    }
    return last + 1;
}

}  // namespace

// Works one character at a time on the raw text, so the ampersands it adds are not escaped again.
// Call it once per value: a second pass would turn &lt; into &amp;lt;.
std::string TmxWriter::Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Six significant digits with trailing zeros dropped: 80.0 prints as 80 and 10.5 as 10.5.
std::string TmxWriter::Number(double pixels) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", pixels);
    return buf;
}

std::string TmxWriter::Write(const MapOut& map) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" "
           "width=\""
        << map.width << "\" height=\"" << map.height << "\" tilewidth=\"" << map.tileWidth
        << "\" tileheight=\"" << map.tileHeight << "\" infinite=\"0\" nextlayerid=\"" << NextLayerId(map)
        << "\" nextobjectid=\"" << NextObjectId(map) << "\">\n";
    WriteProperties(out, map.properties, " ");
    for (const TilesetRef& t : map.tilesets) {
        out << " <tileset firstgid=\"" << t.firstGid << "\" source=\"" << Escape(t.source) << "\"/>\n";
    }
    for (const LayerOut& l : map.layers) {
        if (l.isTile) {
            out << " <layer id=\"" << l.id << "\" name=\"" << Escape(l.name) << "\" width=\"" << map.width
                << "\" height=\"" << map.height << "\"" << (l.visible ? "" : " visible=\"0\"") << ">\n";
            WriteProperties(out, l.properties, "  ");
            out << "  <data encoding=\"csv\">\n";
            for (int y = 0; y < map.height; ++y) {
                for (int x = 0; x < map.width; ++x) {
                    // Cells are stored row by row, so gids must hold at least width * height
                    // entries; in a map 10 wide, x 3 of row 2 is entry 23.
                    out << l.gids[static_cast<size_t>(y) * map.width + x];
                    // A comma follows each cell but the very last, row ends included: a 2 by 2
                    // layer reads "1,2," and then "3,4".
                    if (x + 1 < map.width || y + 1 < map.height) out << ",";
                }
                out << "\n";
            }
            out << "</data>\n";
            out << " </layer>\n";
            continue;
        }
        out << " <objectgroup";
        if (!l.color.empty()) out << " color=\"" << l.color << "\"";
        out << " id=\"" << l.id << "\" name=\"" << Escape(l.name) << "\""
            << (l.visible ? "" : " visible=\"0\"");
        // A layer with nothing inside is closed in its own tag, so no empty body or end tag
        // follows.
        if (l.properties.empty() && l.objects.empty()) {
            out << "/>\n";
            continue;
        }
        out << ">\n";
        WriteProperties(out, l.properties, "  ");
        for (const ObjectOut& o : l.objects) {
            out << "  <object id=\"" << o.id << "\"";
            if (!o.name.empty()) out << " name=\"" << Escape(o.name) << "\"";
            if (!o.type.empty()) out << " type=\"" << Escape(o.type) << "\"";
            // The model keeps object positions and sizes in tiles, the file wants pixels: x 2.5
            // with 32-pixel tiles is written as 80.
            out << " x=\"" << Number(o.x * map.tileWidth) << "\" y=\"" << Number(o.y * map.tileHeight)
                << "\" width=\"" << Number(o.w * map.tileWidth) << "\" height=\""
                << Number(o.h * map.tileHeight) << "\"";
            if (o.properties.empty()) {
                out << "/>\n";
                continue;
            }
            out << ">\n";
            WriteProperties(out, o.properties, "   ");
            out << "  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

}  // namespace mapgen
