// The grid of who stands where: a counting sort of the cast by square, redone each fixed step.
#include "characters/CharacterGrid.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// Squares beyond this many are folded onto the grid's edge (someone far off shares an edge
// square and is only offered with it; callers test exact positions anyway).
constexpr int kMaxSide = 256;

struct Grid {
    uint64_t step = UINT64_MAX;
    const void* app = nullptr;
    std::vector<Character*> raw;               // allCharacters when the cast was last taken
    std::vector<engine::Ref<Character>> cast;  // the same, null once destroyed
    int x0 = 0, y0 = 0, w = 0, h = 0;          // squares covered
    bool folded = false;                       // some stand beyond them, on the edge squares
    std::vector<int> cellOf;                   // by cast index, -1 when left out
    std::vector<uint32_t> start;               // by square: first index into order; w * h + 1
    std::vector<uint32_t> order;               // cast indices sorted by square
    std::vector<engine::Vector2> at;           // by cast index, while sorting
    std::vector<uint32_t> fill;
    std::vector<uint32_t> picked;
    std::vector<Character*> found;
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

int SquareOf(float v) {
    return static_cast<int>(std::floor(v / CharacterGrid::kCellSize));
}

}  // namespace

void CharacterGrid::Reset() {
    TheGrid() = Grid{};
}

void CharacterGrid::Refresh() {
    Grid& g = TheGrid();
    const engine::Application* app = engine::Application::CurrentOrNull();
    const uint64_t step = app ? app->GetFixedStepCount() : 0;
    const bool sameCast = g.raw == Character::allCharacters;
    if (g.step == step && g.app == app && sameCast) return;
    g.step = step;
    g.app = app;
    if (!sameCast) {
        g.raw = Character::allCharacters;
        g.cast.assign(g.raw.begin(), g.raw.end());
    }
    const size_t n = g.cast.size();
    std::vector<engine::Vector2>& at = g.at;
    at.resize(n);
    g.cellOf.assign(n, -1);
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    for (size_t i = 0; i < n; ++i) {
        const Character* c = g.cast[i].Get();
        const engine::GameObject* go = c ? c->GetGameObject() : nullptr;
        if (!go || !go->ActiveInHierarchy()) continue;
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        at[i] = {p.x, p.y};
        const int sx = SquareOf(p.x), sy = SquareOf(p.y);
        if (maxX < minX) {
            minX = maxX = sx;
            minY = maxY = sy;
        } else {
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
        g.cellOf[i] = 0;
    }
    g.x0 = minX;
    g.y0 = minY;
    g.w = std::clamp(maxX - minX + 1, 1, kMaxSide);
    g.h = std::clamp(maxY - minY + 1, 1, kMaxSide);
    g.folded = maxX - minX + 1 > kMaxSide || maxY - minY + 1 > kMaxSide;
    g.start.assign(static_cast<size_t>(g.w) * g.h + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (g.cellOf[i] < 0) continue;
        const int sx = std::clamp(SquareOf(at[i].x) - g.x0, 0, g.w - 1);
        const int sy = std::clamp(SquareOf(at[i].y) - g.y0, 0, g.h - 1);
        g.cellOf[i] = sy * g.w + sx;
        ++g.start[g.cellOf[i] + 1];
    }
    for (size_t k = 1; k < g.start.size(); ++k) g.start[k] += g.start[k - 1];
    g.order.resize(g.start.back());
    g.fill.assign(g.start.begin(), g.start.end() - 1);
    for (uint32_t i = 0; i < n; ++i)
        if (g.cellOf[i] >= 0) g.order[g.fill[g.cellOf[i]]++] = i;
}

const std::vector<Character*>& CharacterGrid::Near(engine::Vector2 centre, float radius) {
    Refresh();
    Grid& g = TheGrid();
    const float r = radius + kSlack;
    g.picked.clear();
    g.found.clear();
    int xa = SquareOf(centre.x - r) - g.x0, xb = SquareOf(centre.x + r) - g.x0;
    int ya = SquareOf(centre.y - r) - g.y0, yb = SquareOf(centre.y + r) - g.y0;
    if (!g.folded && (xb < 0 || yb < 0 || xa >= g.w || ya >= g.h)) return g.found;
    xa = std::clamp(xa, 0, g.w - 1), xb = std::clamp(xb, 0, g.w - 1);
    ya = std::clamp(ya, 0, g.h - 1), yb = std::clamp(yb, 0, g.h - 1);
    for (int y = ya; y <= yb; ++y) {
        const uint32_t* row = g.start.data() + static_cast<size_t>(y) * g.w;
        g.picked.insert(g.picked.end(), g.order.begin() + row[xa], g.order.begin() + row[xb + 1]);
    }
    std::sort(g.picked.begin(), g.picked.end());
    for (uint32_t i : g.picked)
        if (Character* c = g.cast[i].Get()) g.found.push_back(c);
    return g.found;
}
