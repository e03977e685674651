// Electric fences: building the blocks and pieces of a floor, power, cutting, restoring, culling.
#include "regime/ElectricFenceManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/ElectricFence.h"

// Builds the electric fences floor by floor, then switches, cuts and restores them. Init sizes the
// per-floor lists and the grid and has to come first, since no floor index is accepted until then;
// ProcessElectricFenceLayer cuts the boxes into blocks, and CreateAnimationObjectsForLayer gives
// the blocks their pieces. Block lists, grid and scene objects describe the same fences and have
// to change together: cutting moves a block to the removed list and clears its grid entry,
// restoring puts both back. Power is applied through the two root objects kept for each floor.
ENGINE_REGISTER_COMPONENT(ElectricFenceManager)

ElectricFenceManager* ElectricFenceManager::TheInstance = nullptr;

namespace {
constexpr float kReach = 0.5f;
constexpr const char* kLiveTag = "ElectricFence";
constexpr const char* kDeadTag = "Cuttable";

// Tests a square and not a circle: each axis is compared on its own, and a difference of exactly
// half a tile still counts.
bool Within(engine::Vector2 a, engine::Vector2 b) {
    return std::fabs(a.x - b.x) <= kReach && std::fabs(a.y - b.y) <= kReach;
}

// The block's grid cell: its tile column, and its tile row counted downwards.
int TileX(const ElectricFenceManager::ElectricFenceBlock& block) {
    return static_cast<int>(std::floor(block.vPos.x));
}
// Rows start at y = 0 and grow downwards: y = -0.5 floors to -1 and gives row 0, y = -2.5 floors
// to -3 and gives row 2. A block at y = 0 gives -1, which Cell rejects.
int TileRow(const ElectricFenceManager::ElectricFenceBlock& block) {
    return std::abs(static_cast<int>(std::floor(block.vPos.y))) - 1;
}
}  // namespace

engine::Vector2 ElectricFenceManager::ElectricFenceBlock::AnimationPosition() const {
    return bHorizontal ? engine::Vector2{vPos.x + 0.5f, vPos.y} : engine::Vector2{vPos.x, vPos.y + 0.5f};
}

void ElectricFenceManager::DescribeFields(engine::FieldTable<ElectricFenceManager>& f) {
    ENGINE_FIELD(f, ElectricFenceAnimationHorizontal);
    ENGINE_FIELD(f, ElectricFenceAnimationVertical);
    ENGINE_FIELD(f, fenceLoopSound);
    ENGINE_FIELD(f, setElectroSound);
}

void ElectricFenceManager::Awake() {
    TheInstance = this;
}

void ElectricFenceManager::OnDestroy() {
    // An instance that has since taken over in its own Awake stays registered when this one goes.
    if (TheInstance == this) TheInstance = nullptr;
}

void ElectricFenceManager::Init(int iNumFloors, int mapWidth, int mapHeight) {
    m_Floors = std::max(iNumFloors, 0);
    m_Width = std::max(mapWidth, 0);
    m_Height = std::max(mapHeight, 0);
    const auto floors = static_cast<size_t>(m_Floors);
    // Assigning replaces whatever the lists held, so a second call forgets the former floors'
    // blocks and roots. It does not destroy their scene objects.
    ElectricFenceTiles.assign(floors, {});
    RemovedElectricFenceTiles.assign(floors, {});
    ElectricFenceAnims.assign(floors, {});
    ElectricFenceColliders.assign(floors, {});
    m_HasBlocks.assign(floors, false);
    ElectricFenceAnimsGrid.assign(floors * static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), {});
    m_bInitialised = true;
}

bool ElectricFenceManager::HasFloor(int floorIndex) const {
    return floorIndex >= 0 && floorIndex < m_Floors;
}

bool ElectricFenceManager::Cell(int floorIndex, int x, int y, size_t& index) const {
    if (!HasFloor(floorIndex) || x < 0 || x >= m_Width || y < 0 || y >= m_Height) return false;
    // With a map 10 wide and 5 high, floor 1, x = 3, y = 2 gives (1 * 5 + 2) * 10 + 3 = 73.
    // Outside the map the index is left as the caller set it.
    index = (static_cast<size_t>(floorIndex) * static_cast<size_t>(m_Height) + static_cast<size_t>(y)) *
                static_cast<size_t>(m_Width) +
            static_cast<size_t>(x);
    return true;
}

void ElectricFenceManager::ProcessElectricFenceLayer(engine::GameObject* FenceCollisonLayer, int LayerIndex) {
    if (!FenceCollisonLayer || !HasFloor(LayerIndex)) return;
    engine::Transform* layer = FenceCollisonLayer->GetTransform();
    // The boxes are gathered first and moved in a second loop, because taking children away from
    // the layer while counting through them would shift the indexes and skip some.
    std::vector<engine::BoxCollider2D*> boxes;
    for (int i = 0; i < layer->GetChildCount(); ++i) {
        engine::GameObject* child = layer->GetChild(i)->GetGameObject();
        auto* box = child->GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        if (!child->GetComponent<ElectricFence>()) child->AddComponent<ElectricFence>();
        auto* hum = child->GetComponent<engine::AudioSource>();
        if (!hum) hum = child->AddComponent<engine::AudioSource>();
        hum->SetLoop(true);
        hum->SetVolume(1.0f);
        hum->SetClip(fenceLoopSound);
        if (fenceLoopSound) hum->Play();
        boxes.push_back(box);
    }
    engine::GameObject* colliders = engine::GameObject::Create("Colliders", layer);
    colliders->SetLayer(FenceCollisonLayer->GetLayer());
    // Blocks are appended, so the floor's list is expected to be empty here, as Init leaves it.
    std::vector<ElectricFenceBlock>& blocks = ElectricFenceTiles[static_cast<size_t>(LayerIndex)];
    for (engine::BoxCollider2D* box : boxes) {
        engine::GameObject* go = box->GetGameObject();
        go->GetTransform()->SetParent(colliders->GetTransform(), true);
        // The box's centre: the map's boxes sit at their object's corner, offset by half their size.
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        const engine::Vector2 centre{p.x + box->GetOffset().x, p.y + box->GetOffset().y};
        const engine::Vector2 size = box->GetSize();
        // A square box counts as vertical, as it does in ElectricFence::Init.
        if (size.x > size.y) {
            // Rounded to the nearest whole tile, so a length of 2.98 still gives 3 blocks. A box 3
            // wide centred at x = 4.5 starts at 3.0 and yields blocks at 3, 4 and 5.
            const int n = static_cast<int>(std::floor(size.x + 0.5f));
            for (int i = 0; i < n; ++i)
                blocks.emplace_back(
                    engine::Vector2{centre.x - size.x / 2.0f + static_cast<float>(i), centre.y}, true);
        } else {
            const int n = static_cast<int>(std::floor(size.y + 0.5f));
            for (int i = 0; i < n; ++i)
                blocks.emplace_back(
                    engine::Vector2{centre.x, centre.y - size.y / 2.0f + static_cast<float>(i)}, false);
        }
    }
    // Set even when the layer held no box; CreateAnimationObjectsForLayer then makes a root
    // without pieces.
    m_HasBlocks[static_cast<size_t>(LayerIndex)] = true;
    ElectricFenceColliders[static_cast<size_t>(LayerIndex)] = colliders;
    RemovedElectricFenceTiles[static_cast<size_t>(LayerIndex)].clear();
}

engine::GameObject* ElectricFenceManager::MakeAnimation(ElectricFenceBlock& block, int floorIndex,
                                                        engine::GameObject* fenceLayer,
                                                        engine::GameObject* root) {
    const engine::Template* source =
        block.bHorizontal ? ElectricFenceAnimationHorizontal : ElectricFenceAnimationVertical;
    // Without a template or root the block stays valid but has no piece and no grid entry; callers
    // carry on with the null result.
    if (!source || !root) return nullptr;
    const engine::Vector2 at = block.AnimationPosition();
    const float z = fenceLayer ? fenceLayer->GetTransform()->GetPosition().z : 0.0f;
    engine::InstantiateOptions options;
    options.parent = root->GetTransform();
    options.position = engine::Vector3{at.x, at.y, z};
    engine::GameObject* piece = engine::Instantiate(source, options);
    if (!piece) return nullptr;
    const int tx = TileX(block);
    const int ty = TileRow(block);
    piece->SetName(source->GetName() + "[" + std::to_string(tx) + "," + std::to_string(ty) + "]");
    const int physicsLayer = fenceLayer ? fenceLayer->GetLayer() : root->GetLayer();
    piece->SetLayer(physicsLayer);
    // The sorting layer is looked up by the physics layer's name, so the two kinds of layer have
    // to share their names for the piece to be drawn at the right depth.
    if (auto* sprite = piece->GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayerName(engine::LayerMask::LayerToName(physicsLayer));
    block.animation = piece;
    size_t cell = 0;
    // A piece outside the map still exists but cannot be reached by tile. Where two blocks fall in
    // one cell, as at a corner, the later piece takes the entry.
    if (Cell(floorIndex, tx, ty, cell)) ElectricFenceAnimsGrid[cell] = piece;
    return piece;
}

void ElectricFenceManager::CreateAnimationObjectsForLayer(engine::GameObject* FenceCollisonLayer,
                                                          int LayerIndex) {
    if (!HasFloor(LayerIndex) || !m_HasBlocks[static_cast<size_t>(LayerIndex)] || !FenceCollisonLayer) return;
    engine::GameObject* root =
        engine::GameObject::Create("ElectricFenceAnims", FenceCollisonLayer->GetTransform());
    root->SetLayer(FenceCollisonLayer->GetLayer());
    // Taken by reference, since MakeAnimation stores the piece in the block and a copy would lose
    // it.
    for (ElectricFenceBlock& block : ElectricFenceTiles[static_cast<size_t>(LayerIndex)])
        MakeAnimation(block, LayerIndex, FenceCollisonLayer, root);
    ElectricFenceAnims[static_cast<size_t>(LayerIndex)] = root;
    // Switching the root hides or shows the whole floor at once; ToggleElectricFences turns it on
    // with the power.
    root->SetActive(false);
}

// Keeps a fence's shock, tag and hum in step. The shock sound is handed over here too, so a fence
// has none until power has been applied to it once, on or off.
void ElectricFenceManager::ApplyPower(engine::GameObject* fence, bool on) const {
    if (auto* live = fence->GetComponent<ElectricFence>()) {
        live->SetActive(on);
        live->electrocuteSound = setElectroSound;
    }
    fence->SetTag(on ? kLiveTag : kDeadTag);
    if (auto* hum = fence->GetComponent<engine::AudioSource>()) {
        // A hum that is already playing is left alone, so switching on twice does not restart the
        // loop.
        if (on && hum->GetClip() && !hum->IsPlaying()) {
            hum->Play();
        } else if (!on) {
            hum->Stop();
        }
    }
}

void ElectricFenceManager::ToggleElectricFences(bool bOn) {
    // Before Init the call is dropped entirely, and the requested state is not remembered either.
    if (!m_bInitialised) return;
    m_bFencesOn = bOn;
    for (int f = 0; f < m_Floors; ++f) {
        // Only the root is switched, so the visibility that culling gave each single piece is not
        // overwritten.
        if (engine::GameObject* root = ElectricFenceAnims[static_cast<size_t>(f)].Get()) root->SetActive(bOn);
        engine::GameObject* colliders = ElectricFenceColliders[static_cast<size_t>(f)].Get();
        if (!colliders) continue;
        engine::Transform* t = colliders->GetTransform();
        for (int i = 0; i < t->GetChildCount(); ++i) ApplyPower(t->GetChild(i)->GetGameObject(), bOn);
    }
}

// Works on the block lists, the piece and the grid. It does not look at the power, nor at the
// fence objects under the colliders root.
void ElectricFenceManager::RemoveFence(engine::Vector2 vPos, int iCurrentLayer) {
    if (!HasFloor(iCurrentLayer)) return;
    std::vector<ElectricFenceBlock>& live = ElectricFenceTiles[static_cast<size_t>(iCurrentLayer)];
    // Neighbouring pieces lie one tile apart, so a position midway matches both: with pieces at x
    // = 3.5 and 4.5, x = 4.0 is within reach of each, and the one earlier in the list is taken.
    const auto it = std::find_if(live.begin(), live.end(), [&](const ElectricFenceBlock& b) {
        return Within(b.AnimationPosition(), vPos);
    });
    if (it == live.end()) return;
    // Copied before the erase, which invalidates the iterator.
    ElectricFenceBlock block = *it;
    live.erase(it);
    if (engine::GameObject* piece = block.animation.Get()) {
        size_t cell = 0;
        // The cell may hold another block's piece when two share it; that entry has to survive, or
        // culling would lose a fence that still stands.
        if (Cell(iCurrentLayer, TileX(block), TileRow(block), cell) &&
            ElectricFenceAnimsGrid[cell].Get() == piece)
            ElectricFenceAnimsGrid[cell] = nullptr;
        engine::Destroy(piece);
    }
    block.animation = nullptr;
    RemovedElectricFenceTiles[static_cast<size_t>(iCurrentLayer)].push_back(block);
}

// The pointer leads into the removed list and holds only until that list changes. The index is -1
// when nothing is found.
const ElectricFenceManager::ElectricFenceBlock* ElectricFenceManager::GetRemovedElectricFenceAt(
    engine::Vector2 vPos, int iCurrentLayer, int& iIndex) const {
    iIndex = -1;
    if (!HasFloor(iCurrentLayer)) return nullptr;
    const std::vector<ElectricFenceBlock>& removed =
        RemovedElectricFenceTiles[static_cast<size_t>(iCurrentLayer)];
    for (size_t i = 0; i < removed.size(); ++i) {
        if (Within(removed[i].AnimationPosition(), vPos)) {
            iIndex = static_cast<int>(i);
            return &removed[i];
        }
    }
    return nullptr;
}

bool ElectricFenceManager::RestoreElectricFenceAt(engine::Vector2 vPos, int iCurrentLayer,
                                                  engine::GameObject* FenceCollisonLayer) {
    int index = -1;
    if (!GetRemovedElectricFenceAt(vPos, iCurrentLayer, index)) return false;
    const auto floor = static_cast<size_t>(iCurrentLayer);
    // The block is copied out first, because the erase below would leave a pointer to it dangling.
    ElectricFenceBlock block = RemovedElectricFenceTiles[floor][static_cast<size_t>(index)];
    RemovedElectricFenceTiles[floor].erase(RemovedElectricFenceTiles[floor].begin() + index);
    engine::GameObject* root = ElectricFenceAnims[floor].Get();
    // Without a floor root there is no piece, yet the block still goes back to the live list and
    // the call returns true.
    engine::GameObject* piece = MakeAnimation(block, iCurrentLayer, FenceCollisonLayer, root);
    const engine::Vector2 at = block.AnimationPosition();
    if (engine::GameObject* colliders = ElectricFenceColliders[floor].Get()) {
        engine::GameObject* fence =
            engine::GameObject::Create("Restored_ElectricFence", colliders->GetTransform());
        // Takes the depth of the new piece, or 0 when none could be made.
        const float z = piece ? piece->GetTransform()->GetPosition().z : 0.0f;
        fence->GetTransform()->SetPosition({at.x, at.y, z});
        fence->SetLayer(FenceCollisonLayer ? FenceCollisonLayer->GetLayer() : colliders->GetLayer());
        fence->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        // The box is one tile square, so measuring it would make every restored fence vertical.
        // The block's own orientation is forced instead.
        fence->AddComponent<ElectricFence>()->Init(true, block.bHorizontal);
        // It takes the power as it is: a dead fence gets no live piece that can be neither cut nor passed.
        ApplyPower(fence, m_bFencesOn);
    }
    // Added after MakeAnimation so that the stored copy carries its piece. The block goes to the
    // end of the list, not to its former place.
    ElectricFenceTiles[floor].push_back(block);
    return true;
}

void ElectricFenceManager::SetElectricFenceVisibility(int tileX, int tileY, bool visible) {
    for (int f = 0; f < m_Floors; ++f) {
        size_t i = 0;
        // Only the floor changes in this loop and it is in range, so a tile rejected on one floor
        // lies outside the map on all of them.
        if (!Cell(f, tileX, tileY, i)) return;
        // Sets the piece's own flag only. While the power is off the floor's root is inactive, and
        // the flag takes effect once the root is switched on.
        if (engine::GameObject* go = ElectricFenceAnimsGrid[i].Get()) go->SetActive(visible);
    }
}

engine::GameObject* ElectricFenceManager::GetAnimationObject(int floorIndex, int tileX, int tileY) const {
    size_t i = 0;
    // Null stands both for a cell outside the map and for one without a piece.
    return Cell(floorIndex, tileX, tileY, i) ? ElectricFenceAnimsGrid[i].Get() : nullptr;
}
