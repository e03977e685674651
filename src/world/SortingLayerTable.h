// The game's sorting layers (drawing bands, later ones on top), read from the configuration.
#pragma once

// The table is the resource "Config/SortingLayers" (data/Resources/Config/SortingLayers.xml): one
// <Layer name="..."/> per band in drawing order. The runner loads it when the game starts; each
// floor's tile layers draw in the band named after them, so the order is the floors' order.
class SortingLayerTable {
public:
    // Sets the engine's sorting layers from the table; false (logged, the layers left as they
    // were) when it is missing or unreadable.
    static bool Load();
};
