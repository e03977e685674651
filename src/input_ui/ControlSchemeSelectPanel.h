// The first-run choice of the on-screen control scheme: virtual buttons, touch, or a controller.
#pragma once

#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "input_ui/SimplePanel.h"

// The selection starts at VIRTUAL whatever scheme is stored (on a desktop at CONTROLLER, which is
// named for the keys there), and steps round the three choices.
// Each shows its name on the scheme button, a description and a picture. Confirming closes the
// panel and stores the scheme: VIRTUAL and CONTROLLER the virtual buttons, TOUCH the touch scheme.
class ControlSchemeSelectPanel : public SimplePanel {
public:
    enum class CONTROLS_SELECTION : int32_t { VIRTUAL = 0, TOUCH = 1, CONTROLLER = 2, MAX = 3 };

    struct Choice {
        const char* nameKey;
        const char* descriptionKey;
        const char* spriteName;
        int scheme;
    };
    // The three choices, by CONTROLS_SELECTION.
    static const Choice& ChoiceOf(CONTROLS_SELECTION selection);

    void OnNextControlScheme();
    void OnPrevControlScheme();
    // Confirms the selection.
    void OnSelect() override;
    void OnShow() override;
    // The texts and picture of the current selection; missing widgets are skipped.
    void SetContents();

    void Awake() override;
    // While it takes the stack's input, Left and Right (a controller's d-pad or stick) step
    // through the choices as the arrows do.
    void Update() override;

    static void DescribeFields(engine::FieldTable<ControlSchemeSelectPanel>& f);

    // Scene data.
    engine::Ref<engine::GameObject> m_ControlSchemeButton;
    engine::Ref<engine::UILabel> m_DescriptionLabel;
    engine::Ref<engine::UISprite> m_DescriptionImage;
    // The arrows and the confirm button; clicks step or confirm.
    engine::Ref<engine::GameObject> m_PrevButton;
    engine::Ref<engine::GameObject> m_NextButton;
    engine::Ref<engine::GameObject> m_ConfirmButton;

    // State.
    engine::Ref<engine::UILabel> m_ControlSchemeLabel;
    CONTROLS_SELECTION currentSelection = CONTROLS_SELECTION::VIRTUAL;
};
ENGINE_ENUM_NAMES(ControlSchemeSelectPanel::CONTROLS_SELECTION, VIRTUAL, TOUCH, CONTROLLER, MAX)
