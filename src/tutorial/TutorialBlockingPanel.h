// The modal hint panel: a clipboard with one page per hint, or the warden's welcome letter.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"
#include "tutorial/TutorialManager.h"

class TutorialIdentifier;

// Pauses the game and hides the item bar while it shows; select or cancel close it only once it
// has been open kOpenWaitTime seconds of real time. Closing completes the target's hint.
class TutorialBlockingPanel : public SimplePanel {
public:
    static constexpr float kOpenWaitTime = 1.0f;

    bool ShowsPlayersInventory() override { return false; }

    // False (nothing shown) while the panel shows or without a target.
    bool ShowClipboard(engine::GameObject* target);
    // The live pending hint of the id; false without one.
    bool ShowClipboard(TutorialManager::Tutorials id);
    // The current map's letter design, filled with its welcome text and warden's name.
    void ShowWardenLetter(engine::GameObject* target);

    void OnShow() override;
    void OnClose() override;
    void OnCancel() override;
    void OnSelect() override;

    // The hint of the target while the panel shows; nullopt otherwise.
    std::optional<TutorialManager::Tutorials> ShownHint() const;
    // The letter design shown last; -1 before any.
    int ShownLetter() const { return m_shownLetter; }

    void Awake() override;

    static void DescribeFields(engine::FieldTable<TutorialBlockingPanel>& f);

    engine::Ref<engine::GameObject> m_clipboard;
    std::vector<engine::Ref<engine::GameObject>> m_letters;
    std::vector<engine::Ref<TutorialIdentifier>> m_tutorials;
    float m_fOpenedTime = 0.0f;

private:
    void TryClose();
    int m_shownLetter = -1;
};
