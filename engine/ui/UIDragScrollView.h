// Passes presses, drags and wheel steps on its object to the scroll view above it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventReceiver {
public:
    // The set one, else the nearest scroll view on the parents.
    UIScrollView* GetScrollView() const;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

    static void DescribeFields(FieldTable<UIDragScrollView>& f);

    // Data fields.
    Ref<UIScrollView> m_ScrollView;
};

}  // namespace engine
