// The credits' end marker.
#include "frontend/LastCreditItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

// Watches the marker with two latches: it must first be seen on screen, and only then does leaving
// the screen count as finished. A marker still waiting below the view is therefore not taken for
// one that has passed. Reset clears both for another run.
ENGINE_REGISTER_COMPONENT(LastCreditItem)

void LastCreditItem::DescribeFields(engine::FieldTable<LastCreditItem>& f) {
    ENGINE_FIELD(f, m_bOnSceen);
    ENGINE_FIELD(f, m_bBackOffScreen);
}

engine::Camera* LastCreditItem::UICameraView() {
    if (!m_Camera) {
        if (engine::UICamera* ui = engine::UICamera::FindCameraForLayer(GetGameObject()->GetLayer()))
            m_Camera = ui->GetComponent<engine::Camera>();
        // A newly found camera may sit under another root, so the old half-height is dropped and
        // worked out again below.
        m_HalfHeight = 0.0f;
    }
    if (m_Camera && m_HalfHeight <= 0.0f) {
        engine::UIRoot* root = m_Camera->GetGameObject()->GetComponentInParent<engine::UIRoot>();
        m_HalfHeight = root ? root->GetActiveHeight() * 0.5f : 360.0f;
        // Keeps the divisor in OnScreenCheck above zero.
        if (m_HalfHeight <= 0.0f) m_HalfHeight = 360.0f;
    }
    return m_Camera.Get();
}

bool LastCreditItem::OnScreenCheck() {
    engine::Camera* camera = UICameraView();
    if (!camera) return false;
    const engine::Vector3 p = camera->GetTransform()->InverseTransformPoint(GetTransform()->GetPosition());
    // Both axes are divided by the half-height, which keeps them in one unit: with 360, a local y
    // of 180 becomes 0.5.
    const float x = p.x / m_HalfHeight, y = p.y / m_HalfHeight;
    const engine::Rect r = camera->GetRect();
    // The lower edges count as inside and the upper ones as outside, so at a yMax of 1 a marker at
    // y = 360 has just left.
    return x >= r.xMin() && x < r.xMax() && y >= r.yMin() && y < r.yMax();
}

void LastCreditItem::Reset() {
    m_bOnSceen = false;
    m_bBackOffScreen = false;
}

void LastCreditItem::Update() {
    if (!m_bOnSceen) {
        if (OnScreenCheck()) m_bOnSceen = true;
    } else if (!m_bBackOffScreen && !OnScreenCheck()) {
        m_bBackOffScreen = true;
    }
}
