// How to play in the level: the pause menu's topic pages on the panel stack.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/SimplePanel.h"

class OptionsScreen;

// Exclusive, pauses game time and input. Shown, its pages draw just above its own background
// and it keeps the base panel's bookkeeping without the open sound or focus; closed over the
// pause menu, the menu opens its Audio page.
class HowToPlayPanel : public SimplePanel {
public:
    engine::Ref<engine::UIPanel> m_ScrollPanel;
    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<OptionsScreen> m_OptionsScreen;
    engine::Ref<GridItemHelper> m_GridItemHelper;
    // Scene data: the back and tab buttons (each may be missing).
    engine::Ref<engine::UIButton> m_BackButton;
    engine::Ref<engine::UIButton> m_TabLeftButton;
    engine::Ref<engine::UIButton> m_TabRightButton;

    bool AlwaysShow() override { return false; }
    bool DestroyOnClose() override { return false; }
    bool PausesGameTime() override { return true; }
    bool PausesGameInput() override { return true; }
    bool IsExclusive() override { return true; }

    void OnTopicChange(int index);
    void OnTabLeftButtonPressed();
    void OnTabRightButtonPressed();
    // Hides the overlay of an options screen; without one (in the level) closes the panel.
    void OnBackButton();
    void OnShow() override;
    void OnClose() override;

    static void DescribeFields(engine::FieldTable<HowToPlayPanel>& f);
    void Awake() override;
    void Update() override;
};
