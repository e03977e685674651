// The profile's favour tab: the offer of the character, and accept, refuse or think about it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "input_ui/TabbedPanel.h"

class Character;

// Available for a character awake, conscious, no vendor, with a favour on offer; it becomes
// unavailable once that favour ends. With five favours accepted it says "Text.Quest.Full"
// without buttons. Every answer closes the whole profile; Maybe leaves the offer running.
class QuestTab : public TabbedPanel {
public:
    void OnAdded(engine::GameObject* target) override;
    bool IsAvailable() override;
    void UpdateTab(bool Focused) override;
    void OnShow() override;
    void SetDescription(const std::string& desc);
    void ShowButtons(bool bShow);
    void Close();
    void OnOkayPressed();
    void OnNoPressed();
    void OnMaybePressed();

    static void DescribeFields(engine::FieldTable<QuestTab>& f);

    void Awake() override;

    engine::Ref<engine::UILabel> m_DescriptionLabel;
    // Okay, No and Maybe, in that order.
    std::vector<engine::Ref<engine::GameObject>> m_Buttons;
    bool m_bAvailable = false;
    engine::Ref<Character> m_TargetNPC;

private:
    bool FavourGone() const;
};
