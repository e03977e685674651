// The tutorial prison's instruction panel and its welcome board.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"

namespace engine {
class TweenAlpha;
class UILabel;
}  // namespace engine

// A passive panel showing the current step's text or one of its picture pages. A new text or
// page fades the old one out completely first, then fades in. An instruction comes as a key set,
// one key per control type (0 on-screen buttons, 1 touch, 2 a controller); while it shows, a
// change of control type swaps the wording at once. Off the stack whenever it has faded out with
// nothing waiting; its object stays active so it keeps running.
class TutorialLevelInfoPanel : public SimplePanel {
public:
    enum class SubPanels : int {
        Null = 0,
        Default = 1,
        StandOnDesk = 2,
        EquipScrewdriver = 3,
        EquipSockMace = 4,
        EquipShovel = 5,
    };
    struct SubPanel {
        SubPanels type = SubPanels::Null;
        engine::Ref<engine::GameObject> panel;
    };

    bool AlwaysShow() override { return false; }
    bool DestroyOnClose() override { return false; }
    bool PausesGameTime() override { return false; }
    bool PausesGameInput() override { return false; }
    bool Passive() override { return true; }
    bool ShowsPlayersInventory() override { return true; }
    void OnCancel() override {}

    // The control type now: 2 with a controller in use (not on a TV box), else the on-screen
    // scheme (0 buttons, 1 touch); 0 without on-screen controls.
    static int CurrentControlType();
    // The entry of the set at the control type when it has one that is not empty, else entry 0;
    // empty for an empty set.
    static std::string ChooseKey(const std::vector<std::string>& keys, int controlType);

    void ShowText(const std::vector<std::string>& keys);
    void ShowText(const std::string& key);
    void ShowPanel(SubPanels panel);
    void Hide();
    void SwitchSubPanel(SubPanels panel);
    void OnLocalize();

    // How far the panel is faded in (0 hidden); 0 without a tween.
    float Visibility() const;
    const std::string& ShownKey() const { return m_text_key; }
    SubPanels ActivePage() const { return m_subpanel; }

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<TutorialLevelInfoPanel>& f);

    engine::Ref<engine::UILabel> m_label;
    std::string m_text_key;
    engine::Ref<engine::TweenAlpha> m_alpha_tween;
    std::string m_new_key;
    std::vector<std::string> m_key_tokens;
    int m_nShowingControlType = -1;
    // Filled when created from the pages below the panel (each marked with a TutorialInfoPage).
    std::vector<SubPanel> m_subpanels;
    SubPanels m_subpanel = SubPanels::Null;
    SubPanels m_new_subpanel = SubPanels::Null;
};
ENGINE_ENUM_NAMES(TutorialLevelInfoPanel::SubPanels, Null, Default, StandOnDesk, EquipScrewdriver,
                  EquipSockMace, EquipShovel)

// Marks a page of the instruction panel with its type.
class TutorialInfoPage : public engine::Component {
public:
    static void DescribeFields(engine::FieldTable<TutorialInfoPage>& f);

    TutorialLevelInfoPanel::SubPanels type = TutorialLevelInfoPanel::SubPanels::Null;
};

// The welcome board: stops game time and input until select or cancel; then it fades out, leaves
// the stack and is destroyed. Its tween fades it in from nothing each time it is shown.
class TutorialLevelBlockingInfo : public SimplePanel {
public:
    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }
    bool DestroyOnClose() override { return true; }
    bool ShowsPlayersInventory() override { return false; }

    void OnShow() override;
    void OnSelect() override;
    void OnCancel() override;
    void Update() override;

    bool IsClosed() const { return m_bClosed; }

    static void DescribeFields(engine::FieldTable<TutorialLevelBlockingInfo>& f);

    engine::Ref<engine::TweenAlpha> m_tween;
    bool m_bClosed = false;
};
