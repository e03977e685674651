// One sorting layer's material set.
#include "world/TilesetLayerMaterials.h"

int TilesetLayerMaterials::IndexOf(MaterialType type) const {
    for (size_t i = 0; i < Types.size(); ++i) {
        if (Types[i] == type) return static_cast<int>(i);
    }
    return -1;
}
