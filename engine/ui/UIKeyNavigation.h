// Key and controller navigation between UI objects: explicit neighbours, or the nearest object.
//
// "OnKey" with an arrow key moves the selection from this object to its neighbour in that
// direction: the explicit neighbour when one is set (it must be active; otherwise the selection
// stays), else, when the constraint allows that direction, the nearest object with an enabled
// navigation component whose centre lies that way (the least distance along the direction plus
// twice the distance across it; ties go to the earlier enabled; a disabled button is passed over).
// Constraints: None finds all four directions, Vertical only up and down, Horizontal only left and right,
// Explicit none.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIKeyNavigation : public Component, public UIEventReceiver {
public:
    enum class Constraint { None, Vertical, Horizontal, Explicit };

    // The neighbours; a subclass may override one (the game overrides "up" for some screens).
    virtual GameObject* GetUp() const;
    virtual GameObject* GetDown() const;
    virtual GameObject* GetLeft() const;
    virtual GameObject* GetRight() const;
    // The neighbour for an arrow key; null for other keys and when there is none.
    GameObject* GetNeighbour(KeyCode key) const;

    void OnKey(KeyCode key) override;

    // Enabled navigation components in the order they were enabled.
    static const std::vector<UIKeyNavigation*>& GetAll();
    // The first of them whose object is active; null when there is none.
    static UIKeyNavigation* GetFirstActive();

    static void DescribeFields(FieldTable<UIKeyNavigation>& f);
    void OnEnable() override;
    void OnDisable() override;

    // Data fields.
    Constraint m_Constraint = Constraint::None;
    Ref<GameObject> m_OnUp;
    Ref<GameObject> m_OnDown;
    Ref<GameObject> m_OnLeft;
    Ref<GameObject> m_OnRight;
    // Selects its object when enabled while nothing (active) is selected.
    bool m_StartsSelected = false;

private:
    GameObject* Find(Vector2 direction) const;
    GameObject* Pick(const Ref<GameObject>& explicitOne, Vector2 direction, bool autoAllowed) const;
};
ENGINE_ENUM_NAMES(UIKeyNavigation::Constraint, None, Vertical, Horizontal, Explicit)

}  // namespace engine
