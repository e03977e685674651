// Point comparisons, modulo, the cryptographic byte source, and gaps cut into wall and fence colliders.
#include "framework/ExtensionMethods.h"

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

// Compares 2D points axis by axis, computes a floored modulo, draws a random byte and opens
// one-unit gaps in box colliders. The two comparisons that accept a tolerance try EpsilonCheck
// before their exact test. RemoveAreaAt does the cutting: it has CreateInvisibleDoor fill the gap,
// then destroys, shortens or splits the box. The door comes first because it takes its depth and
// floor from the object about to change.
bool ExtensionMethods::EpsilonCheck(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return q.x >= p.x - Epsilon && q.x <= p.x + Epsilon && q.y >= p.y - Epsilon && q.y <= p.y + Epsilon;
}

// LT and GT are not opposites: for (1, 5) and (2, 3) both are false, because the axes disagree.
bool ExtensionMethods::LT(engine::Vector2 p, engine::Vector2 q) {
    return p.x < q.x && p.y < q.y;
}

bool ExtensionMethods::GT(engine::Vector2 p, engine::Vector2 q) {
    return p.x > q.x && p.y > q.y;
}

// The tolerance counts only when both axes are within it. LE((1, 5.05), (2, 5), 0.1) is false: x
// differs by 1, so EpsilonCheck fails, and the exact test then rejects 5.05 <= 5.
bool ExtensionMethods::LE(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return EpsilonCheck(p, q, Epsilon) || (p.x <= q.x && p.y <= q.y);
}

bool ExtensionMethods::GE(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return EpsilonCheck(p, q, Epsilon) || (p.x > q.x && p.y > q.y);
}

// Flooring rounds a negative quotient down, not towards zero: mod(1, -4) has floor(-0.25) = -1,
// giving 1 - 4 = -3.
float ExtensionMethods::mod(float a, float b) {
    return a - std::floor(a / b) * b;
}

uint8_t ExtensionMethods::CryptoRandomByte() {
    // Built on the first call and shared by later ones.
    static std::random_device device;
    return static_cast<uint8_t>(device() & 0xFFu);
}

// ---------------------------------------------------------------- gaps in walls and fences

engine::GameObject* ExtensionMethods::CreateInvisibleDoor(engine::GameObject* objectToReplace,
                                                          engine::Vector2 split) {
    if (!objectToReplace) {
        engine::Log::Error("no object to put an invisible door in place of", "ExtensionMethods");
        return nullptr;
    }
    const auto* door = engine::Resources::Load<engine::Template>(kInvisibleDoorTemplate);
    if (!door) {
        engine::Log::Error(std::string("the invisible door template \"") + kInvisibleDoorTemplate +
                               "\" is missing; no door in the gap of " + objectToReplace->GetName(),
                           "ExtensionMethods");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.position = engine::Vector3{split.x, split.y, objectToReplace->GetTransform()->GetPosition().z};
    if (GameWorldManager* world = GameWorldManager::GetInstance()) {
        if (const GameFloor* floor = world->GetFloorObjectIsOn(objectToReplace)) {
            if (engine::GameObject* layer = floor->ObjectsLayer.Get()) options.parent = layer->GetTransform();
        }
    }
    return engine::Instantiate(door, options);
}

void ExtensionMethods::RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split) {
    if (!box) return;
    engine::GameObject* go = box->GetGameObject();
    const engine::Vector2 size = box->GetSize();
    if (size.x != 1.0f && size.y != 1.0f) return;
    // This case must come before the strip code, where taking one unit off would leave a box of
    // length 0.
    if (size.x == 1.0f && size.y == 1.0f) {
        CreateInvisibleDoor(go, split);
        engine::Destroy(go);
        return;
    }
    // Measured from the box's own centre: a box offset from its object (the map's boxes sit at
    // their object's corner) keeps its offset, and every part is placed by moving its object.
    engine::Transform* t = go->GetTransform();
    const engine::Vector3 p3 = t->GetPosition();
    const engine::Vector2 offset = box->GetOffset();
    const engine::Vector2 P{p3.x + offset.x, p3.y + offset.y};
    const bool vertical = size.x <= size.y;
    const engine::Vector2 H = size * 0.5f;
    const engine::Vector2 L = -H, U = H;
    // Relative to the box centre, the same frame as L and U, so the three can be subtracted
    // directly.
    const engine::Vector2 S = split - P;
    CreateInvisibleDoor(go, split);
    // The object of a part whose box centre is c.
    auto objectAt = [&](engine::Vector2 c) { return engine::Vector3{c.x - offset.x, c.y - offset.y, p3.z}; };

    const engine::Vector2 shorter =
        vertical ? engine::Vector2{size.x, size.y - 1.0f} : engine::Vector2{size.x - 1.0f, size.y};
    const engine::Vector3 along =
        vertical ? engine::Vector3{0.0f, 0.5f, 0.0f} : engine::Vector3{0.5f, 0.0f, 0.0f};
    if ((S - L).Magnitude() <= 1.0f) {
        // SetSize shrinks evenly about the centre, so the half-unit move puts the far edge back. A
        // 1 x 5 strip centred on y = 0 and cut at y = -2 gets height 4 and centre 0.5, covering
        // -1.5 to 2.5.
        box->SetSize(shorter);
        t->SetPosition(p3 + along);
        return;
    }
    if ((U - S).Magnitude() <= 1.0f) {
        box->SetSize(shorter);
        t->SetPosition(p3 - along);
        return;
    }
    engine::InstantiateOptions options;
    options.parent = t->GetParent();
    engine::GameObject* copy = engine::Instantiate(static_cast<const engine::GameObject*>(go), options);
    if (!copy) return;
    copy->SetName(go->GetName() + "_Split");
    auto* copyBox = copy->GetComponent<engine::BoxCollider2D>();
    if (!copyBox) copyBox = copy->AddComponent<engine::BoxCollider2D>();
    copyBox->SetOffset(offset);
    copyBox->SetIsTrigger(box->IsTrigger());
    if (vertical) {
        // With a 1 x 5 strip centred on 0 and cut at 0, this part gets height 2 and centre -1.5,
        // the copy height 2 and centre 1.5, which leaves -0.5 to 0.5 open. P, S, L and U were
        // computed before anything moved, so moving one part does not disturb the other.
        box->SetSize({size.x, (S.y - 0.5f) - L.y});
        t->SetPosition(objectAt({P.x, P.y + (L.y + S.y - 0.5f) / 2.0f}));
        copyBox->SetSize({size.x, U.y - (S.y + 0.5f)});
        copy->GetTransform()->SetPosition(objectAt({P.x, P.y + (U.y + S.y + 0.5f) / 2.0f}));
    } else {
        box->SetSize({(S.x - 0.5f) - L.x, size.y});
        t->SetPosition(objectAt({P.x + (L.x + S.x - 0.5f) / 2.0f, P.y}));
        copyBox->SetSize({U.x - (S.x + 0.5f), size.y});
        copy->GetTransform()->SetPosition(objectAt({P.x + (U.x + S.x + 0.5f) / 2.0f, P.y}));
    }
}
