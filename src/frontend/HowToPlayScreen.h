// How to play over the options screen: a row of topic pages and the focused topic's title.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "input_ui/GridItemHelper.h"

class OptionsScreen;

// Each page object is named after the text key of its title. The tabs move one page; Escape goes
// back, except on a TV box, whose Back key is the cancel action.
class HowToPlayScreen : public engine::Component {
public:
    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<OptionsScreen> m_OptionsScreen;
    engine::Ref<GridItemHelper> m_GridItemHelper;
    // Scene data: the back and tab buttons (each may be missing).
    engine::Ref<engine::UIButton> m_BackButton;
    engine::Ref<engine::UIButton> m_TabLeftButton;
    engine::Ref<engine::UIButton> m_TabRightButton;

    void OnTopicChange(int index);
    void OnTabLeftButtonPressed() { Tab(m_GridItemHelper.Get(), -1); }
    void OnTabRightButtonPressed() { Tab(m_GridItemHelper.Get(), +1); }
    void OnBackButton();

    // Shared with the in-level panel.
    // The title shows the localised name of the focused page (the name itself when no key).
    static void ShowFocusedTitle(const GridItemHelper* helper, engine::UILabel* title);
    // Controller scheme on, then a smooth scroll to the page beside the focused one.
    static void Tab(GridItemHelper* helper, int step);
    // -1 for the left tab action going down this frame, +1 for the right one, else 0.
    static int TabPressed();
    // The helper among the children, subscribed to the owner's topic handler.
    template <class Owner>
    static GridItemHelper* HookPages(Owner* owner) {
        GridItemHelper* helper =
            owner->GetGameObject()->template GetComponentInChildren<GridItemHelper>(true);
        if (helper) helper->m_OnFocusChanged.Add([owner](int index) { owner->OnTopicChange(index); }, owner);
        return helper;
    }

    static void DescribeFields(engine::FieldTable<HowToPlayScreen>& f);
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
