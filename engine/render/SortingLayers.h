// The project's sorting layers: named drawing bands in a fixed order (later layers draw on top).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the order. "Default" is always a layer: when the list lacks it, it goes first.
    // Empty and repeated names are dropped (logged). Renderers keep their layer names and are
    // re-sorted by the new order.
    static void SetSortingLayers(const std::vector<std::string>& names);
    // Back to just "Default".
    static void Reset();
    static const std::vector<std::string>& GetNames();
    // Position in the order (0 = drawn first); -1 for an unknown name.
    static int NameToID(std::string_view name);
    // "" for an id outside the order.
    static const std::string& IDToName(int id);
    // The position of "Default", used for unknown names.
    static int DefaultID();
    // Increases with every change of the order; renderers re-resolve their layer when it moved.
    static unsigned Generation();
};

}  // namespace engine
