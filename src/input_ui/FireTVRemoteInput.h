// The TV box's remote read as named buttons and axes, with a long press of its menu button.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "input_ui/InputKeyType.h"
#include "input_ui/RemoteKeyCode.h"

// Sixteen actions, each bound to one remote key in the scene that holds the component. Action
// names are compared in lower case ("UIselect", "uiselect" and "UISelect" are one action):
//   pause resume action exercise opennpcstats use pickup fight discard uiselect uicancel
//   selectfist uitabright uitableft inventoryright inventoryleft
// "selectfist" is bound through EquipKey; "Equip" is no remote action. Any other name, an
// unbound action and a key without an engine key read false; nothing is logged.
//
// Menu and MenuLongPress share the menu key. A Menu binding reads the key only while the current
// hold is shorter than longPressDuration, so a short press is seen when the key goes up and a
// long hold is never seen as Menu. A MenuLongPress binding, whatever way it is read, is true once
// per hold: at the first query after the hold passed longPressDuration. Holds are timed in
// unscaled seconds, so a long press works while the game is paused (menus pause it).
//
// The axes "Horizontal" and "Vertical" (exact names) come from four keys read as held: one key
// gives 1, a diagonal gives 0.707 on each axis, opposite keys together give 0.
class FireTVRemoteInput : public engine::Component {
public:
    static constexpr int kActionCount = 16;
    static constexpr float kDiagonal = 0.707f;

    // The stored instance; else the first active one in the loaded scenes; else a new object
    // "FireTVRemoteInput" with an unbound component. Null without a running application.
    static FireTVRemoteInput* Instance();

    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // "Vertical" and "Horizontal" (case-sensitive) in -1..1; 0 for every other name.
    float GetAxis(std::string_view name);
    // Always false: the remote reports no "any button".
    bool GetAnyButton() const { return isAnythingPressed; }
    bool GetAction(std::string_view actionName, InputKeyType type);

    // The engine key a remote key stands for (KeyCode::None when it has none); Menu gives none
    // once the current hold has reached longPressDuration; MenuLongPress gives the menu key.
    engine::KeyCode GetKeyCode(RemoteKeyCode remoteKey);
    static bool IsLongPressButton(RemoteKeyCode remoteKeyCode) {
        return remoteKeyCode == RemoteKeyCode::MenuLongPress;
    }
    // The long-press test for MenuLongPress (clears the pending long press when it answers
    // true); false for every other key.
    bool GetLongPressResult(RemoteKeyCode remoteKeyCode);
    // The key went up / down this frame, or is held; LongPress and KeyCode::None give false.
    static bool GetKeyInput(engine::KeyCode keyCode, InputKeyType type);
    float GetVertical();
    float GetHorizontal();

    // Times the menu hold. Runs once a frame: in the per-frame step, or earlier when a query of
    // that frame comes first, so the answers do not depend on the order components run in.
    void MenuLongPress();

    void Update() override { MenuLongPress(); }

    static void DescribeFields(engine::FieldTable<FireTVRemoteInput>& f);

    // Data fields.
    float longPressDuration = 1.0f;
    RemoteKeyCode VerticalPositiveKey = RemoteKeyCode::None;
    RemoteKeyCode VerticalNegativeKey = RemoteKeyCode::None;
    RemoteKeyCode HorizontalPositiveKey = RemoteKeyCode::None;
    RemoteKeyCode HorizontalNegativeKey = RemoteKeyCode::None;
    RemoteKeyCode PauseKey = RemoteKeyCode::None;
    RemoteKeyCode ResumeKey = RemoteKeyCode::None;
    RemoteKeyCode ActionKey = RemoteKeyCode::None;
    RemoteKeyCode ExerciseKey = RemoteKeyCode::None;
    RemoteKeyCode OpenNPCStatsKey = RemoteKeyCode::None;
    RemoteKeyCode UseKey = RemoteKeyCode::None;
    RemoteKeyCode PickupKey = RemoteKeyCode::None;
    RemoteKeyCode FightKey = RemoteKeyCode::None;
    RemoteKeyCode DiscardKey = RemoteKeyCode::None;
    RemoteKeyCode UISelectKey = RemoteKeyCode::None;
    RemoteKeyCode UICancelKey = RemoteKeyCode::None;
    RemoteKeyCode EquipKey = RemoteKeyCode::None;
    RemoteKeyCode UITabRightKey = RemoteKeyCode::None;
    RemoteKeyCode UITabLeftKey = RemoteKeyCode::None;
    RemoteKeyCode InventoryRightKey = RemoteKeyCode::None;
    RemoteKeyCode InventoryLeftKey = RemoteKeyCode::None;

    // Run-time state.
    bool isAnythingPressed = false;
    // A menu hold is being timed and has not fired yet.
    bool isMenuLongpressActive = false;
    // Unscaled seconds of the current (or last) menu hold; stays above the threshold after a
    // long press until the next press.
    float menuLongpressTime = 0.0f;

private:
    // Action number of a name in any case; -1 when it is none.
    static int FindAction(std::string_view actionName);
    RemoteKeyCode Binding(int action) const;
    bool Held(RemoteKeyCode key);

    static engine::Ref<FireTVRemoteInput> _instance;
    int m_TimedFrame = -1;
};
