// The grid of who stands where.
#include "characters/CharacterGrid.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

struct Grid {
    uint64_t step = UINT64_MAX;
    const void* app = nullptr;
    std::vector<engine::Ref<Character>> cast;  // allCharacters when built (null once destroyed)
    std::unordered_map<int64_t, std::vector<uint32_t>> cells;  // cell key -> indices into cast
    std::vector<uint32_t> picked;
    std::vector<Character*> found;
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

int CellOf(float v) {
    return static_cast<int>(std::floor(v / CharacterGrid::kCellSize));
}

int64_t Key(int x, int y) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y);
}

}  // namespace

void CharacterGrid::Reset() {
    Grid& g = TheGrid();
    g.step = UINT64_MAX;
    g.app = nullptr;
    g.cast.clear();
    g.cells.clear();
}

void CharacterGrid::Refresh() {
    Grid& g = TheGrid();
    const engine::Application* app = engine::Application::CurrentOrNull();
    const uint64_t step = app ? app->GetFixedStepCount() : 0;
    if (g.step == step && g.app == app && g.cast.size() == Character::allCharacters.size()) return;
    g.step = step;
    g.app = app;
    g.cast.assign(Character::allCharacters.begin(), Character::allCharacters.end());
    for (auto& [key, list] : g.cells) list.clear();
    for (uint32_t i = 0; i < g.cast.size(); ++i) {
        const Character* c = g.cast[i];
        const engine::GameObject* go = c ? c->GetGameObject() : nullptr;
        if (!go || !go->ActiveInHierarchy()) continue;
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        g.cells[Key(CellOf(p.x), CellOf(p.y))].push_back(i);
    }
}

const std::vector<Character*>& CharacterGrid::Near(engine::Vector2 centre, float radius) {
    Refresh();
    Grid& g = TheGrid();
    const float r = radius + kSlack;
    g.picked.clear();
    for (int x = CellOf(centre.x - r); x <= CellOf(centre.x + r); ++x) {
        for (int y = CellOf(centre.y - r); y <= CellOf(centre.y + r); ++y) {
            auto it = g.cells.find(Key(x, y));
            if (it != g.cells.end()) g.picked.insert(g.picked.end(), it->second.begin(), it->second.end());
        }
    }
    std::sort(g.picked.begin(), g.picked.end());
    g.found.clear();
    for (uint32_t i : g.picked)
        if (Character* c = g.cast[i].Get()) g.found.push_back(c);
    return g.found;
}
