// The pause menu: its bar, its pages and its ways out.
#include "hud/MainPauseMenuPanel.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITweener.h"
#include "framework/GameStateManager.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/GamePad.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"

// Runs the pause screen: a bar of buttons, each tied to a page type, with the chosen page pushed
// on the panel stack above the menu. Awake joins three scene lists into the item table that the
// lookups read. The static opening type carries the choice from a click to OpenSelectedPanel,
// which turns it into a stacked page and a selected button; a short countdown then lets Update
// settle the selection again. Update also watches the closing keys and the close flag, and Resume
// pops the stack down through the menu. OnShow and OnClose belong together: what the first hides,
// the second gives back before it resumes a paused game.
ENGINE_REGISTER_COMPONENT(MainPauseMenuPanel)

bool MainPauseMenuPanel::m_bOpenedFromQuickSelect = false;
MainPauseMenuPanel::EPanelType MainPauseMenuPanel::m_OpeningType = MainPauseMenuPanel::EPanelType::Profile;

namespace {
// False without a controller mapping, so Escape then counts as a closing key and OnShow takes its
// ordinary branch.
bool OnTVBox() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isRunningFireTV();
}

// Null without a player, or when the player's inventory panel is of another type.
UIPlayersInventoryPanel* ItemBar() {
    Player* player = Player::GetInstance();
    return player ? dynamic_cast<UIPlayersInventoryPanel*>(player->InventoryPanel()) : nullptr;
}
}  // namespace

// m_MenuItems is not listed because Awake builds it from the three lists named here.
void MainPauseMenuPanel::DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f) {
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_MenuItemTypes);
    ENGINE_FIELD(f, m_MenuItemButtons);
    ENGINE_FIELD(f, m_MenuItemPanels);
    ENGINE_FIELD(f, m_Menu_panel);
    ENGINE_FIELD(f, m_PauseHUDIcon);
    ENGINE_FIELD(f, m_ObjectsToHideWhenPaused);
    ENGINE_FIELD(f, m_CloseButton);
}

void MainPauseMenuPanel::Awake() {
    // Fewer pages than types is no error, since a type may have no page or be given one later by
    // SetPage; buttons have to match the types in number.
    if (m_MenuItemButtons.size() != m_MenuItemTypes.size() ||
        m_MenuItemPanels.size() > m_MenuItemTypes.size())
        engine::Log::Error("The pause menu's item lists differ in length: extra buttons or pages are ignored",
                           GetName());
    // The type list sets the number of items, and a shorter list leaves the item's reference null.
    // With 7 types, 7 buttons and 5 pages, items 5 and 6 start without a page.
    for (size_t i = 0; i < m_MenuItemTypes.size(); ++i) {
        MenuItem item;
        item.m_PanelType = m_MenuItemTypes[i];
        if (i < m_MenuItemButtons.size()) item.m_Button = m_MenuItemButtons[i];
        if (i < m_MenuItemPanels.size()) item.m_Panel = m_MenuItemPanels[i];
        m_MenuItems.push_back(item);
        engine::GameObject* go = item.m_Button.Get();
        auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr;
        // The item is already in the table here, so its page can still be found by type when it
        // has no clickable button.
        if (!button) continue;
        const EPanelType type = item.m_PanelType;
        button->Clicked().Add(
            [this, type] {
                // The type goes in first because OpenSelectedPanel takes the page from
                // m_OpeningType.
                SetPanelToOpen(type);
                OpenSelectedPanel();
            },
            this);
    }
    engine::GameObject* close = m_CloseButton.Get();
    if (auto* button = close ? close->GetComponent<engine::UIButton>() : nullptr)
        button->Clicked().Add(this, &MainPauseMenuPanel::CloseNow);
}

void MainPauseMenuPanel::OnDestroy() {
    // The next level's first pause opens on crafting.
    m_OpeningType = EPanelType::Crafting;
}

BasePanel* MainPauseMenuPanel::GetPanelItem(EPanelType type) const {
    for (const MenuItem& item : m_MenuItems)
        if (item.m_PanelType == type) return item.m_Panel.Get();
    return nullptr;
}

// Writes the scene list and the built items alike: before Awake the item table is empty and the
// list carries the page into it, while afterwards the lookups read only the table.
void MainPauseMenuPanel::SetPage(EPanelType type, BasePanel* panel) {
    for (size_t i = 0; i < m_MenuItemTypes.size(); ++i) {
        if (m_MenuItemTypes[i] != type) continue;
        // Fills the gap with null pages: with 2 pages and a match at index 4 the list becomes 5
        // long, and entries 2 and 3 stay null.
        if (m_MenuItemPanels.size() <= i) m_MenuItemPanels.resize(i + 1);
        m_MenuItemPanels[i] = panel;
    }
    for (MenuItem& item : m_MenuItems)
        if (item.m_PanelType == type) item.m_Panel = panel;
}

bool MainPauseMenuPanel::SharesBlockerWith(const BasePanel* top) const {
    if (!top) return false;
    for (const MenuItem& item : m_MenuItems) {
        const BasePanel* page = item.m_Panel.Get();
        // A page counts when it is the top panel itself or holds it, as with a tab inside a page.
        // An item that names the menu as its own page is passed over.
        if (page && page != this && (page == top || page->Holds(top->GetGameObject()))) return true;
    }
    return false;
}

engine::GameObject* MainPauseMenuPanel::GetButtonItem(EPanelType type) const {
    for (const MenuItem& item : m_MenuItems)
        if (item.m_PanelType == type) return item.m_Button.Get();
    return nullptr;
}

// Goes through all items, so the button disabled for the previous page is enabled again in the
// same pass.
void MainPauseMenuPanel::SetActiveItem(EPanelType type) {
    for (const MenuItem& item : m_MenuItems) {
        engine::GameObject* go = item.m_Button.Get();
        if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->SetIsEnabled(item.m_PanelType != type);
    }
}

// Walks the items and not the stack: with two pages stacked, the one earlier in the item list is
// reported.
MainPauseMenuPanel::EPanelType MainPauseMenuPanel::OpenPageType() const {
    const UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    if (!stack) return EPanelType::Invalid;
    for (const MenuItem& item : m_MenuItems) {
        const BasePanel* page = item.m_Panel.Get();
        if (page && page != this && stack->IsPanelOnStack(page)) return item.m_PanelType;
    }
    return EPanelType::Invalid;
}

bool MainPauseMenuPanel::ValidatePreviouslySelectedItem() const {
    const UIPlayersInventoryPanel* bar = ItemBar();
    const engine::GameObject* remembered = bar ? bar->PreviouslySelectedItem.Get() : nullptr;
    if (!remembered) return false;
    for (const MenuItem& item : m_MenuItems)
        if (item.m_Button.Get() == remembered) return true;
    return false;
}

void MainPauseMenuPanel::OpenSelectedPanel() {
    UIPanelManager* stack = UIPanelManager::Instance();
    BasePanel* page = m_OpeningType == EPanelType::Invalid ? nullptr : GetPanelItem(m_OpeningType);
    // Without a page the bar shows alone; the menu stays showing so its keys still close it.
    if (!stack || !page) return;
    // A page already on the stack is not pushed a second time; its button is still selected below.
    if (!stack->IsPanelOnStack(page)) stack->PushPanel(page);
    if (engine::GameObject* button = GetButtonItem(m_OpeningType))
        engine::UICamera::SetSelectedObject(button);
    // Update counts this down from 2 to 1 to 0, so ForceSelection runs in the second Update after
    // this.
    m_ForcedSelectionFrames = 2;
}

// Records each object's own active flag before switching it off. RestoreObjects has to run before
// the next call, or the hidden state would be recorded as the one to give back.
void MainPauseMenuPanel::HideObjects() {
    m_StateOfObjectsToPause.resize(m_ObjectsToHideWhenPaused.size(), false);
    for (size_t i = 0; i < m_ObjectsToHideWhenPaused.size(); ++i) {
        engine::GameObject* go = m_ObjectsToHideWhenPaused[i].Get();
        if (!go) continue;
        m_StateOfObjectsToPause[i] = go->ActiveSelf();
        go->SetActive(false);
    }
}

// An object with no recorded flag is switched on.
void MainPauseMenuPanel::RestoreObjects() {
    for (size_t i = 0; i < m_ObjectsToHideWhenPaused.size(); ++i) {
        engine::GameObject* go = m_ObjectsToHideWhenPaused[i].Get();
        if (go)
            go->SetActive(i < m_StateOfObjectsToPause.size() ? static_cast<bool>(m_StateOfObjectsToPause[i])
                                                             : true);
    }
}

void MainPauseMenuPanel::OnShow() {
    BasePanel::OnShow();
    m_ShownFrame = engine::Time::FrameCount();
    // Drops a close request left from an earlier showing, which would otherwise shut the menu in
    // its next Update.
    m_bClose_now = false;
    if (engine::UISprite* icon = m_PauseHUDIcon.Get()) icon->SetSpriteName("Play");
    HideObjects();
    UIPlayersInventoryPanel* bar = ItemBar();
    UIPanelManager* stack = UIPanelManager::Instance();
    if (OnTVBox() && bar && bar->PreviouslySelectedItem && stack) {
        // On a TV box with a remembered selection the previous panel takes precedence over the
        // opening type. No button is selected here; the countdown leaves that to ForceSelection.
        BasePanel* page = m_previousPanelType ? m_previousPanelType.Get() : GetPanelItem(m_OpeningType);
        if (page) stack->PushPanel(page);
        m_ForcedSelectionFrames = 2;
    } else {
        OpenSelectedPanel();
    }
    engine::UIPanel* own = GetUIPanel();
    if (engine::UIPanel* bar_panel = m_Menu_panel.Get()) {
        // Keeps the bar one step deeper than the menu's own panel: 11 when that is 10, and 1 when
        // the menu has no panel.
        bar_panel->SetDepth((own ? own->GetDepth() : 0) + 1);
        bar_panel->Refresh();
    }
    if (own) own->Refresh();
}

void MainPauseMenuPanel::OnResume() {
    BasePanel::OnResume();
}

// Returns to the button remembered by OnClose if it belongs to this menu and something is selected
// now; otherwise takes the button of the opening type. A previous panel that is the crafting page
// overrides the remembered button with the crafting one.
void MainPauseMenuPanel::ForceSelection() {
    UIPlayersInventoryPanel* bar = ItemBar();
    if (ValidatePreviouslySelectedItem() && engine::UICamera::GetSelectedObject()) {
        engine::GameObject* crafting = GetButtonItem(EPanelType::Crafting);
        const bool toCrafting =
            (m_previousPanelType && m_previousPanelType.Get() == GetPanelItem(EPanelType::Crafting)) ||
            !bar || !bar->PreviouslySelectedItem;
        engine::GameObject* chosen = toCrafting ? crafting : bar->PreviouslySelectedItem.Get();
        if (chosen) engine::UICamera::SetSelectedObject(chosen);
        engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        auto* sprite = selected ? selected->GetComponent<engine::UISprite>() : nullptr;
        auto* button = selected ? selected->GetComponent<engine::UIButton>() : nullptr;
        // Sets the hover picture directly on the selected button; one without a hover sprite name
        // keeps its picture.
        if (sprite && button && !button->m_HoverSprite.empty()) sprite->SetSpriteName(button->m_HoverSprite);
    } else if (engine::GameObject* own = GetButtonItem(m_OpeningType)) {
        engine::UICamera::SetSelectedObject(own);
    }
    // Covers the first branch ending with nothing selected.
    if (!engine::UICamera::GetSelectedObject())
        if (engine::GameObject* own = GetButtonItem(m_OpeningType)) engine::UICamera::SetSelectedObject(own);
}

// Only buttons active in the hierarchy qualify, tried in the order opening page, close button,
// base panel's choice.
engine::GameObject* MainPauseMenuPanel::GetDefaultSelection() {
    engine::GameObject* button = GetButtonItem(m_OpeningType);
    if (button && button->ActiveInHierarchy()) return button;
    engine::GameObject* close = m_CloseButton.Get();
    return close && close->ActiveInHierarchy() ? close : BasePanel::GetDefaultSelection();
}

void MainPauseMenuPanel::OnClose() {
    BasePanel::OnClose();
    // Cancels a pending ForceSelection, which would otherwise select a menu button after the menu
    // has closed.
    m_ForcedSelectionFrames = -1;
    engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    UIPlayersInventoryPanel* bar = ItemBar();
    if (selected && bar) {
        // Only a menu button replaces the remembered selection; with anything else selected, the
        // earlier one stays for the next showing.
        for (const MenuItem& item : m_MenuItems)
            if (item.m_Button.Get() == selected) bar->PreviouslySelectedItem = selected;
    }
    if (engine::UISprite* icon = m_PauseHUDIcon.Get()) icon->SetSpriteName("Pause");
    RestoreObjects();
    if (VirtualInputs* inputs = VirtualInputs::Instance())
        inputs->SetMode(inputs->GetInputMode(), inputs->GetInteractionMode(), false);
    GameStateManager* state = GameStateManager::GetInstanceIfAny();
    if (state && state->IsGamePaused()) {
        GamePad::SetVibrationOn(true);
        state->ResumeGame();
    }
}

// Only registers the hiding for the end of the parent's tween; it does not start the tween.
// ActivatePanel clears the flag, so a bar shown again before the tween finishes is not hidden by
// the late callback.
void MainPauseMenuPanel::DeactivatePanel() {
    initiatedDeactivatePanel = true;
    engine::GameObject* parent =
        GetTransform()->GetParent() ? GetTransform()->GetParent()->GetGameObject() : nullptr;
    auto* tween = parent ? parent->GetComponent<engine::UITweener>() : nullptr;
    if (!tween) return;
    // The callback holds a Ref, so it does nothing if the menu is gone by the time the tween
    // finishes.
    engine::Ref<MainPauseMenuPanel> self(this);
    tween->SetOnFinished(
        [self] {
            MainPauseMenuPanel* menu = self.Get();
            engine::UIPanel* bar = menu ? menu->m_Menu_panel.Get() : nullptr;
            if (menu && bar && menu->initiatedDeactivatePanel) bar->GetGameObject()->SetActive(false);
        },
        this);
}

void MainPauseMenuPanel::ActivatePanel() {
    if (engine::UIPanel* bar = m_Menu_panel.Get()) bar->GetGameObject()->SetActive(true);
    initiatedDeactivatePanel = false;
}

void MainPauseMenuPanel::Resume() {
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!stack) return;
    // Panels come off from the top: with menu, page and tab stacked, the tab goes first, then the
    // page, then the menu, where the loop ends.
    while (stack->IsPanelOnStack(this)) {
        if (stack->PopPanel() == this) break;
    }
}

void MainPauseMenuPanel::Update() {
    // Zero never stays stored: the counter goes to -1 before the selection runs, so it runs once
    // per request.
    if (m_ForcedSelectionFrames > 0 && --m_ForcedSelectionFrames == 0) {
        m_ForcedSelectionFrames = -1;
        ForceSelection();
    }
    const bool closeKey = IsShowing() && engine::Time::FrameCount() != m_ShownFrame &&
                          (PlatformInput::GetButtonUp("Pause") || PlatformInput::GetButtonUp("UIcancel") ||
                           (!OnTVBox() && engine::Input::GetKeyUp(engine::KeyCode::Escape)));
    if (closeKey || m_bClose_now) {
        m_bClose_now = false;
        Resume();
        // Leaves before the Space check, so the frame that closes the menu equips nothing.
        return;
    }
    if (IsShowing() && engine::Input::GetKeyDown(engine::KeyCode::Space) &&
        engine::UICamera::GetSelectedObject())
        if (Player* player = Player::GetInstance()) player->EquipCurrentlySelectedItem();
}
