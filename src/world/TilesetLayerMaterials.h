// The shared materials of one sorting layer, their kinds and the colours they should have.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "world/MaterialType.h"

// Read as MapMaterials::TilesetLayerMaterials. Materials, Types and Colors are parallel, one
// entry per registered material. Colors hold the colour before darkening and hiding, which are
// applied only when the colours are written, so clearing a flag gives the exact colour back.
class TilesetLayerMaterials {
public:
    std::string LayerName;
    std::vector<std::shared_ptr<engine::Material>> Materials;
    std::vector<MaterialType> Types;
    std::vector<engine::Color> Colors;
    bool Darken = false;
    bool Hide = false;

    // Index of the first material of that kind; -1 when none.
    int IndexOf(MaterialType type) const;
};
