// mapgen: builds a map file from its compact source (see MapBuilder.h).
// Usage: mapgen SOURCE OUT.tmx [--tilesets DIR]   (tilesets are read from DIR, else OUT's folder)
//        mapgen --prison PEOPLE OUT.tmx [--tilesets DIR]
//                 a generated prison of that many AI characters (see PrisonPlan.h); its source is
//                 written to OUT's folder, <stem>-src/, and built from there
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MapBuilder.h"
#include "PrisonPlan.h"
#include "TmxWriter.h"

int main(int argc, char** argv) {
    std::string source, out, tilesets;
    int people = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tilesets" && i + 1 < argc) {
            tilesets = argv[++i];
        } else if (a == "--prison" && i + 1 < argc && source.empty()) {
            people = std::atoi(argv[++i]);
            source = "-";
        } else if (source.empty()) {
            source = a;
        } else if (out.empty()) {
            out = a;
        } else {
            source.clear();
            break;
        }
    }
    if (source.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: mapgen SOURCE OUT.tmx [--tilesets DIR]\n"
                     "       mapgen --prison PEOPLE OUT.tmx [--tilesets DIR]\n");
        return 2;
    }
    if (tilesets.empty()) tilesets = std::filesystem::path(out).parent_path().string();
    if (people) {
        const std::filesystem::path o(out);
        mapgen::PrisonPlan plan{people, o.stem().string()};
        const std::string dir = (o.parent_path() / (plan.name + "-src")).string();
        std::string error;
        if (!plan.Write(dir, error)) {
            std::fprintf(stderr, "mapgen: %s\n", error.c_str());
            return 1;
        }
        source = dir + "/" + plan.name + ".mapgen";
    }
    mapgen::MapBuilder builder(tilesets);
    if (!builder.Build(source)) {
        std::fprintf(stderr, "mapgen: %s\n", builder.GetError().c_str());
        return 1;
    }
    const std::string text = mapgen::TmxWriter::Write(builder.GetMap());
    const std::string tmp = out + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file) {
            std::fprintf(stderr, "mapgen: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "mapgen: cannot write %s\n", out.c_str());
        return 1;
    }
    size_t objects = 0;
    for (const auto& l : builder.GetMap().layers) objects += l.objects.size();
    std::printf("mapgen: wrote %s (%zu layers, %zu objects)\n", out.c_str(), builder.GetMap().layers.size(),
                objects);
    return 0;
}
