// The 32 named physics layers and layer masks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside 0..31.
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string_view name);
    // Restores the engine's default names (0 "Default" ... 5 "UI", the rest unnamed).
    static void ResetNames();
    // Changes whenever a name is set or the names are reset, so callers may keep what they
    // worked out from names until it moves.
    static uint32_t GetNamesVersion();
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    uint32_t value = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace engine
