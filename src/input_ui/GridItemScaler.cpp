// Carousel item scaling.
#include "input_ui/GridItemScaler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIWidget.h"

// Scales and fades the listed objects of one carousel item from the focus and distance its tracker
// reports. The originals must be recorded before LateUpdate first changes the objects, since the
// counter modes work from them.
ENGINE_REGISTER_COMPONENT(GridItemScaler)

namespace {
engine::Vector3 Divide(engine::Vector3 a, engine::Vector3 b) {
    auto div = [](float x, float y) { return y != 0.0f ? x / y : x; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void GridItemScaler::RecordInitial() {
    for (ItemScale& e : m_ItemScales) {
        if (engine::GameObject* go = e.m_Item.Get()) {
            // Takes the values as they are now, so a call after scaling has begun makes the scaled
            // ones the new originals.
            e.m_InitialLocalScale = go->GetTransform()->GetLocalScale();
            e.m_InitialLocalPosition = go->GetTransform()->GetLocalPosition();
        }
    }
}

void GridItemScaler::Awake() {
    RecordInitial();
}

void GridItemScaler::LateUpdate() {
    if (!m_GridItemHelper) {
        for (engine::Transform* t = GetTransform(); t && !m_GridItemHelper; t = t->GetParent())
            m_GridItemHelper = t->GetGameObject()->GetComponent<GridItemHelper>();
    }
    GridItemHelper* helper = m_GridItemHelper.Get();
    if (m_ItemScales.empty() || !helper) return;
    const bool focused = helper->FocusedGridItem() == GetTransform();
    const float t = 1.0f - helper->FocusedGridItemDist();
    for (const ItemScale& e : m_ItemScales) {
        engine::GameObject* go = e.m_Item.Get();
        if (!go) continue;
        engine::Transform* tr = go->GetTransform();
        engine::Transform* parent = tr->GetParent();
        const engine::Vector3 parentScale = parent ? parent->GetLocalScale() : engine::Vector3::one();
        if (e.m_CounterScale) {
            // A recorded scale of 1 under a parent at 2 becomes 0.5, so the product stays 1. The
            // parent's scale is this frame's only if its own entry comes earlier in the list.
            tr->SetLocalScale(Divide(e.m_InitialLocalScale, parentScale));
        } else {
            engine::Vector3 s = e.m_InitialScale;
            // At distance 0.25, t is 0.75, so a scale from 1 to 1.4 gives 1.3. Half a cell away t
            // is 0, so nothing jumps when the focus passes to a neighbour.
            if (focused) s = s + (e.m_FinalScale - e.m_InitialScale) * t;
            tr->SetLocalScale(s);
        }
        if (e.m_CounterPosition) tr->SetLocalPosition(Divide(e.m_InitialLocalPosition, parentScale));
        float alpha = e.m_InitialAlpha;
        if (focused) alpha += t * (e.m_FinalAlpha - e.m_InitialAlpha);
        if (auto* w = go->GetComponent<engine::UIWidget>()) {
            w->SetAlpha(alpha);
        } else if (auto* r = go->GetComponent<engine::SpriteRenderer>()) {
            r->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }
    }
}
