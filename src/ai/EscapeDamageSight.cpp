// The escape damage an AI character sees.
#include "ai/EscapeDamageSight.h"

#include "ai/AIBehaviourController.h"
#include "engine/core/Transform.h"
#include "regime/VentCover.h"

namespace EscapeDamageSight {

namespace {
// Tests registered damage points against one character's sight and stops at the first hit, so with
// a cut fence and a chipped wall both in view the answer is Fence. Flat points are placed at z = 0
// for the sight test.
engine::Vector3 At(engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}
}  // namespace

SolitaryManager::SolitaryCause FirstSeen(AIBehaviourController& eyes, const SolitaryManager& solitary) {
    using Cause = SolitaryManager::SolitaryCause;
    for (const engine::Vector2& hole : solitary.GetHoles()) {
        // The desk is looked up only for a hole that is seen. A covered hole does not end the
        // search; the next one is tried.
        if (eyes.CanISeeThisPoint(At(hole), nullptr) && !solitary.IsHoleCoveredByDesk(hole))
            return Cause::Hole;
    }
    for (const engine::Vector2& hole : solitary.GetFenceHoles()) {
        if (eyes.CanISeeThisPoint(At(hole), nullptr)) return Cause::Fence;
    }
    for (const engine::Vector2& hole : solitary.GetWallHoles()) {
        if (eyes.CanISeeThisPoint(At(hole), nullptr)) return Cause::Wall;
    }
    for (const engine::Ref<VentCover>& ref : solitary.GetVentCovers()) {
        const VentCover* cover = ref.Get();
        // The reference can be empty, and a cover still in place is no damage; both are passed
        // over.
        if (!cover || !cover->IsRemoved()) continue;
        const engine::Vector3 p = cover->GetTransform()->GetPosition();
        if (eyes.CanISeeThisPoint({p.x, p.y, 0.0f}, nullptr)) return Cause::Vent;
    }
    return Cause::INVALID;
}

}  // namespace EscapeDamageSight
