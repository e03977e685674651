// The game's physics layer names, read from the configuration into the engine's 32 layer slots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SourceError.h"

// The table is the resource "Config/PhysicsLayers" (data/Resources/Config/PhysicsLayers.xml): one
// <Layer index="n" name="..."/> per named slot. The runner loads it when the game starts, before
// any scene names a layer. Floors find their layers by name (see GameFloor), so the table holds,
// for each floor name the maps use, the name, name + "Triggers" and name + "NPCWalkable".
//
// The layers of two different floors never collide: a person on the main floor is not pushed by
// the vents' walls above him, whichever floors are switched on.
class PhysicsLayerTable {
public:
    struct Entry {
        int index = 0;
        std::string name;
    };

    // The engine's own slots (0, 1, 2, 4, 5): the table cannot rename them.
    static bool IsEngineLayer(int index);

    // Reads the table's text. Entries that are broken (index outside 0..31, an engine slot, an
    // empty name, a slot or name given twice) are skipped with an error each in problems, by line
    // (no file: the text is given); false with the reason when the text is not such a table at all.
    static bool Parse(std::string_view xml, std::vector<Entry>& entries,
                      std::vector<engine::SourceError>& problems, engine::SourceError& error);
    // The floors among the entries: one group of slots for every name N given together with
    // N + "Triggers" and N + "NPCWalkable", holding those three, in the entries' order.
    static std::vector<std::vector<int>> FloorLayers(const std::vector<Entry>& entries);
    // Loads the resource, names the slots and keeps the floors apart in the running physics
    // world's collision matrix; the problems are logged. False (names and matrix left as they
    // were) when the table is missing or unreadable.
    static bool Load();
};
