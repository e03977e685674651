// The level's electric fences: the per-floor animation grid, switching, visibility and restoring.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The fences themselves (live fence pieces with their sounds, the fence blocks of each layer and
// their animations) come with the security subsystem; until then no layer yields a fence block,
// so the grid stays empty unless animation objects are entered into it, and no piece is removed
// or restored. The world floors manager sets the grid up at start and lets the culling show and
// hide the animations with the tiles under them.
class ElectricFenceManager : public engine::Component {
public:
    // The level's manager, or null when the level has none.
    static ElectricFenceManager* GetInstance() { return s_Instance; }

    // Allocates the per-floor animation grid, floors x width x height cells, all empty; negative
    // sizes count as 0.
    void Init(int floorCount, int mapWidth, int mapHeight);
    // Turns the boxes of that floor's electric fence collision layer into live fences (none yet);
    // nothing for a null layer.
    void ProcessElectricFenceLayer(engine::GameObject* collisionLayer, int floorIndex);
    // Makes the animation object of every fence block of that floor under a child
    // "ElectricFenceAnims" of the layer object and enters each in the grid (no blocks yet).
    void CreateAnimationObjectsForLayer(engine::GameObject* collisionLayer, int floorIndex);
    // Switches all fences on or off.
    void ToggleElectricFences(bool on);
    bool AreFencesOn() const { return m_bFencesOn; }
    // Shows or hides the animation object at that tile on every floor; nothing where there is
    // none or outside the grid.
    void SetElectricFenceVisibility(int tileX, int tileY, bool visible);
    // Enters an animation object at a cell of the grid (null empties it); ignored outside.
    void SetAnimationObject(int floorIndex, int tileX, int tileY, engine::GameObject* animation);
    engine::GameObject* GetAnimationObject(int floorIndex, int tileX, int tileY) const;

    // When an electric fence piece was removed at that position on that floor, rebuilds it under
    // the floor's electric fence collision layer and returns true; else false.
    bool RestoreElectricFenceAt(engine::Vector2 position, int floorIndex, engine::GameObject* fenceLayer);

    // A live fence piece: its centre, floor, grid cell and object.
    struct FencePiece {
        engine::Vector2 position;
        int floorIndex = 0;
        int tileX = 0;
        int tileY = 0;
        engine::Ref<engine::GameObject> object;
    };
    void AddFencePiece(const FencePiece& piece) { m_Fences.push_back(piece); }
    // Removes the first piece of that floor within half a tile of the position (both axes): its
    // grid animation is destroyed and cleared, its object destroyed, and the piece kept with the
    // removed ones; nothing when there is none.
    void RemoveFence(engine::Vector2 vPos, int iCurrentLayer);
    const std::vector<FencePiece>& GetFences() const { return m_Fences; }
    const std::vector<FencePiece>& GetRemovedFences() const { return m_RemovedFences; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool Cell(int floorIndex, int x, int y, size_t& index) const;

    static ElectricFenceManager* s_Instance;
    int m_Floors = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_bFencesOn = false;
    // Floor-major, then row by row.
    std::vector<engine::Ref<engine::GameObject>> m_Animations;
    std::vector<FencePiece> m_Fences;
    std::vector<FencePiece> m_RemovedFences;
};
