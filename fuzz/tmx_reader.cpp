// Map reader on random text: never crashes, and a read either finishes or reports a located error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "world/Pellan/Map.h"

namespace {

// Every side file is one small tileset, or the input itself when asked for "self.tsx".
class FuzzAssets final : public Pellan::MapAssets {
public:
    // Keeps a reference and not a copy, so the input string has to outlive this object.
    explicit FuzzAssets(const std::string& input) : m_Input(input) {}
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        if (path == "missing.tsx") {
            error = "missing";
            return false;
        }
        // A map that names self.tsx gets the random input as its tileset, so the tileset reader
        // sees random text too. Other names get a consistent set: a 32 by 32 image cut into 16 by
        // 16 tiles gives 2 columns and 4 tiles.
        text = path == "self.tsx"
                   ? m_Input
                   : "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
                     "columns=\"2\"><image source=\"t.png\" width=\"32\" height=\"32\"/></tileset>";
        return true;
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&, std::string& error) override {
        // Each texture request takes the failure path, so a map that finishes does so without
        // pictures.
        error = "no pictures while fuzzing";
        return nullptr;
    }
    std::string Describe(const std::string& path) const override { return path; }

private:
    const std::string& m_Input;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzAssets assets(text);
    Pellan::MapLoadSettings settings;
    settings.sourceName = "fuzz.tmx";
    settings.buildObjects = false;
    // The settings hold only a pointer; assets and text are declared before the map and so outlive
    // it.
    settings.assets = &assets;
    Pellan::Map map;
    const bool ok = map.Load(text, settings);
    // Just two outcomes pass: finished, not failed and true, or not finished, failed and false.
    if (ok != map.FinishedLoading() || ok == map.HasFailed()) {
        std::fprintf(stderr, "tmx_reader fuzz: finished %d, failed %d, result %d\n", map.FinishedLoading(),
                     map.HasFailed(), ok);
        std::abort();
    }
    if (!ok && map.GetError().Message.empty()) {
        std::fprintf(stderr, "tmx_reader fuzz: a failure without a reason\n");
        std::abort();
    }
    if (ok) {
        // Everything read must be consistent: grids of the layer's size, lookups by name.
        for (const auto& layer : map.Layers) {
            // The lookup must give this very layer, so a finished map cannot hold two layers of
            // one name.
            if (map.GetLayer(layer->Name) != layer.get()) std::abort();
            if (layer->Kind() != Pellan::LayerKind::Tile) continue;
            const auto& tiles = static_cast<const Pellan::TileLayer&>(*layer);
            // Both sides are widened before multiplying, so a large grid cannot overflow int.
            if (tiles.Data.size() != static_cast<size_t>(tiles.Width) * static_cast<size_t>(tiles.Height))
                std::abort();
            for (int y = 0; y < tiles.Height; ++y) {
                for (int x = 0; x < tiles.Width; ++x) {
                    // An empty cell gives null and passes; a tile that is present must have its
                    // GID among the map's tiles.
                    if (const Pellan::Tile* t = tiles.Tiles.Get(x, y); t && !map.Tiles.count(t->GID))
                        std::abort();
                }
            }
        }
        (void)map.ToString();
        (void)map.ObjectCount();
    }
    return 0;
}
