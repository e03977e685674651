// Sorting layer material set: validity and fields.
#include "world/SortingLayerInfo.h"

// Tells whether a sorting layer's material set is complete, and registers its fields by name. Only
// emptiness is tested, so a path that leads to no resource still passes.
bool SortingLayerInfo::IsDataValid() const {
    return !SortingLayerName.empty() && !DefaultMaterial.empty() && !DefaultMaterialTileShader.empty() &&
           !ShadowsMaterial.empty() && !LightsMaterial.empty();
}

void SortingLayerInfo::DescribeFields(engine::FieldTable<SortingLayerInfo>& f) {
    ENGINE_FIELD(f, SortingLayerName);
    ENGINE_FIELD(f, DefaultMaterial);
    ENGINE_FIELD(f, DefaultMaterialTileShader);
    ENGINE_FIELD(f, ShadowsMaterial);
    ENGINE_FIELD(f, LightsMaterial);
    ENGINE_FIELD(f, FloodMaterial);
}
