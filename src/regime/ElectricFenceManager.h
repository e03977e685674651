// The level's electric fences: the blocks of every floor, their animations, power, cutting and
// restoring.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine

// One per level, on the "Managers" object; does nothing when started. The world floors manager
// builds every floor's fences from its electric-fence collision layer (each box becomes a live,
// humming fence cut into one-tile blocks, each block with an animated piece) and switches them
// on; from then on the generator switches them, the wire cutters take blocks out (while the power
// is off) and tile repair puts them back. The culling shows and hides the pieces by tile.
class ElectricFenceManager : public BaseManagerNoUpdate {
public:
    // One tile of fence: where it begins on the fence's centre line (its left end, or its lower
    // end for a vertical fence), and its animated piece (none while cut out).
    struct ElectricFenceBlock {
        ElectricFenceBlock(engine::Vector2 pos, bool horizontal) : vPos(pos), bHorizontal(horizontal) {}
        engine::Vector2 vPos;
        bool bHorizontal = true;
        engine::Ref<engine::GameObject> animation;
        // The piece's place: the tile's centre on the line.
        engine::Vector2 AnimationPosition() const;
    };

    static ElectricFenceManager* GetInstance() { return TheInstance; }

    engine::Template* ElectricFenceAnimationHorizontal = nullptr;
    engine::Template* ElectricFenceAnimationVertical = nullptr;
    engine::AudioClip* fenceLoopSound = nullptr;
    engine::AudioClip* setElectroSound = nullptr;

    // Per floor.
    std::vector<std::vector<ElectricFenceBlock>> ElectricFenceTiles;
    std::vector<std::vector<ElectricFenceBlock>> RemovedElectricFenceTiles;
    std::vector<engine::Ref<engine::GameObject>> ElectricFenceAnims;
    std::vector<engine::Ref<engine::GameObject>> ElectricFenceColliders;

    // Allocates the per-floor lists and the animation grid (floors x width x height, all empty);
    // negative sizes count as 0.
    void Init(int iNumFloors, int mapWidth, int mapHeight);
    // Every box directly under the layer becomes a humming fence, moved under a new "Colliders"
    // and cut into one-tile blocks; nothing for a null layer.
    void ProcessElectricFenceLayer(engine::GameObject* FenceCollisonLayer, int LayerIndex);
    // A piece for every block of the floor under a new "ElectricFenceAnims" (inactive until the
    // power is switched on); nothing when the floor has no blocks.
    void CreateAnimationObjectsForLayer(engine::GameObject* FenceCollisonLayer, int LayerIndex);
    // All fences powered (tag "ElectricFence", humming, pieces shown) or not (tag "Cuttable").
    void ToggleElectricFences(bool bOn);
    bool AreFencesOn() const { return m_bFencesOn; }
    // Takes the first block of the floor whose piece lies within half a tile of the position
    // (both axes, bounds included) out of the fence; nothing when none does.
    void RemoveFence(engine::Vector2 vPos, int iCurrentLayer);
    // The first cut-out block of the floor within half a tile of the position, and its index in
    // the removed list; null when there is none.
    const ElectricFenceBlock* GetRemovedElectricFenceAt(engine::Vector2 vPos, int iCurrentLayer,
                                                        int& iIndex) const;
    // Puts a cut-out block back, with its piece and a one-tile fence that takes the current power;
    // true when one was found.
    bool RestoreElectricFenceAt(engine::Vector2 vPos, int iCurrentLayer,
                                engine::GameObject* FenceCollisonLayer);
    // Shows or hides the pieces of that tile on every floor; cells without one are skipped.
    void SetElectricFenceVisibility(int tileX, int tileY, bool visible);
    engine::GameObject* GetAnimationObject(int floorIndex, int tileX, int tileY) const;

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<ElectricFenceManager>& f);

private:
    bool Cell(int floorIndex, int x, int y, size_t& index) const;
    bool HasFloor(int floorIndex) const;
    // The block's piece under the root, entered in the grid.
    engine::GameObject* MakeAnimation(ElectricFenceBlock& block, int floorIndex,
                                      engine::GameObject* fenceLayer, engine::GameObject* root);
    void ApplyPower(engine::GameObject* fence, bool on) const;

    static ElectricFenceManager* TheInstance;
    int m_Floors = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_bFencesOn = false;
    bool m_bInitialised = false;
    // Per floor: a block list was made (the layer had fences).
    std::vector<bool> m_HasBlocks;
    // Floor-major, then row by row.
    std::vector<engine::Ref<engine::GameObject>> ElectricFenceAnimsGrid;
};
