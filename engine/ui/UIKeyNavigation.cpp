// Key navigation.
#include "engine/ui/UIKeyNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Moves the UI selection between objects in answer to arrow keys. Enabled components stand in one
// shared list; OnKey asks GetNeighbour, which goes through the virtual getters to Pick, and Pick
// takes the explicit neighbour or lets Find score the list. The list holds bare pointers, so
// OnDisable has to take each component out again.
ENGINE_REGISTER_COMPONENT(UIKeyNavigation)

namespace {
// Per application: cleared when a new UI module starts.
struct NavList {
    // Only compared with the current module, never dereferenced, so it may outlast the module it
    // points to.
    const UIModule* owner = nullptr;
    std::vector<UIKeyNavigation*> list;
};
std::vector<UIKeyNavigation*>& List() {
    static NavList s;
    if (s.owner != UIModule::Get()) {
        s.owner = UIModule::Get();
        s.list.clear();
    }
    return s.list;
}

Vector2 CenterOf(const GameObject* go) {
    if (auto* w = go->GetComponent<UIWidget>()) {
        Vector3 c[4];
        w->GetWorldCorners(c);
        // The mean of two opposite corners is the centre wherever in the widget its transform's
        // position lies.
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    Vector3 p = go->GetTransform()->GetPosition();
    return {p.x, p.y};
}
}  // namespace

void UIKeyNavigation::DescribeFields(FieldTable<UIKeyNavigation>& f) {
    ENGINE_FIELD(f, m_Constraint);
    ENGINE_FIELD(f, m_OnUp);
    ENGINE_FIELD(f, m_OnDown);
    ENGINE_FIELD(f, m_OnLeft);
    ENGINE_FIELD(f, m_OnRight);
    ENGINE_FIELD(f, m_StartsSelected);
}

const std::vector<UIKeyNavigation*>& UIKeyNavigation::GetAll() {
    return List();
}

UIKeyNavigation* UIKeyNavigation::GetFirstActive() {
    for (UIKeyNavigation* n : List()) {
        if (n->IsActiveAndEnabled()) return n;
    }
    return nullptr;
}

GameObject* UIKeyNavigation::Find(Vector2 dir) const {
    Vector2 from = CenterOf(GetGameObject());
    GameObject* best = nullptr;
    float bestScore = Mathf::Infinity;
    for (UIKeyNavigation* n : List()) {
        if (n == this || !n->IsActiveAndEnabled()) continue;
        // A greyed-out button cannot be pressed, so the search passes over it.
        if (auto* b = n->GetGameObject()->GetComponent<UIButton>(); b && !b->IsEnabled()) continue;
        Vector2 d = CenterOf(n->GetGameObject()) - from;
        float along = Vector2::Dot(d, dir);
        // Objects behind or exactly level with this one are no candidates.
        if (along <= 0.0f) continue;
        // The size of the cross product is the sideways distance. For direction (0, 1), an offset
        // of (30, 40) scores 40 + 2 * 30 = 100 and loses to (0, 90), which scores 90.
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = n->GetGameObject();
        }
    }
    return best;
}

GameObject* UIKeyNavigation::Pick(const Ref<GameObject>& explicitOne, Vector2 dir, bool autoAllowed) const {
    // Raw tells whether a neighbour was set, Get whether it can still be had. One that is set but
    // gone or inactive gives null; Find is not tried in its place.
    if (explicitOne.Raw()) {
        GameObject* go = explicitOne.Get();
        return go && go->ActiveInHierarchy() ? go : nullptr;
    }
    if (!autoAllowed || m_Constraint == Constraint::Explicit) return nullptr;
    return Find(dir);
}

GameObject* UIKeyNavigation::GetUp() const {
    // The constraint limits only the automatic search: an explicit neighbour is used even in a
    // direction the constraint rules out.
    return Pick(m_OnUp, Vector2::up(), m_Constraint != Constraint::Horizontal);
}
GameObject* UIKeyNavigation::GetDown() const {
    return Pick(m_OnDown, Vector2::down(), m_Constraint != Constraint::Horizontal);
}
GameObject* UIKeyNavigation::GetLeft() const {
    return Pick(m_OnLeft, Vector2::left(), m_Constraint != Constraint::Vertical);
}
GameObject* UIKeyNavigation::GetRight() const {
    return Pick(m_OnRight, Vector2::right(), m_Constraint != Constraint::Vertical);
}

GameObject* UIKeyNavigation::GetNeighbour(KeyCode key) const {
    switch (key) {
        case KeyCode::UpArrow:
            return GetUp();
        case KeyCode::DownArrow:
            return GetDown();
        case KeyCode::LeftArrow:
            return GetLeft();
        case KeyCode::RightArrow:
            return GetRight();
        default:
            return nullptr;
    }
}

void UIKeyNavigation::OnKey(KeyCode key) {
    if (GameObject* next = GetNeighbour(key)) UICamera::SetSelectedObject(next);
}

void UIKeyNavigation::OnEnable() {
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (m_StartsSelected) {
        GameObject* sel = UICamera::GetSelectedObject();
        // An inactive selected object counts as none, so this one may take over; an active
        // selection is left alone.
        if (!sel || !sel->ActiveInHierarchy()) UICamera::SetSelectedObject(GetGameObject());
    }
}

void UIKeyNavigation::OnDisable() {
    std::erase(List(), this);
}

}  // namespace engine
