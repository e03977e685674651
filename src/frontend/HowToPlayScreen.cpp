// How to play in the title menu, and the page handling it shares with the in-level panel.
#include "frontend/HowToPlayScreen.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHelpers.h"
#include "engine/ui/UIKeyNavigation.h"
#include "framework/Localization.h"
#include "frontend/OptionsScreen.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/PlatformInput.h"

// Drives the topic pages over the options screen and holds the static helpers that the in-level
// panel shares. A tab button or tab action asks the grid helper to scroll; the title is not
// touched there but follows the helper's focus event through OnTopicChange. HookPages makes that
// subscription in Awake, before any of the handlers is needed.
ENGINE_REGISTER_COMPONENT(HowToPlayScreen)

void HowToPlayScreen::DescribeFields(engine::FieldTable<HowToPlayScreen>& f) {
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_OptionsScreen);
    ENGINE_FIELD(f, m_BackButton);
    ENGINE_FIELD(f, m_TabLeftButton);
    ENGINE_FIELD(f, m_TabRightButton);
}

void HowToPlayScreen::ShowFocusedTitle(const GridItemHelper* helper, engine::UILabel* title) {
    if (!helper || !title) return;
    // With no focused page the title keeps its last text.
    if (engine::Transform* page = helper->FocusedGridItem())
        title->SetText(Localization::Get(page->GetGameObject()->GetName()));
}

void HowToPlayScreen::Tab(GridItemHelper* helper, int step) {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    // The index is passed on without a range check: from page 0 a step of -1 asks for item -1, and
    // ScrollToItem decides what becomes of it.
    if (helper)
        helper->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, helper->FocusedGridItemIndex() + step);
}

// When both actions go down in the same frame, the left one wins.
int HowToPlayScreen::TabPressed() {
    if (PlatformInput::GetButtonDown("UITabLeft")) return -1;
    if (PlatformInput::GetButtonDown("UITabRight")) return +1;
    return 0;
}

void HowToPlayScreen::Awake() {
    m_GridItemHelper = HookPages(this);
    if (m_BackButton) m_BackButton->SetOnClick([this] { OnBackButton(); }, this);
    if (m_TabLeftButton) m_TabLeftButton->SetOnClick([this] { OnTabLeftButtonPressed(); }, this);
    if (m_TabRightButton) m_TabRightButton->SetOnClick([this] { OnTabRightButtonPressed(); }, this);
}

// Each time the screen is enabled the selection moves to the first object with key navigation, so
// keys and controller act on this screen and not on the one beneath. Without such an object the
// selection stays where it was.
void HowToPlayScreen::OnEnable() {
    std::vector<engine::UIKeyNavigation*> keyed;
    engine::UIHelpers::GetAllComponentsInChildren(GetGameObject(), keyed, true);
    if (!keyed.empty()) engine::UICamera::SetSelectedObject(keyed.front()->GetGameObject());
}

void HowToPlayScreen::OnTopicChange(int /*index*/) {
    ShowFocusedTitle(m_GridItemHelper.Get(), m_TitleLabel.Get());
}

void HowToPlayScreen::OnBackButton() {
    if (m_OptionsScreen) m_OptionsScreen->HideHowToPlay();
}

void HowToPlayScreen::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        ControllerMapping* mapping = ControllerMapping::instance();
        // Without a mapping object the device counts as an ordinary one, and Escape goes back.
        if (!mapping || !mapping->isRunningFireTV()) OnBackButton();
    }
    if (const int step = TabPressed()) Tab(m_GridItemHelper.Get(), step);
}
