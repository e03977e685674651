// artgen: draws the project's art into atlases and map tilesets, and the files naming its sprites,
// at build time. Usage: artgen OUTPUT_DIR
#include <cstdio>
#include <string>

#include "Atlas.h"
#include "Outputs.h"
#include "Tileset.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
        return 2;
    }
    std::string out = argv[1];
    int failures = 0;
    // The tutorial prison is drawn with Vulmo's tiles.
    artgen::CopyTilesets("Maps/Vulmo", "Vulmo", "Maps/Tutorial", "Tutorial");
    for (auto& [name, sprites] : artgen::Atlases()) {
        if (!artgen::WriteAtlas(out, name, sprites)) ++failures;
    }
    for (auto& [name, set] : artgen::Tilesets()) {
        if (!artgen::WriteTileset(out, name, set)) ++failures;
    }
    for (const artgen::OutputDef& o : artgen::Outputs()) {
        if (!o.write(out)) ++failures;
    }
    return failures ? 1 : 0;
}
