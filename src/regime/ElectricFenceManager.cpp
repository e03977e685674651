// The electric fence manager's instance, animation grid, switching and fence restoring.
#include "regime/ElectricFenceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ElectricFenceManager)

ElectricFenceManager* ElectricFenceManager::s_Instance = nullptr;

void ElectricFenceManager::Awake() {
    s_Instance = this;
}

void ElectricFenceManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void ElectricFenceManager::Init(int floorCount, int mapWidth, int mapHeight) {
    m_Floors = std::max(floorCount, 0);
    m_Width = std::max(mapWidth, 0);
    m_Height = std::max(mapHeight, 0);
    m_Animations.assign(
        static_cast<size_t>(m_Floors) * static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), {});
}

void ElectricFenceManager::ProcessElectricFenceLayer(engine::GameObject* /*collisionLayer*/,
                                                     int /*floorIndex*/) {}

void ElectricFenceManager::CreateAnimationObjectsForLayer(engine::GameObject* /*collisionLayer*/,
                                                          int /*floorIndex*/) {}

void ElectricFenceManager::ToggleElectricFences(bool on) {
    m_bFencesOn = on;
}

bool ElectricFenceManager::Cell(int floorIndex, int x, int y, size_t& index) const {
    if (floorIndex < 0 || floorIndex >= m_Floors || x < 0 || x >= m_Width || y < 0 || y >= m_Height)
        return false;
    index = (static_cast<size_t>(floorIndex) * static_cast<size_t>(m_Height) + static_cast<size_t>(y)) *
                static_cast<size_t>(m_Width) +
            static_cast<size_t>(x);
    return true;
}

void ElectricFenceManager::SetElectricFenceVisibility(int tileX, int tileY, bool visible) {
    for (int f = 0; f < m_Floors; ++f) {
        size_t i = 0;
        if (!Cell(f, tileX, tileY, i)) return;
        if (engine::GameObject* go = m_Animations[i].Get()) go->SetActive(visible);
    }
}

void ElectricFenceManager::SetAnimationObject(int floorIndex, int tileX, int tileY,
                                              engine::GameObject* animation) {
    size_t i = 0;
    if (Cell(floorIndex, tileX, tileY, i)) m_Animations[i] = animation;
}

engine::GameObject* ElectricFenceManager::GetAnimationObject(int floorIndex, int tileX, int tileY) const {
    size_t i = 0;
    return Cell(floorIndex, tileX, tileY, i) ? m_Animations[i].Get() : nullptr;
}

bool ElectricFenceManager::RestoreElectricFenceAt(engine::Vector2 /*position*/, int /*floorIndex*/,
                                                  engine::GameObject* /*fenceLayer*/) {
    return false;
}

void ElectricFenceManager::RemoveFence(engine::Vector2 vPos, int iCurrentLayer) {
    const auto near = [&](const FencePiece& piece) {
        return piece.floorIndex == iCurrentLayer && std::fabs(piece.position.x - vPos.x) <= 0.5f &&
               std::fabs(piece.position.y - vPos.y) <= 0.5f;
    };
    const auto it = std::find_if(m_Fences.begin(), m_Fences.end(), near);
    if (it == m_Fences.end()) return;
    FencePiece piece = *it;
    m_Fences.erase(it);
    size_t i = 0;
    if (Cell(piece.floorIndex, piece.tileX, piece.tileY, i)) {
        if (engine::GameObject* animation = m_Animations[i].Get()) engine::Destroy(animation);
        m_Animations[i] = nullptr;
    }
    if (engine::GameObject* go = piece.object.Get()) engine::Destroy(go);
    piece.object = nullptr;
    m_RemovedFences.push_back(piece);
}
