// The modal panel showing one page of a map object's authored messages (a notice board's).
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// "UI Root/UI Custom Message". The custom-message interaction sets m_iMessageIndex and shows it;
// the page of that index is switched on while the panel shows, every other page stays off (an
// index that names no page is logged and shows none). Closing ends the player's message state.
// Pauses game time and input; Back, the close button or a tap beside it close it.
class UICustomMessageController : public BasePanel {
public:
    static constexpr const char* kPanelName = "UI Custom Message";

    std::vector<engine::Ref<engine::GameObject>> m_CustomMessages;
    int m_iMessageIndex = 0;
    // Its press closes the panel (as cancelling does).
    engine::Ref<engine::GameObject> m_CloseButton;

    // The panel under "UI Root"; null without one.
    static UICustomMessageController* Find();
    // The page of that index; null outside the list.
    engine::GameObject* Page(int index) const;

    bool AlwaysShow() override { return true; }
    bool DestroyOnClose() override { return false; }
    bool PausesGameTime() override { return true; }
    bool PausesGameInput() override { return true; }
    bool ShowsPlayersInventory() override { return false; }
    void OnShow() override;
    void OnResume() override;
    void OnHide() override;
    void OnClose() override;
    void OnCancel() override;

    void Awake() override;
    void Start() override;
    static void DescribeFields(engine::FieldTable<UICustomMessageController>& f);

private:
    void ShowPage(bool show);
};
