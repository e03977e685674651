// Centres a scroll view on one child of its object (a grid's items), by spring.
//
// Sits on the object whose children are the items (usually the grid) inside a scroll view.
// CenterOn springs the view so the child's position comes to the middle of the panel's window
// (along the view's movement); Recenter picks the child nearest that middle. A drag of the view
// ends with a Recenter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"

namespace engine {

class UIScrollView;

class UICenterOnChild : public Component {
public:
    void CenterOn(Transform* target);
    void Recenter();
    // The child last centred on; null before the first.
    GameObject* GetCenteredObject() const { return m_CenteredObject.Get(); }
    // Raised with the child whenever a centring starts.
    Event<GameObject*>& Centered() { return m_Centered; }
    UIScrollView* GetScrollView() const;

    static void DescribeFields(FieldTable<UICenterOnChild>& f);
    void Start() override;
    void OnDestroy() override;

    // Data fields.
    float m_SpringStrength = 8.0f;

private:
    Ref<GameObject> m_CenteredObject;
    Event<GameObject*> m_Centered;
    Ref<UIScrollView> m_Subscribed;
    EventKey m_Key = 0;
};

}  // namespace engine
