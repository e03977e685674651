// A button of a slide-in panel: its toolkit button, sprite and label, and its one hit area.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// The toolkit has one kind of hit box (UIHitArea), so the 2D and the 3D set-ups are the same:
// exactly one hit area on the object, of the sprite's size, following it. While the component is
// disabled (a panel sliding out) its hit area is off, so the button cannot be pressed.
class Ws4Button : public engine::Component {
public:
    // Looked up on first use and again whenever the cached one is gone.
    engine::UIButton* Button();
    engine::UISprite* Sprite();
    // The first label on the object or below it.
    engine::UILabel* Label();

    void Set2D() { FitHitArea(); }
    void Set3D() { FitHitArea(); }

    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::UIButton> m_button;
    engine::Ref<engine::UISprite> m_sprite;
    engine::Ref<engine::UILabel> m_label;

private:
    void FitHitArea();
    void EnableHitArea(bool on);
};
