// "map check": reads a map file with the game's reader and prints what it holds, or why it cannot.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "world/Pellan/FolderMapAssets.h"
#include "world/Pellan/Map.h"

namespace {

// Loads a map file without building its objects and prints a text summary of its tile sets, layers
// and object count. RunMap reads the file, gathers the reader's warnings through a temporary log
// sink, and sends them to stderr ahead of any error. The summary is written to stdout only after a
// successful load. The exit code is 2 for wrong arguments, 1 when the file can't be read or
// loaded, and 0 otherwise.
const char* const kUsage = "usage: cellbreak-tool map check FILE.tmx\n";

// Quotation marks inside the name are not escaped.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

int RunMap(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "check") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& path = args[1];
    std::string text, error;
    if (!engine::Files::ReadText(path, text, &error)) {
        std::fprintf(stderr, "cellbreak-tool map: %s\n", error.c_str());
        return 1;
    }
    // The reader logs what it skips; show warnings, and report a failure once, below.
    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> warnings;
    // The sink holds a reference to the local warnings vector, so it must be removed before this
    // function returns. Errors are not collected, since the failure is printed from the map
    // itself.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
    });
    // Declared before the map, and so destroyed after it, because the settings pass on only a
    // pointer to it.
    Pellan::FolderMapAssets assets(engine::Files::FolderOf(path));
    Pellan::MapLoadSettings settings;
    settings.mapName = Pellan::TileSet::FileStem(path);
    settings.sourceName = path;
    // This command starts no Application and needs only the data that was read, not scene objects.
    settings.buildObjects = false;
    settings.assets = &assets;
    Pellan::Map map;
    const bool ok = map.Load(std::move(text), settings);
    engine::Log::RemoveSink(sink);
    // Printed before the result is checked, so a failed load still shows what the reader
    // complained about on the way.
    for (const std::string& w : warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    if (!ok) {
        std::fprintf(stderr, "%s\n", map.GetError().ToString().c_str());
        return 1;
    }

    std::string out;
    // A tile set or layer may have no property collection at all, which counts as 0.
    auto count = [](const Pellan::PropertyCollection* p) { return std::to_string(p ? p->Count() : 0); };
    for (const auto& set : map.TileSets) {
        out += "tileset " + Quoted(set->Name) + ": " + (set->IsImageCollection() ? "collection" : "image") +
               ", " + std::to_string(set->TileWidth) + "x" + std::to_string(set->TileHeight) + ", " +
               std::to_string(set->TileRecords.size()) + " tiles, properties " +
               count(set->Properties.get()) + "\n";
    }
    for (const auto& layer : map.Layers) {
        std::string size;
        // The kind decides what the size means: tiles for a tile layer, a number of objects for an
        // object layer, and the picture's own measure for an image layer. It also makes the casts
        // below valid.
        switch (layer->Kind()) {
            case Pellan::LayerKind::Tile:
                size = std::to_string(layer->Width) + "x" + std::to_string(layer->Height);
                break;
            case Pellan::LayerKind::Object:
                size = std::to_string(static_cast<const Pellan::MapObjectLayer&>(*layer).Objects.size()) +
                       " objects";
                break;
            case Pellan::LayerKind::Image: {
                const auto& image = static_cast<const Pellan::ImageLayer&>(*layer);
                size = std::to_string(image.ImageWidth) + "x" + std::to_string(image.ImageHeight);
                break;
            }
        }
        out += "layer " + Quoted(layer->Name) + ": " + Pellan::ToString(layer->Kind()) + ", " + size +
               ", properties " + count(layer->Properties.get()) + "\n";
    }
    out += "objects " + std::to_string(map.ObjectCount()) + "\n";
    // Written by length rather than as a format string, so a percent sign in a name is printed as
    // it is.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

TOOL_COMMAND(map, "map",
             "  map check FILE.tmx   reads a map as the game does: its tilesets, layers and objects\n",
             RunMap)
