// The material set of one sorting layer in a map's settings.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"

// Materials and the tile shader are named by resource path ("" = not set); the map materials
// resolve them when the map is built.
class SortingLayerInfo {
public:
    static constexpr const char* kRecordName = "SortingLayerInfo";

    std::string SortingLayerName;
    std::string DefaultMaterial;
    std::string DefaultMaterialTileShader;
    std::string ShadowsMaterial;
    std::string LightsMaterial;
    std::string FloodMaterial;

    // The name and every material but the optional flood material are set.
    bool IsDataValid() const;

    static void DescribeFields(engine::FieldTable<SortingLayerInfo>& f);
};
