// Transform hierarchy and world-space maths (rotation about z only).
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Local values are the source of truth, and world values are a cache filled on reading. A local
// setter stores its value and calls MarkDirty, which flags the subtree and tells the move
// listeners; a world getter goes through UpdateWorld, which refreshes the ancestors first. World
// setters convert into the parent's space and then use the local ones. SetParent relinks the
// object, recomputes its local values if asked and finally brings its active state in line with
// the new parent.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// One slot for each bit of m_MoveWatchBits, shared by all transforms.
Transform::MoveListener s_MoveListeners[8] = {};
}  // namespace

void Transform::SetMoveListener(int bit, MoveListener listener) {
    if (bit >= 0 && bit < 8) s_MoveListeners[bit] = listener;
}

void Transform::MarkDirty() {
    // A clean node has only clean ancestors, so a dirty node's subtree is already dirty.
    if (m_Dirty) return;
    // Flagged before the listeners run, so one that reads the world position here gets a fresh
    // value, not the old cache.
    m_Dirty = true;
    if (m_MoveWatchBits) {
        for (int bit = 0; bit < 8; ++bit) {
            // Watch bits 5 (binary 101) call listeners 0 and 2.
            if ((m_MoveWatchBits >> bit) & 1u && s_MoveListeners[bit]) s_MoveListeners[bit](this);
        }
    }
    for (Transform* c : m_Children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_Dirty) return;
    if (!m_Parent) {
        m_WorldPosition = m_LocalPosition;
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
    } else {
        // Must come first: the lines below read the parent's cached fields directly. It also keeps
        // the rule MarkDirty relies on, as no node becomes clean before its ancestors.
        m_Parent->UpdateWorld();
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        m_WorldRotation = m_Parent->m_WorldRotation + m_LocalRotation;
        m_WorldScale = Vector3::Scale(m_Parent->m_WorldScale, m_LocalScale);
    }
    m_Dirty = false;
}

// Scales, then rotates, then moves. At position (10, 0), rotation 90 and scale 2, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    Vector2 scaled{local.x * m_WorldScale.x, local.y * m_WorldScale.y};
    Vector2 r = Rotate(scaled, m_WorldRotation);
    return {m_WorldPosition.x + r.x, m_WorldPosition.y + r.y, m_WorldPosition.z + local.z * m_WorldScale.z};
}

// Undoes TransformPoint in reverse order: subtract, rotate back, divide. An axis of zero scale
// cannot be undone and gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    Vector2 d{world.x - m_WorldPosition.x, world.y - m_WorldPosition.y};
    Vector2 r = Rotate(d, -m_WorldRotation);
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(r.x, m_WorldScale.x), div(r.y, m_WorldScale.y),
            div(world.z - m_WorldPosition.z, m_WorldScale.z)};
}

void Transform::SetLocalPosition(Vector3 p) {
    if (p == m_LocalPosition) return;
    m_LocalPosition = p;
    m_Dirty = false;  // force the walk below
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    if (degrees == m_LocalRotation) return;
    m_LocalRotation = degrees;
    m_Dirty = false;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == m_LocalScale) return;
    m_LocalScale = s;
    m_Dirty = false;
    MarkDirty();
}

Vector3 Transform::GetPosition() const {
    UpdateWorld();
    return m_WorldPosition;
}
void Transform::SetPosition(Vector3 p) {
    // The parent's inverse takes its position, rotation and scale into account; a root's local and
    // world positions are the same.
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}
float Transform::GetRotation() const {
    UpdateWorld();
    return m_WorldRotation;
}
void Transform::SetRotation(float degrees) {
    // Rotations add up along the chain: under a parent at 30 degrees, a world rotation of 90 needs
    // a local 60.
    SetLocalRotation(m_Parent ? degrees - m_Parent->GetRotation() : degrees);
}
Vector3 Transform::GetLossyScale() const {
    UpdateWorld();
    return m_WorldScale;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Children.size())) return nullptr;
    return m_Children[index];
}

// A root is counted among its scene's roots; 0 also stands for no scene or not being listed.
int Transform::GetSiblingIndex() const {
    if (!m_Parent) {
        Scene* s = GetGameObject()->GetScene();
        if (!s) return 0;
        const auto& roots = s->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), GetGameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = m_Parent->m_Children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Does nothing for a root. The index counts places after this child is taken out: moving A to 2 in
// A, B, C leaves B, C and then gives B, C, A.
void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& sib = m_Parent->m_Children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this child, so it is one too many after the removal; SetSiblingIndex
    // clamps it to the end.
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

// A transform counts as its own child, which is how SetParent also refuses to put one under
// itself.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == parent) return true;
    }
    return false;
}

// Walks down one name at a time, taking the first match in sibling order without going back: if
// the first "A" has no "B", "A/B" fails even when a second "A" has one. Empty names are skipped,
// so "/A//B" works like "A/B", and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->m_Children) {
            if (c->GetGameObject()->GetName() == name && !c->GetGameObject()->IsDestroyRequested()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// Leaves the object in neither a child list nor a root list, so the caller must link it again.
void Transform::DetachFromParent() {
    if (m_Parent) {
        auto& sib = m_Parent->m_Children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        m_Parent = nullptr;
    } else if (Scene* s = GetGameObject()->m_Scene) {
        s->RemoveRoot(GetGameObject());
        GetGameObject()->m_Scene = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values and scene are read while the old links stand; detaching clears the parent, and
    // a root's scene with it.
    Vector3 worldPos = GetPosition();
    float worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    Scene* scene = GetGameObject()->GetScene();

    DetachFromParent();
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(this);
    } else {
        // A child that becomes a root stays in its scene; the active scene is only the fallback.
        Scene* target = scene ? scene : Application::Current().GetActiveScene();
        GetGameObject()->m_Scene = target;
        if (target) target->AddRoot(GetGameObject());
    }

    // The fields are written directly, not through the setters, so the whole change is reported by
    // the single MarkDirty below. Without this step the local values stay and the object moves
    // with its new parent.
    if (worldPositionStays) {
        if (m_Parent) {
            // World x 10 under an unrotated parent at x 4 with scale 2 becomes local 3, and a
            // world scale of 1 becomes 0.5.
            m_LocalPosition = m_Parent->InverseTransformPoint(worldPos);
            m_LocalRotation = worldRot - m_Parent->GetRotation();
            Vector3 ps = m_Parent->GetLossyScale();
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            m_LocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    m_Dirty = false;
    MarkDirty();

    GameObject* go = GetGameObject();
    // The parent's flag already covers its own ancestors, so one step up is enough. This comes
    // last, once links and local values are final.
    bool inHierarchy = go->m_ActiveSelf && (!m_Parent || m_Parent->GetGameObject()->m_ActiveInHierarchy);
    if (inHierarchy != go->m_ActiveInHierarchy) go->ApplyActiveInHierarchy(inHierarchy);
}

}  // namespace engine
