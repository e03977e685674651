// The profile of another character: its stats, give, buy and favour tabs.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "input_ui/TabbedParentPanel.h"

// Opened by the person pop-up's profile button and the player's profile action, with
// canInteract when the character is knocked out or bound (the stats tab then lets the player
// take and give outfit and weapon). It opens on the stats tab and steps back one available tab
// for a vendor or a favour giver: the buy tab or the favour tab. The tabs carry sort indexes
// 0 stats, 1 give, 2 buy, 3 favour; the select operations find a tab by that index, so a
// missing tab is simply not selectable. In the tutorial the tab inputs do nothing.
class ProfilePanelController : public TabbedParentPanel {
public:
    enum class Tab { Stats = 0, Give = 1, Buy = 2, Quest = 3 };

    void Show(engine::GameObject* InteractionTarget, bool canInteract);
    using TabbedParentPanel::Show;
    static bool CanInteract() { return bCanInteract; }
    static void ResetStatics() { bCanInteract = false; }

    void OnShow() override;
    void OnTabLeft() override;
    void OnTabRight() override;
    void OnCancel() override;
    void SelectStats();
    void SelectGive();
    void SelectBuy();
    void SelectQuest();
    // The close button: the top panel leaves the stack.
    void HideProfile();
    // The position of the tab with that sort index; -1 when there is none.
    int PositionOfTab(Tab tab) const;

    static void DescribeFields(engine::FieldTable<ProfilePanelController>& f);

    void Awake() override;

    engine::Ref<engine::UILabel> NameLabel;
    // The tab headers' buttons (stats, give, buy, favour) and the close button; each optional.
    engine::Ref<engine::GameObject> m_StatsHeader;
    engine::Ref<engine::GameObject> m_GiveHeader;
    engine::Ref<engine::GameObject> m_BuyHeader;
    engine::Ref<engine::GameObject> m_QuestHeader;
    engine::Ref<engine::GameObject> m_CloseButton;

private:
    static bool bCanInteract;
    void Select(Tab tab);
};
