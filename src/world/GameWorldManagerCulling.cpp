// The world floors manager's culling of off-screen tiles: the full pass, the per-frame column and row steps.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "regime/ElectricFenceManager.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"
#include "world/Pellan/Map.h"

namespace {
// The whole part of an extent (never below 0).
int Whole(float extent) {
    // A NaN extent fails this comparison as well, so it becomes 0 and never reaches the cast.
    return extent > 0.0f ? static_cast<int>(extent) : 0;
}
}  // namespace

// One entry per centre object: a repeated call returns the existing entry and ignores isPlayer.
// The entries are held by unique_ptr, so a returned pointer stays valid when the vector grows.
VisibleAreaInfo* GameWorldManager::AddVisibleArea(engine::GameObject* theCentreObject, bool isPlayer) {
    for (const auto& entry : m_VisibleAreas) {
        if (entry->theCentreObject.Get() == theCentreObject) return entry.get();
    }
    auto entry = std::make_unique<VisibleAreaInfo>();
    entry->theCentreObject = theCentreObject;
    entry->isPlayer = isPlayer;
    m_VisibleAreas.push_back(std::move(entry));
    return m_VisibleAreas.back().get();
}

// The extents are half sizes: a window reaches this many tiles to each side of its centre. With an
// orthographic size of 5.5 and an aspect of 1.78, ey is 6 and ex is ceil(10.68) = 11. Without a
// camera the previous extents stay.
void GameWorldManager::GenerateVisibleTileExtents() {
    const engine::Camera* camera = MainCamera::TheCamera;
    if (!camera) return;
    const float ey = std::ceil(camera->GetOrthographicSize());
    m_VisibleTileExtents = {std::ceil(camera->GetAspect() * ey), ey};
}

void GameWorldManager::CollectTileLayers() {
    // While there is no map the flag stays false, so a later call tries again. After that the list
    // is fixed, and its raw pointers are good only as long as the map keeps its layers.
    if (m_TileLayersFound || !WorldMap) return;
    for (const auto& layer : WorldMap->Layers) {
        // The kind test is what makes the static_cast below valid.
        if (layer->Kind() == Pellan::LayerKind::Tile)
            m_TileLayers.push_back(static_cast<Pellan::TileLayer*>(layer.get()));
    }
    m_TileLayersFound = true;
}

engine::Vector2 GameWorldManager::TileIndexOf(const engine::GameObject* go) const {
    return WorldPointToTileIndex(go->GetTransform()->GetPosition());
}

engine::Vector2 GameWorldManager::CentreTileIndex(const VisibleAreaInfo& entry) const {
    // The player's window is what the main camera shows: the camera trails him as it glides, and
    // stops at the map's edges while he walks on.
    if (entry.isPlayer && MainCamera::TheTransform)
        return WorldPointToTileIndex(MainCamera::TheTransform->GetPosition());
    const engine::GameObject* go = entry.theCentreObject.Get();
    // An entry whose object is gone gets a default index that says nothing about a place, so
    // callers check the object first.
    return go ? TileIndexOf(go) : engine::Vector2{};
}

// Moves the centre inwards so that the window stays on the map. With ex = 11 and w = 100, an x of
// 3 becomes 11 and 97 becomes 89. The last window then ends at column 100, one past the final
// column, and on a map narrower than the window it can start below 0. Loops over a window must
// therefore still test both map edges.
engine::Vector2 GameWorldManager::ClampedCentre(engine::Vector2 c) const {
    if (!WorldMap) return c;
    const float ex = static_cast<float>(Whole(m_VisibleTileExtents.x));
    const float ey = static_cast<float>(Whole(m_VisibleTileExtents.y));
    const float w = static_cast<float>(WorldMap->Width), h = static_cast<float>(WorldMap->Height);
    if (c.x < ex) {
        c.x = ex;
    } else if (c.x > w - ex) {
        c.x = w - ex;
    }
    if (c.y < ey) {
        c.y = ey;
    } else if (c.y > h - ey) {
        c.y = h - ey;
    }
    return c;
}

// Switches the tile's whole object, not just its renderer. Tiles without an object or a renderer
// are left as they are, and the fence at that position is not told either. The passes and steps
// that follow the windows change tiles through here, which keeps fences in line with the tiles.
void GameWorldManager::SetTileVisible(Pellan::TileLayer& layer, int x, int y, bool visible) {
    const Pellan::Tile* tile = layer.Tiles.Get(x, y);
    engine::GameObject* go = tile ? tile->TileObject.Get() : nullptr;
    if (!go || !go->GetComponent<engine::Renderer>()) return;
    go->SetActive(visible);
    if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance())
        fences->SetElectricFenceVisibility(x, y, visible);
}

// Both corners belong to the window. A centre of (20, 10) with extents 11 and 6 gives columns 9 to
// 31 and rows 4 to 16, which is 2 * extent + 1 each way, the same count the column and row steps
// use.
GameWorldManager::TileWindow GameWorldManager::WindowAt(engine::Vector2 clampedCentre) const {
    const int ex = Whole(m_VisibleTileExtents.x), ey = Whole(m_VisibleTileExtents.y);
    const int cx = static_cast<int>(clampedCentre.x), cy = static_cast<int>(clampedCentre.y);
    return {cx - ex, cy - ey, cx + ex, cy + ey};
}

// Rebuilds the list from prevTileIndex and prevActive, so it has to run after those are updated.
// The next full pass compares against this list, and a stale one would leave tiles wrongly shown
// or hidden.
void GameWorldManager::RecordShownWindows() {
    m_ShownWindows.clear();
    for (const auto& entry : m_VisibleAreas) {
        if (entry->prevActive) m_ShownWindows.push_back(WindowAt(entry->prevTileIndex));
    }
}

// Costs only the area of the windows, not of the map. If columns 9 to 31 become 12 to 34, columns
// 9 to 11 are hidden and 32 to 34 shown. A tile in two overlapping windows may be visited twice,
// which only repeats the same state.
void GameWorldManager::ChangeShownWindows(const std::vector<TileWindow>& before,
                                          const std::vector<TileWindow>& after) {
    auto inAny = [](const std::vector<TileWindow>& windows, int x, int y) {
        return std::any_of(windows.begin(), windows.end(),
                           [&](const TileWindow& w) { return w.Contains(x, y); });
    };
    // Only tiles in a window before and in none after are hidden, and the other way round shown;
    // the rest keep their state.
    for (Pellan::TileLayer* layer : m_TileLayers) {
        const int w = layer->Tiles.Width(), h = layer->Tiles.Height();
        for (const TileWindow& b : before) {
            for (int y = std::max(b.y0, 0); y <= b.y1 && y < h; ++y) {
                for (int x = std::max(b.x0, 0); x <= b.x1 && x < w; ++x) {
                    if (!inAny(after, x, y)) SetTileVisible(*layer, x, y, false);
                }
            }
        }
        for (const TileWindow& a : after) {
            for (int y = std::max(a.y0, 0); y <= a.y1 && y < h; ++y) {
                for (int x = std::max(a.x0, 0); x <= a.x1 && x < w; ++x) {
                    if (!inAny(before, x, y)) SetTileVisible(*layer, x, y, true);
                }
            }
        }
    }
}

// The full pass: places every area's window afresh, then brings the tiles in line with them. It
// needs the player. Without him it returns early and m_bInitVisibleAreas keeps its value, so the
// pass remains due if it was.
void GameWorldManager::InitHideOffScreenObjects() {
    engine::GameObject* player = PlayerObj.Get();
    if (!player) return;
    CollectTileLayers();
    VisibleAreaInfo* own = AddVisibleArea(player, true);
    const engine::Vector2 c = ClampedCentre(CentreTileIndex(*own));
    own->prevTileIndex = c;
    own->prevActive = true;
    for (const auto& entry : m_VisibleAreas) {
        if (entry.get() == own) continue;
        const engine::GameObject* go = entry->theCentreObject.Get();
        // An inactive area keeps its old prevTileIndex, but with prevActive false it adds no
        // window.
        entry->prevActive = go && go->ActiveInHierarchy();
        if (entry->prevActive) entry->prevTileIndex = ClampedCentre(CentreTileIndex(*entry));
    }
    // The old windows must be moved out first, because RecordShownWindows clears and refills the
    // same list.
    const std::vector<TileWindow> before = std::move(m_ShownWindows);
    RecordShownWindows();
    // The difference is enough only if the tiles really are in the state the old windows describe.
    // Otherwise each one has to be set.
    if (m_ShownKnown) {
        ChangeShownWindows(before, m_ShownWindows);
    } else {
        // The first pass: every tile of every layer, shown inside a window and hidden outside.
        for (Pellan::TileLayer* layer : m_TileLayers) {
            const int w = layer->Tiles.Width(), h = layer->Tiles.Height();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool shown = std::any_of(m_ShownWindows.begin(), m_ShownWindows.end(),
                                                   [&](const TileWindow& win) { return win.Contains(x, y); });
                    SetTileVisible(*layer, x, y, shown);
                }
            }
        }
        m_ShownKnown = true;
    }
    m_bInitVisibleAreas = false;
}

// For an area that has just become active. It had no window before, so there is nothing to hide
// and its tiles only need showing, whatever other areas cover.
void GameWorldManager::InitVisibleObjects(VisibleAreaInfo& entry) {
    const engine::GameObject* go = entry.theCentreObject.Get();
    if (!go || !go->ActiveInHierarchy()) {
        entry.prevActive = false;
        return;
    }
    CollectTileLayers();
    const engine::Vector2 c = ClampedCentre(CentreTileIndex(entry));
    const TileWindow win = WindowAt(c);
    for (Pellan::TileLayer* layer : m_TileLayers) {
        const int w = layer->Tiles.Width(), h = layer->Tiles.Height();
        for (int y = std::max(win.y0, 0); y <= win.y1 && y < h; ++y) {
            for (int x = std::max(win.x0, 0); x <= win.x1 && x < w; ++x) SetTileVisible(*layer, x, y, true);
        }
    }
    entry.prevTileIndex = c;
    entry.prevActive = true;
    RecordShownWindows();
}

// Keeps a step of one area from hiding tiles that another still shows. The other window is taken
// at its present centre, not at its prevTileIndex. Inactive areas and those whose object is gone
// don't count.
bool GameWorldManager::IsVisibleOnAnotherArea(int x, int y, const VisibleAreaInfo& entry) const {
    if (m_VisibleAreas.size() <= 1) return false;
    const float ex = static_cast<float>(Whole(m_VisibleTileExtents.x));
    const float ey = static_cast<float>(Whole(m_VisibleTileExtents.y));
    for (const auto& other : m_VisibleAreas) {
        if (other.get() == &entry || !other->prevActive) continue;
        if (!other->isPlayer && !other->theCentreObject.Get()) continue;
        const engine::Vector2 c = ClampedCentre(CentreTileIndex(*other));
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (fx >= c.x - ex && fx <= c.x + ex && fy >= c.y - ey && fy <= c.y + ey) return true;
    }
    return false;
}

// Moves one side of the window by a column: hideColumn is the one left behind, showColumn the one
// reached. Either may lie off the map and is then skipped, while the other is still handled.
void GameWorldManager::UpdateColumnVisibility(Pellan::TileLayer& layer, const VisibleAreaInfo& entry,
                                              int hideColumn, int showColumn, int firstRow) {
    const int w = layer.Tiles.Width(), h = layer.Tiles.Height();
    const int rows = 2 * Whole(m_VisibleTileExtents.y) + 1;
    const bool hideInside = hideColumn >= 0 && hideColumn < w;
    const bool showInside = showColumn >= 0 && showColumn < w;
    for (int r = 0; r < rows; ++r) {
        const int y = firstRow + r;
        if (y < 0) continue;
        // Rows only grow from here, so the first one past the map ends the loop, whereas negative
        // rows are merely skipped.
        if (y >= h) break;
        if (hideInside && !IsVisibleOnAnotherArea(hideColumn, y, entry))
            SetTileVisible(layer, hideColumn, y, false);
        if (showInside) SetTileVisible(layer, showColumn, y, true);
    }
}

// The same step for rows, walking along the columns from firstColumn.
void GameWorldManager::UpdateRowVisibility(Pellan::TileLayer& layer, const VisibleAreaInfo& entry,
                                           int hideRow, int showRow, int firstColumn) {
    const int w = layer.Tiles.Width(), h = layer.Tiles.Height();
    const int columns = 2 * Whole(m_VisibleTileExtents.x) + 1;
    const bool hideInside = hideRow >= 0 && hideRow < h;
    const bool showInside = showRow >= 0 && showRow < h;
    for (int k = 0; k < columns; ++k) {
        const int x = firstColumn + k;
        if (x < 0) continue;
        if (x >= w) break;
        if (hideInside && !IsVisibleOnAnotherArea(x, hideRow, entry))
            SetTileVisible(layer, x, hideRow, false);
        if (showInside) SetTileVisible(layer, x, showRow, true);
    }
}

// Handles each area by how it changed: switched off or jumped leads to a full pass, switched on
// shows its window, and a move of one tile swaps single columns and rows. An area that stayed put
// costs almost nothing.
void GameWorldManager::UpdateOffScreenObjects() {
    CollectTileLayers();
    const int ex = Whole(m_VisibleTileExtents.x), ey = Whole(m_VisibleTileExtents.y);
    for (size_t k = 0; k < m_VisibleAreas.size(); ++k) {
        VisibleAreaInfo& entry = *m_VisibleAreas[k];
        const engine::GameObject* go = entry.theCentreObject.Get();
        if (!entry.isPlayer) {
            if (!go || !go->ActiveInHierarchy()) {
                if (entry.prevActive) {
                    m_bInitVisibleAreas = true;
                    entry.prevActive = false;
                    // The vanished window may overlap others, and the full pass sorts that out. It
                    // also refreshes every entry, so the loop need not go on.
                    InitHideOffScreenObjects();
                    return;
                }
                continue;
            }
            if (!entry.prevActive) {
                InitVisibleObjects(entry);
                continue;
            }
        }
        if (!go) continue;
        const engine::Vector2 c = ClampedCentre(CentreTileIndex(entry));
        const engine::Vector2 prev = entry.prevTileIndex;
        if (c.x == prev.x && c.y == prev.y) continue;
        // A step swaps only one column and one row. Going from 20 to 21 can be stepped, but going
        // from 20 to 22 would leave a column behind, so it takes the full pass.
        if (static_cast<int>(std::fabs(c.x - prev.x)) >= 2 ||
            static_cast<int>(std::fabs(c.y - prev.y)) >= 2) {
            m_bInitVisibleAreas = true;
            InitHideOffScreenObjects();
            return;
        }
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
        const int px = static_cast<int>(prev.x), py = static_cast<int>(prev.y);
        for (Pellan::TileLayer* layer : m_TileLayers) {
            // With ex = 11, moving from 20 to 21 hides column 9 and shows column 32. Columns are
            // done over the old rows, then rows over the new columns. On a diagonal move this
            // order gets the corners right: a tile of the new column in the row being left is
            // shown first and then hidden.
            if (cx > px) {
                UpdateColumnVisibility(*layer, entry, px - ex, cx + ex, py - ey);
            } else if (cx < px) {
                UpdateColumnVisibility(*layer, entry, px + ex, cx - ex, py - ey);
            }
            if (cy > py) {
                UpdateRowVisibility(*layer, entry, py - ey, cy + ey, cx - ex);
            } else if (cy < py) {
                UpdateRowVisibility(*layer, entry, py + ey, cy - ey, cx - ex);
            }
        }
        // Stored only after all layers are done, since each layer needs the same old position.
        entry.prevTileIndex = c;
        RecordShownWindows();
    }
}

// Shows everything again and forgets the windows. Fences are switched over the whole map, even
// where no tile is drawn.
void GameWorldManager::ResetHiddenOffScreenObjects() {
    CollectTileLayers();
    for (Pellan::TileLayer* layer : m_TileLayers) {
        const int w = layer->Tiles.Width(), h = layer->Tiles.Height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Pellan::Tile* tile = layer->Tiles.Get(x, y);
                engine::GameObject* go = tile ? tile->TileObject.Get() : nullptr;
                if (go && go->GetComponent<engine::Renderer>()) go->SetActive(true);
            }
        }
    }
    if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance(); fences && WorldMap) {
        for (int y = 0; y < WorldMap->Height; ++y) {
            for (int x = 0; x < WorldMap->Width; ++x) fences->SetElectricFenceVisibility(x, y, true);
        }
    }
    m_bInitVisibleAreas = true;
    // The tiles no longer match any window list, so the next full pass must set every tile instead
    // of a difference.
    m_ShownKnown = false;
    m_ShownWindows.clear();
}
