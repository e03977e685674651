// Spring motion of panels.
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

// Eases an object towards a target each frame, then switches itself off and raises Finished; Begin
// starts it again on the same component.
ENGINE_REGISTER_COMPONENT(SpringPanel)

void SpringPanel::DescribeFields(FieldTable<SpringPanel>& f) {
    ENGINE_FIELD(f, m_Target);
    ENGINE_FIELD(f, m_Strength);
}

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 targetLocal, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->m_Target = targetLocal;
    sp->m_Strength = strength;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    Transform* t = GetTransform();
    Vector3 before = t->GetLocalPosition();
    // The exponential makes the motion independent of frame rate: strength 10 over 0.1 s covers
    // about 63% of the way, in one step or several.
    float k = 1.0f - std::exp(-m_Strength * Time::UnscaledDeltaTime());
    Vector3 after = before + (m_Target - before) * k;
    bool done = (m_Target - after).SqrMagnitude() < 1e-4f;
    if (done) after = m_Target;
    if (auto* sv = GetComponent<UIScrollView>()) {
        sv->MoveRelative(after - before);
    } else {
        t->SetLocalPosition(after);
    }
    if (done) {
        // Disabled before the event, so a handler that calls Begin leaves the spring running.
        SetEnabled(false);
        m_Finished.Raise();
    }
}

}  // namespace engine
