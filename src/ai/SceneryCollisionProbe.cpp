// Graph scans that look past the people.
#include "ai/SceneryCollisionProbe.h"

#include "characters/Character.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

// Tests a box against the level's colliders and answers at the first solid one that has no
// Character on it or its parents; triggers and null entries are passed over.
bool SceneryCollisionProbe::IsBoxBlocked(engine::Vector2 centre, engine::Vector2 size, uint32_t layerMask,
                                         engine::ZRange depth) {
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapBoxAll(centre, size, 0.0f, layerMask, depth.min, depth.max)) {
        if (c && !c->IsTrigger() && !c->GetComponentInParent<Character>()) return true;
    }
    return false;
}
