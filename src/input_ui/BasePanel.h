// Base of every screen on the panel stack: lifecycle and input hooks, the stack's flags, the item bar.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPanel.h"

// The stack (UIPanelManager) calls, for a pushed panel, Initialise then OnShow; for a panel an
// exclusive push covers, OnHide; for a panel that becomes the top again, OnResume; for a popped
// panel, OnClose once it has left the stack, then destroys its object (DestroyOnClose) or
// deactivates it. Overrides of the four lifecycle hooks call the base hook: it keeps the showing
// flag, the remembered selection and the item bar right.
//
// Showing: from OnShow or OnResume until OnClose, or until OnHide unless AlwaysShow (such a
// panel stays active and showing under an exclusive one; any other is deactivated).
//
// Item bar: a panel with m_requires_player_inventory draws the player's item bar one depth above
// its own toolkit panel while it shows, and puts the bar back at its old depth when it hides or
// closes. The old depth is taken once per raise, so a panel resumed without having been hidden
// keeps the bar's true old depth. Nothing happens outside a level or without a bar.
class BasePanel : public engine::Component {
public:
    // --- what the stack asks
    // False: a closed panel is only deactivated.
    virtual bool DestroyOnClose() { return false; }
    // Stores o as the target and pushes the panel on the stack.
    virtual void Show(engine::GameObject* o);
    virtual void OnShow();
    virtual void OnResume();
    virtual void OnHide();
    virtual void OnClose();
    // Input hooks, empty here. The stack routes select (press of "UIselect"), cancel (release of
    // "UIcancel"), the tabs (release of "UITabRight" / "UITabLeft") and, on a TV box, equip
    // (press of "Equip") to its input panel; the others are called by subclasses and buttons.
    virtual void OnPickup() {}
    virtual void OnCancel() {}
    virtual void OnSelect() {}
    virtual void OnEquip() {}
    virtual void OnUse() {}
    virtual void OnTabRight() {}
    virtual void OnTabLeft() {}
    virtual void OnSelectTab(int /*iTab*/) {}
    // Every concrete panel answers these three.
    virtual bool AlwaysShow() = 0;
    virtual bool PausesGameInput() = 0;
    virtual bool PausesGameTime() = 0;
    // Finds the toolkit panel on the panel's own object and lays out the widgets on that same
    // object (not its children) at once, so they are in place before the first drawing.
    virtual void Initialise();
    // True: the item bar may stay shown while this panel is on top.
    virtual bool ShowsPlayersInventory() { return true; }
    // A passive panel goes to the bottom of the stack and takes input only when nothing else can.
    virtual bool Passive() { return false; }
    // Pushing an exclusive panel hides the top panel first.
    virtual bool IsExclusive() { return true; }
    // True when this stacked panel and the top panel act as one screen: the full-screen blocker
    // then lies under this panel, so both take presses.
    virtual bool SharesBlockerWith(const BasePanel* /*top*/) const { return false; }
    // The button keys and a controller start from when the panel takes input without a selection
    // of its own: its active, enabled button marked FirstSelection, else its first active,
    // enabled button in hierarchy order; null for none.
    virtual engine::GameObject* GetDefaultSelection();
    // True when the object is the panel's own or lies below it.
    bool Holds(const engine::GameObject* go) const;

    bool IsShowing() const { return m_bIsShowing; }
    void SetTarget(engine::GameObject* o) { target = o; }
    engine::GameObject* GetTarget() const { return target.Get(); }
    // Null until Initialise found one.
    engine::UIPanel* GetUIPanel() const { return m_ui_panel.Get(); }
    void PromotePlayerInventoryPanel();
    void RestorePlayerInventoryPanel();

    static void DescribeFields(engine::FieldTable<BasePanel>& f);

    // Data fields.
    bool m_requires_player_inventory = false;
    // The panel draws its own backdrop: the stack hides the full-screen blocker under it.
    bool m_manageOwnOverlay = false;
    // A press on the full-screen blocker cancels this panel.
    bool m_managedOverlayCloseOnPress = true;

    // State.
    engine::Ref<engine::UIPanel> m_ui_panel;
    engine::Ref<engine::GameObject> target;
    // The selection taken when the panel was hidden, given back when it resumes.
    engine::Ref<engine::GameObject> m_focusedObject;
    // The bar's depth before this panel raised it; -1 while this panel has not raised it.
    int m_player_inventory_depth = -1;
    bool m_bIsShowing = false;

protected:
    // Plays a UI sound once at the volume (nothing for null), on the UI camera's audio source.
    static void PlayUISound(engine::AudioClip* clip, float volume = 1.0f);
};
