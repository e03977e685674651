// The solitary manager's instance and vent covers.
#include "regime/SolitaryManager.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "regime/VentCover.h"

ENGINE_REGISTER_COMPONENT(SolitaryManager)

SolitaryManager* SolitaryManager::s_Instance = nullptr;

void SolitaryManager::AddVentCover(VentCover* cover) {
    if (!cover) return;
    for (const auto& c : m_VentCovers) {
        if (c.Get() == cover) return;
    }
    m_VentCovers.emplace_back(cover);
}

bool SolitaryManager::IsHoleAtPos(engine::Vector2 vPosIn) const {
    for (const engine::Vector2& h : holes) {
        if (std::fabs(h.x - vPosIn.x) <= 0.25f && std::fabs(h.y - vPosIn.y) <= 0.25f) return true;
    }
    return false;
}

bool SolitaryManager::IsWallHole(engine::Vector2 hole) const {
    for (const engine::Vector2& h : wallHoles) {
        if (h.x == hole.x && h.y == hole.y) return true;
    }
    return false;
}

void SolitaryManager::SendToSolitary(SolitaryCause solCause) {
    cause = solCause;
    engine::Log::Info("sent to solitary: " + engine::FieldCodec<SolitaryCause>::Format(solCause),
                      "SolitaryManager");
}

void SolitaryManager::Awake() {
    s_Instance = this;
}

void SolitaryManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}
