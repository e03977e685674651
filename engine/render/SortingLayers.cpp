// Sorting layer table.
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds the one list of layer names, in which a layer's id is simply its position.
// SetSortingLayers cleans and replaces the list, then moves the generation on, which tells holders
// of old ids to look them up again. Lookups scan the list by exact name.
struct State {
    std::vector<std::string> names{"Default"};
    int defaultId = 0;
    unsigned generation = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SortingLayers::SetSortingLayers(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (n.empty()) {
            Log::Warning("an empty sorting layer name was dropped", "Render");
            continue;
        }
        // The first mention keeps its place; later ones are dropped.
        if (std::find(out.begin(), out.end(), n) != out.end()) {
            Log::Warning("the sorting layer \"" + n + "\" was listed twice", "Render");
            continue;
        }
        out.push_back(n);
    }
    // Putting it first moves the others up by one: {"Back", "Front"} becomes Default 0, Back 1,
    // Front 2.
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
    State& s = S();
    s.names = std::move(out);
    // Looked up again because a list may place it anywhere: {"Back", "Default"} gives 1.
    s.defaultId = static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
    ++s.generation;
}

void SortingLayers::Reset() {
    SetSortingLayers({"Default"});
}

const std::vector<std::string>& SortingLayers::GetNames() {
    return S().names;
}

int SortingLayers::NameToID(std::string_view name) {
    const auto& n = S().names;
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SortingLayers::IDToName(int id) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    const auto& n = S().names;
    return id >= 0 && id < static_cast<int>(n.size()) ? n[id] : empty;
}

int SortingLayers::DefaultID() {
    return S().defaultId;
}

unsigned SortingLayers::Generation() {
    return S().generation;
}

}  // namespace engine
