// Behaviour slots and sight.
#include "ai/AIBehaviourController.h"

#include <string_view>

#include "ai/AICharacter_Camera.h"
#include "ai/AISnitchResponse.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "items/ItemContainer.h"
#include "regime/Door.h"
#include "regime/RoutineManager.h"
#include "world/GameWorldManager.h"
#include "world/ObjectCanSeeOver.h"
#include "world/VedudevedaPhysics2D.h"

// Runs one behaviour slot per frame for a character or a camera, and answers whether it can see a
// point or an object. Update raises the first filled slot in a fixed order, while FixedUpdate
// raises the passive one on its own. The Trigger methods tell listeners that a behaviour has ended
// or should restart. Sight questions end in _CanISeeThisPoint, which checks the looker's state,
// the distance and the floor before it goes through the hits of a linecast. Those questions call
// Prepare themselves, so they work before Start has run.
ENGINE_REGISTER_COMPONENT(AIBehaviourController)

void AIBehaviourController::DescribeFields(engine::FieldTable<AIBehaviourController>& f) {
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, SightRange);
    ENGINE_FIELD(f, NightSightRange);
    ENGINE_FIELD(f, SightRangeInCombat);
    ENGINE_FIELD(f, SightRangeSnitch);
    ENGINE_FIELD(f, IsCamera);
}

// Looks up layers and components once; later calls return at once, so a snitch response added
// afterwards is not noticed. The character is searched for only when none was assigned and this is
// not a camera.
void AIBehaviourController::Prepare() {
    if (m_Prepared) return;
    m_Prepared = true;
    prisonLayerMask = engine::LayerMask::NameToLayer("Prison");
    prisonNPCWalkable = engine::LayerMask::NameToLayer("PrisonNPCWalkable");
    if (!character && !IsCamera) character = GetComponent<Character>();
    if (IsCamera) m_Camera = GetComponent<AICharacter_Camera>();
    m_SnitchResponse = GetComponent<AISnitchResponse>();
    m_Transform = GetTransform();
}

void AIBehaviourController::Start() {
    Prepare();
}

// ---------------------------------------------------------------- slots

void AIBehaviourController::Update() {
    // Being knocked out or bound stops these four slots only; FixedUpdate has no such test, so the
    // passive behaviour goes on.
    if (const Character* c = character.Get(); c && (c->isKnockedOut || c->isBound)) return;
    // The order is the priority: with combat and default both set, only combat is raised this
    // frame.
    for (BehaviourFunc* slot : {&DoCombatBehaviour, &DoPrimaryBehaviour, &DoBehaviour, &DoDefaultBehaviour}) {
        if (IsSet(*slot)) {
            slot->Raise();
            return;
        }
    }
}

void AIBehaviourController::FixedUpdate() {
    if (IsSet(DoPassiveBehaviour)) DoPassiveBehaviour.Raise();
}

// A finished event is raised only when its own slot is already empty, so the slot has to be
// cleared before this call. When combat has no listener or its slot is still filled, the primary
// pair is tried, and at most one of the two events goes out.
void AIBehaviourController::TriggerCombatBehaviourfinished() {
    if (IsSet(CombatBehaviourfinished) && !IsSet(DoCombatBehaviour)) {
        CombatBehaviourfinished.Raise();
    } else if (IsSet(PrimaryBehaviourfinished) && !IsSet(DoPrimaryBehaviour)) {
        PrimaryBehaviourfinished.Raise();
    }
}

void AIBehaviourController::TriggerPrimaryBehaviourfinished() {
    if (IsSet(PrimaryBehaviourfinished) && !IsSet(DoPrimaryBehaviour)) PrimaryBehaviourfinished.Raise();
}

void AIBehaviourController::TriggerRestartBehaviour() {
    if (IsSet(RestartBehaviour)) RestartBehaviour.Raise();
}

// ---------------------------------------------------------------- sight

bool AIBehaviourController::CanISeeThisObject(const engine::GameObject* obj) {
    if (!obj) return false;
    return CanISeeThisPoint(obj->GetTransform()->GetPosition(), obj);
}

bool AIBehaviourController::CanISeeThisFloorItem(const engine::GameObject& item) {
    return CanISeeThisPoint(item.GetTransform()->GetPosition(), nullptr);
}

// Later tests override earlier ones: looking round after a snitch beats combat, and combat beats
// night. Without a character only the normal and night ranges apply.
bool AIBehaviourController::CanISeeThisPoint(engine::Vector3 point, const engine::GameObject* obj) {
    Prepare();
    float range = SightRange;
    if (RoutineManager::IsSuperLightsOut()) range = NightSightRange;
    if (const Character* c = character.Get()) {
        if (const Combat* combat = c->combat.Get(); combat && combat->HasCombatants())
            range = SightRangeInCombat;
        if (const AISnitchResponse* response = m_SnitchResponse.Get(); response && response->IsLookingRound())
            range = SightRangeSnitch;
    }
    return _CanISeeThisPoint(point, range * range, obj);
}

// Uses the caller's range as it is, with no change for night, combat or snitching; the looker's
// state still counts.
bool AIBehaviourController::CanISeeThisPoint(engine::Vector3 point, float range,
                                             const engine::GameObject* obj) {
    return _CanISeeThisPoint(point, range * range, obj);
}

bool AIBehaviourController::_CanISeeThisPoint(engine::Vector3 point, float sqrRange,
                                              const engine::GameObject* obj) {
    Prepare();
    // Sleep blinds the looker here although it does not stop the slots in Update.
    if (const Character* c = character.Get(); c && (c->isKnockedOut || c->isBound || c->isAsleep))
        return false;
    if (const AICharacter_Camera* camera = m_Camera.Get(); camera && !camera->IsCameraWorking()) return false;
    const engine::Transform* own = m_Transform.Get();
    if (!own) return false;
    const engine::Vector3 p = own->GetPosition();
    ourPosition = {p.x, p.y};
    pointOfInterestPosition = {point.x, point.y};
    pointOfInterestDir = pointOfInterestPosition - ourPosition;
    // Both sides are squared, which saves a root. With a range of 5, an offset of (3, 4) gives 25
    // and still counts as in range.
    if (pointOfInterestDir.SqrMagnitude() > sqrRange) return false;
    pointOfInterestNormalisedDir = pointOfInterestDir.Normalized();

    GameWorldManager* world = GameWorldManager::GetInstance();
    uint32_t mask = 0;
    // The floor test also supplies the layer mask for the linecast, so it has to come first.
    if (!world || !world->IsOnSameFloor(GetGameObject(), obj, mask)) return false;

    // The hits lie in a shared list, so nothing inside the loop may start another cast. They are
    // judged in list order, and the first one that reaches the target or blocks decides.
    const int hits = VedudevedaPhysics2D::LinecastAll(ourPosition, pointOfInterestPosition, mask);
    const engine::GameObject* self = GetGameObject();
    for (int i = 0; i < hits; ++i) {
        const engine::RaycastHit2D& hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)];
        if (!hit.collider || hit.IsTrigger()) continue;
        const engine::GameObject* go = hit.GetGameObject();
        if (!go) continue;
        const int layer = go->GetLayer();
        if (layer != prisonLayerMask && layer != prisonNPCWalkable) continue;
        // The line starts inside the looker's own body.
        if (go->GetTransform()->IsChildOf(self->GetTransform())) continue;
        // The target is tested before blocking, so an object that would itself block sight, such
        // as a closed door, can still be seen.
        if (obj && HitReachesTarget(go, obj)) return true;
        if (HitBlocks(go)) return false;
    }
    // A line without a deciding hit counts as sight, even if the target's own collider was never
    // met.
    return true;
}

// A hit on the target or anything below it counts. A hit on a parent counts only when the names
// match, so a container object with another name does not pass for what is inside it.
bool AIBehaviourController::HitReachesTarget(const engine::GameObject* hit,
                                             const engine::GameObject* target) {
    const engine::Transform* h = hit->GetTransform();
    const engine::Transform* t = target->GetTransform();
    if (h->IsChildOf(t)) return true;
    return t->IsChildOf(h) && hit->GetName() == target->GetName();
}

// Bars block only while their item container holds something. A name starting with Door blocks
// unless its Door component is open or invisible, so one without that component blocks. Anything
// else blocks unless it carries ObjectCanSeeOver.
bool AIBehaviourController::HitBlocks(const engine::GameObject* hit) {
    const std::string_view name = hit->GetName();
    if (name == "Bars") {
        const ItemContainer* bars = hit->GetComponent<ItemContainer>();
        return bars && bars->Count() > 0;
    }
    if (name.starts_with("Door")) {
        const Door* door = hit->GetComponent<Door>();
        return !(door && (door->isInvisible || door->IsOpen()));
    }
    return hit->GetComponent<ObjectCanSeeOver>() == nullptr;
}
