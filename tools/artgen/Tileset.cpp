// Tileset pictures and tileset files.
#include "Tileset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

// The map is built on the first call, so registrations made by static initialisers in other source
// files find it ready whichever file starts first.
std::map<std::string, TilesetDef>& Tilesets() {
    static std::map<std::string, TilesetDef> sets;
    return sets;
}

// Assigns the fields one by one and leaves tiles alone, because tiles registered from another file
// may already have created this entry. The result is constant: it exists to initialise the static
// bool in the macro.
bool RegisterTileset(const std::string& name, const std::string& folder, int rows,
                     std::vector<TileProperty> properties) {
    TilesetDef& set = Tilesets()[name];
    set.folder = folder;
    set.rows = rows;
    set.properties = std::move(properties);
    return true;
}

// The position in the vector becomes the tile's id. Order is fixed only within one source file, so
// a set's tiles belong together in one. A name with no tileset registered gets an entry with 0
// rows, which WriteTileset refuses.
bool RegisterTile(const std::string& tileset, TileDef tile) {
    Tilesets()[tileset].tiles.push_back(std::move(tile));
    return true;
}

// Takes the definitions as they are at the time of the call, so it has to run after the source
// sets are registered; tiles added to them later do not reach the copies.
void CopyTilesets(const std::string& fromFolder, const std::string& fromPrefix, const std::string& toFolder,
                  const std::string& toPrefix) {
    // Copies are gathered first because inserting during the loop could feed it its own results:
    // within one folder, "A" to "AZ" would turn AX into AZX, then AZZX, without end.
    std::vector<std::pair<std::string, TilesetDef>> copies;
    for (const auto& [name, set] : Tilesets()) {
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test; an empty prefix matches every name.
        if (set.folder != fromFolder || name.rfind(fromPrefix, 0) != 0) continue;
        TilesetDef copy = set;
        copy.folder = toFolder;
        copies.emplace_back(toPrefix + name.substr(fromPrefix.size()), std::move(copy));
    }
    for (auto& [name, set] : copies) Tilesets()[name] = std::move(set);
}

namespace {

// Works on one source character at a time, so the ampersands it adds are not escaped again.
// Apostrophes can stay, as the attributes are in double quotes.
std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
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

// The editor keeps properties sorted by name.
void WriteProperties(std::ostringstream& out, std::vector<TileProperty> props, const std::string& indent) {
    if (props.empty()) return;
    // Sorts the by-value copy, leaving the definition's order as registered. Properties with equal
    // names keep their relative order, so the text stays the same from run to run.
    std::stable_sort(props.begin(), props.end(),
                     [](const TileProperty& a, const TileProperty& b) { return a.name < b.name; });
    out << indent << "<properties>\n";
    for (const TileProperty& p : props) {
        out << indent << " <property name=\"" << Escape(p.name) << "\"";
        if (!p.type.empty()) out << " type=\"" << p.type << "\"";
        out << " value=\"" << Escape(p.value) << "\"/>\n";
    }
    out << indent << "</properties>\n";
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream, flushing its buffer, before the rename below moves
        // the file into place.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string TilesetFileText(const std::string& name, const TilesetDef& set) {
    const int count = kTilesetColumns * set.rows;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"" << Escape(name) << "\" tilewidth=\""
        << kTileSize << "\" tileheight=\"" << kTileSize << "\" tilecount=\"" << count << "\" columns=\""
        << kTilesetColumns << "\">\n";
    WriteProperties(out, set.properties, " ");
    out << " <image source=\"" << Escape(name) << ".png\" width=\"" << kTilesetColumns * kTileSize
        << "\" height=\"" << set.rows * kTileSize << "\"/>\n";
    // Only registered tiles get an element; the unused places up to tilecount have none.
    for (size_t i = 0; i < set.tiles.size(); ++i) {
        const TileDef& t = set.tiles[i];
        out << " <tile id=\"" << i << "\" type=\"" << Escape(t.name) << "\"";
        if (t.properties.empty()) {
            out << "/>\n";
            continue;
        }
        out << ">\n";
        WriteProperties(out, t.properties, "  ");
        out << " </tile>\n";
    }
    out << "</tileset>\n";
    return out.str();
}

bool WriteTileset(const std::string& outDir, const std::string& name, const TilesetDef& set) {
    const int capacity = kTilesetColumns * set.rows;
    // Checked before anything is drawn or written: 8 rows hold 64 tiles, so a 65th is refused.
    if (set.rows <= 0 || static_cast<int>(set.tiles.size()) > capacity) {
        std::fprintf(stderr, "artgen: tileset %s holds %zu tiles in %d rows\n", name.c_str(),
                     set.tiles.size(), set.rows);
        return false;
    }
    Canvas sheet(kTilesetColumns * kTileSize, set.rows * kTileSize);
    for (size_t i = 0; i < set.tiles.size(); ++i) {
        Canvas c(kTileSize, kTileSize);
        set.tiles[i].draw(c);
        // Tile 10 goes to column 2, row 1, so its top-left pixel is (32, 16).
        sheet.Blit(c, static_cast<int>(i % kTilesetColumns) * kTileSize,
                   static_cast<int>(i / kTilesetColumns) * kTileSize);
    }

    std::filesystem::path dir = std::filesystem::path(outDir) / set.folder;
    std::error_code ec;
    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(dir, ec);
    const std::string png = (dir / (name + ".png")).string();
    // The surface borrows the sheet's pixels instead of copying them, so the sheet must outlive
    // it. The pitch is in bytes: 128 pixels of 4 bytes make 512.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(sheet.Pixels().data()), sheet.Width(),
                                           sheet.Height(), 32, sheet.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return false;
    const std::string tmp = png + ".tmp";
    const bool ok = IMG_SavePNG(surf, tmp.c_str()) == 0 && std::rename(tmp.c_str(), png.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", png.c_str());
        return false;
    }
    const std::string tsx = (dir / (name + ".tsx")).string();
    if (!WriteBytes(tsx, TilesetFileText(name, set))) {
        std::fprintf(stderr, "artgen: cannot write %s\n", tsx.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
