// Layer names table.
#include "engine/core/Layers.h"

namespace engine {
namespace {
// Holds one table of 32 layer names and a version counter for callers that cache results. The
// table is filled with the defaults on first use; NameToLayer scans it from index 0, and GetMask
// builds its bits from those results. SetLayerName and ResetNames change the table and raise the
// version.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
uint32_t s_NamesVersion = 0;
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match layer 3 in the
    // default table.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (n[i] == name) return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < kLayerCount) Names()[layer] = name;
    // Rises even when the index was out of range and no name changed.
    ++s_NamesVersion;
}

void LayerMask::ResetNames() {
    ++s_NamesVersion;
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

uint32_t LayerMask::GetNamesVersion() {
    return s_NamesVersion;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // "Water" and "UI" at their default indices 4 and 5 give 16 | 32 = 48.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace engine
