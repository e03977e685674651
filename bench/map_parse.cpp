// Reading a prison-sized map: 94 x 94 tiles, 8 tile layers, 2,000 objects; the model alone and with its
// objects built.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchMapAssets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/TileDataDecoder.h"

namespace {

// Generates one Tiled map as text in memory and times Pellan::Map::Load on it. MapText builds the
// text through MakeMap on its first call and hands the same string to both benchmarks. BM_ReadMap
// switches object building off; BM_BuildMap has an Application running first, counts the objects
// after each load and destroys them before the next. The side given here sizes the gid arrays,
// while the XML strings and the object rows spell out 94 themselves, so another size has to be
// entered in each place.
constexpr int kSide = 94;

// Each three bytes form a 24-bit number that is cut into four 6-bit digits; a short last group is
// padded with '='. The single byte 0x4D gives v = 0x4D0000, digits 19 and 16, and so "TQ==". Empty
// input gives an empty string.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) v |= uint32_t{bytes[i + 1]} << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

// Four layers in CSV, four in base64 with zlib, as the editor writes them; ground everywhere,
// walls and shadows on a third of the cells, the rest sparse.
std::string MakeMap() {
    // The ids in the header follow from what is built below: eight tile layers take 1 to 8 and two
    // object groups 9 and 10, so the next layer id is 11; 2,000 objects make the next object id
    // 2001.
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" tiledversion=\"1.10.2\" "
        "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"94\" height=\"94\" tilewidth=\"16\" "
        "tileheight=\"16\" infinite=\"0\" nextlayerid=\"11\" nextobjectid=\"2001\">\n <properties>\n  "
        "<property "
        "name=\"TotalFloors\" type=\"int\" value=\"4\"/>\n </properties>\n";
    const char* sets[] = {"ground", "walls", "shadows", "vents"};
    for (int s = 0; s < 4; ++s) {
        // With 64 tiles a set, the first gids are 1, 65, 129 and 193, so the ranges meet without
        // overlapping.
        t += " <tileset firstgid=\"" + std::to_string(1 + s * 64) + "\" name=\"" + sets[s] +
             "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"64\" columns=\"8\">\n  <properties>\n   "
             "<property "
             "name=\"Type\" value=\"" +
             (s == 0   ? "Ground"
              : s == 1 ? "Wall"
                       : "Shadow") +
             "\"/>\n  </properties>\n  <image source=\"" + sets[s] +
             ".png\" width=\"128\" height=\"128\"/>\n";
        for (int id = 0; id < 64; id += 8) {
            t += "  <tile id=\"" + std::to_string(id) +
                 "\">\n   <properties>\n    <property name=\"Walkable\" type=\"bool\" value=\"true\"/>\n   "
                 "</properties>\n  </tile>\n";
        }
        t += " </tileset>\n";
    }
    const char* layers[] = {"Underground", "Prison",      "PrisonShadows", "PrisonLights",
                            "Vent",        "VentShadows", "Roof",          "RoofShadows"};
    for (int l = 0; l < 8; ++l) {
        std::vector<uint32_t> gids(kSide * kSide);
        for (int i = 0; i < kSide * kSide; ++i) {
            // Layers 0 and 1 are full, 2 and 3 fill the cells whose index divides by 3 or 7, and 4
            // to 7 those that divide by 7. That is 2 x 8,836 + 2 x 3,788 + 4 x 1,263 = 30,300
            // filled cells; gid 0 marks an empty one.
            const bool filled = l < 2 || (i % 3 == 0 && l < 4) || (i % 7 == 0);
            // Layer l draws from tileset l % 4. Cell 3 of layer 1 gets 1 + 64 + (21 + 1) % 64 =
            // 87, which is local tile 22 of "walls".
            gids[i] = filled ? static_cast<uint32_t>(1 + (l % 4) * 64 + (i * 7 + l) % 64) : 0;
            // The top bit is Tiled's horizontal flip flag, not part of the tile number. Cell 11 of
            // layer 0 has gid 14 and is written as 2147483662, which only fits an unsigned 32-bit
            // value.
            if (filled && i % 11 == 0) gids[i] |= 0x80000000u;
        }
        // Two successive layers share a floor: l / 2 runs from 0 to 3, in step with the
        // TotalFloors value of 4.
        t += " <layer id=\"" + std::to_string(l + 1) + "\" name=\"" + layers[l] +
             "\" width=\"94\" height=\"94\">\n  <properties>\n   <property name=\"FloorID\" type=\"int\" "
             "value=\"" +
             std::to_string(l / 2) +
             "\"/>\n   <property name=\"FloorType\" value=\"tile\"/>\n  </properties>\n";
        if (l % 2 == 0) {
            t += "  <data encoding=\"csv\">\n";
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    t += std::to_string(gids[y * kSide + x]);
                    // A comma follows each cell but the very last, also at the end of a row, so
                    // the list has exactly 8,836 entries.
                    if (y * kSide + x + 1 < kSide * kSide) t += ',';
                }
                t += '\n';
            }
            t += "</data>\n";
        } else {
            std::vector<uint8_t> raw(gids.size() * 4);
            for (size_t i = 0; i < gids.size(); ++i) {
                // The format wants little-endian gids; shifting gives that byte order whatever the
                // host's own is.
                for (int b = 0; b < 4; ++b) raw[i * 4 + b] = static_cast<uint8_t>(gids[i] >> (8 * b));
            }
            // size goes in as the room available and comes back as the bytes written. Without the
            // resize below, the unused tail of the buffer would be encoded as well.
            uLongf size = compressBound(static_cast<uLong>(raw.size()));
            std::vector<uint8_t> packed(size);
            compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
            packed.resize(size);
            t += "  <data encoding=\"base64\" compression=\"zlib\">\n   " + Base64(packed) + "\n  </data>\n";
        }
        t += " </layer>\n";
    }
    // 2,000 objects in two layers: waypoints with properties, and furniture tile objects.
    int id = 1;
    for (int g = 0; g < 2; ++g) {
        t += std::string(" <objectgroup id=\"") + std::to_string(9 + g) + "\" name=\"" +
             (g == 0 ? "PrisonGuardWaypointLayer" : "PrisonObjects") + "\">\n";
        // id runs on across both groups, since object ids are unique in a map: waypoints get 1 to
        // 1000, furniture 1001 to 2000.
        for (int i = 0; i < 1000; ++i, ++id) {
            // Objects fill rows of 94, one tile apart: i = 95 gives x = 1520 % 1504 = 16 and y =
            // 32. The extra 16 suits tile objects, whose y is their bottom edge.
            const std::string x = std::to_string((i * 16) % (kSide * 16)),
                              y = std::to_string((i / 94) * 16 + 16);
            if (g == 0) {
                t +=
                    "  <object id=\"" + std::to_string(id) + "\" name=\"wp\" x=\"" + x + "\" y=\"" + y +
                    "\" width=\"16\" height=\"16\">\n   <properties>\n    <property name=\"AssignedTo\" "
                    "value=\"Guard\"/>\n    <property name=\"BelongsTo\" value=\"RollCall\"/>\n    <property "
                    "name=\"Priority\" type=\"bool\" value=\"true\"/>\n   </properties>\n  </object>\n";
            } else {
                t += "  <object id=\"" + std::to_string(id) + "\" name=\"Desk\" gid=\"" +
                     std::to_string(1 + i % 64) + "\" x=\"" + x + "\" y=\"" + y +
                     "\" width=\"16\" height=\"16\"/>\n";
            }
        }
        t += " </objectgroup>\n";
    }
    return t + "</map>\n";
}

const std::string& MapText() {
    static const std::string text = MakeMap();
    return text;
}

void BM_ReadMap(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    BenchAssets assets;
    for (auto _ : state) {
        // A new Map for each iteration, so nothing is left from the last read; its destruction is
        // timed too.
        Pellan::Map map;
        Pellan::MapLoadSettings s;
        s.buildObjects = false;
        s.assets = &assets;
        if (!map.Load(MapText(), s)) state.SkipWithError("the map did not read");
        benchmark::DoNotOptimize(map.Tiles.size());
    }
    state.counters["bytes"] = static_cast<double>(MapText().size());
}
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond);

// The game's load: the model, the materials of nine sorting layers, and the root, layer and about
// 31,000 tile objects with sprite renderers and materials, under an inactive root (so no Awake runs
// yet).
void BM_BuildMap(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(o);
    BenchAssets assets;
    size_t objects = 0;
    for (auto _ : state) {
        auto map = std::make_unique<Pellan::Map>();
        Pellan::MapLoadSettings s;
        s.assets = &assets;
        s.makeUnique = true;
        // The eight tile layer names of the map plus "Default", here with shadows and lights ahead
        // of the layer they belong to.
        for (const char* layer : {"Underground", "PrisonShadows", "PrisonLights", "Prison", "VentShadows",
                                  "Vent", "RoofShadows", "Roof", "Default"}) {
            SortingLayerInfo info;
            info.SortingLayerName = layer;
            info.DefaultMaterial = "Tiles";
            info.DefaultMaterialTileShader = "Sprite Lit";
            info.ShadowsMaterial = "Shadows";
            info.LightsMaterial = "Lights";
            s.sortingLayers.push_back(info);
        }
        s.loadMaterial = [](const std::string& name) {
            return engine::Material::Create(engine::Shader::Find(name == "Shadows" ? "Multiply" : "Sprite"),
                                            name);
        };
        if (!map->Load(MapText(), s)) state.SkipWithError("the map did not read");
        // Clearing up is not timed. The count must come before the destruction, and the root must
        // be destroyed while the map that holds its handle still exists; otherwise the objects of
        // each load would pile up in the next.
        state.PauseTiming();
        objects = app.GetObjectCount();
        engine::DestroyImmediate(map->MapObject.Get());
        map.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
