// The one panel stack of the run: drawing depths, the blocker, game pause and input block, UI input routing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class BasePanel;

// Index 0 is the bottom of the stack, the last entry the top. Passive panels are inserted at the
// bottom, all others on top, so the top is non-passive whenever some stacked panel is. Every push,
// passive or not, draws 10 above the deepest stacked toolkit panel (at least 110), whatever its
// place on the stack. A panel is stacked at most once: a second push of a stacked panel is
// ignored (logged). Entries whose panel was destroyed behind the stack's back are dropped.
//
// Derived on every change of the stack:
//  - the input panel, which gets the routed UI buttons: the topmost non-passive panel, else the
//    top panel;
//  - isTimePaused (at once) and, at the end of that frame, the engine's time scale (0 while some
//    stacked panel pauses game time, else 1) and IsGameInputActive (false while some stacked
//    panel pauses game input). Input readers therefore see the old answer for the rest of the
//    frame in which a panel was pushed or popped;
//  - at the end of that frame, too, whether Space presses the selected button (while game input
//    is held: UICamera::SetSpaceAlwaysSubmits);
//  - the full-screen blocker's place: 2 below the top panel's toolkit panel (or below that of
//    the lowest stacked panel that SharesBlockerWith the top one), hidden when the stack is
//    empty, when the top panel draws its own backdrop or when the top panel is the player's
//    item bar.
//
// Routing (each Update while the stack holds an input panel): select on the press of
// "UIselect", equip on the press of "Equip" on a TV box only, cancel on the release of
// "UIcancel", the tabs on the release of "UITabRight" and "UITabLeft", in that order, each to
// the input panel of that moment.
//
// The manager's object survives scene loads; after every scene load (additive ones too) the stack
// is empty, the remembered selection forgotten, game input active and the time scale 1. Panels of
// the old scene are not closed: they went with their scene.
class UIPanelManager : public engine::Component {
public:
    // The manager; when there is none, a new object "UIPanelManager" with one (and no message-box
    // templates). Null without a running application.
    static UIPanelManager* Instance();
    // The manager when there is one; never makes one.
    static UIPanelManager* GetInstanceIfAny();

    // Shows the panel on the stack (null is ignored).
    void PushPanel(BasePanel* panel);
    // Closes the top panel and returns it; null on an empty stack.
    BasePanel* PopPanel();
    // Closes that panel wherever it is on the stack and resumes the top one; false when it is not
    // stacked. The panel leaves the stack before its OnClose runs.
    bool PopPanel(BasePanel* panel);
    void PopTop() { PopPanel(); }
    BasePanel* GetTopPanel() const;
    int GetStackCount() const;
    bool IsPanelOnStack(const BasePanel* panel) const;
    bool IsGameInputActive() const { return m_bInputActive; }
    bool isInputActive() const { return m_bInputActive; }
    bool isTimePaused() const { return m_bTimePaused; }
    // The top panel's ShowsPlayersInventory; true on an empty stack.
    bool TopPanelShowsPlayersInventory() const;
    // Every showing stacked panel, bottom to top, gets OnHide and is deactivated; the stack stays.
    void HideAllPanels();
    // Every AlwaysShow stacked panel, bottom to top, is activated and gets OnShow; then the top
    // panel gets OnShow and is activated. Nothing on an empty stack.
    void ResumePanels();
    // The top panel gets OnHide and, unless AlwaysShow, is deactivated.
    void HideTopPanel();
    // The panel's OnClose, then its object destroyed (DestroyOnClose) or deactivated; the stack is
    // not touched.
    void ClosePanel(BasePanel* panel);
    // The deepest drawing depth among the stacked panels' toolkit panels, at least minDepth.
    int GetMaxUIPanelDepth(int minDepth) const;
    void RefreshPanelBlocker();
    // Recomputes the input panel and the pause flags and applies them at the end of the frame;
    // then keeps the selection inside an input panel that holds game input (KeepSelectionInInputPanel).
    void UpdateTimeAndInput();
    // When the input panel pauses game input and the selection is none, inactive or outside it
    // (outside its item bar too, for a panel that needs the bar), its default selection becomes
    // the selection: keys and a controller always have a button to act on.
    void KeepSelectionInInputPanel();
    engine::Routine SetTimeAndInput();

    BasePanel* GetInputPanel() const;
    // The stacked panels, bottom first (destroyed ones read as null).
    const std::vector<engine::Ref<BasePanel>>& GetStack() const { return m_panel_stack; }

    static void DescribeFields(engine::FieldTable<UIPanelManager>& f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Message-box templates (resource paths Prefabs/UI/MessageBox, MessageBoxTitled,
    // MessageBoxSmall, MessageBoxTitleScene); only the message box uses them.
    engine::Template* m_MessageBoxTemplate = nullptr;
    engine::Template* m_MessageBoxTitledTemplate = nullptr;
    engine::Template* m_MessageBoxSmallTemplate = nullptr;
    engine::Template* m_MessageBoxTitleScene = nullptr;

    // State.
    std::vector<engine::Ref<BasePanel>> m_panel_stack;
    engine::Ref<BasePanel> m_input_panel;
    bool m_bInputActive = true;
    bool m_bNextFrameInputActive = true;
    bool m_bTimePaused = false;
    // The selection when a non-passive panel was pushed on an empty stack; given back (when it is
    // an enabled button) once the stack is empty again.
    engine::Ref<engine::GameObject> m_prevFocusedObject;

private:
    void OnSceneLoaded();
    // Drops entries of destroyed panels.
    void Prune();
    void ResumeTop();

    static engine::Ref<UIPanelManager> ms_panel_manager;
    int m_SceneListener = 0;
};
