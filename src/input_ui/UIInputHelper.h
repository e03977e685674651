// Shows a text field's background sprite as selected or not.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISprite.h"

// Needs a UISprite and a UIInput on its own object: without either it logs an error and switches
// itself off.
class UIInputHelper : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<UIInputHelper>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    std::string m_SelectedSpriteName = "UI_Button_Hover_Filled";
    std::string m_UnselectedSpriteName = "UI_Button";
    engine::Ref<engine::UISprite> m_BackgroundSprite;
    engine::Ref<engine::UIInput> m_InputControl;
    bool m_IsSelectedCache = false;

private:
    void Show();
};
