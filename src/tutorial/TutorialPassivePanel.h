// The hint bubble: fades in above the item bar, lingers, fades out; later hints wait in a queue.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"
#include "tutorial/TutorialManager.h"

namespace engine {
class TweenAlpha;
class UILabel;
}  // namespace engine
class TutorialIdentifier;

// Shows a text by key on the generic page, or the target hint's own page, and completes the
// target's hint as soon as it starts to show it. The linger counts game time, so it waits while a
// panel pauses the game. It never takes input and stays at the bottom of the panel stack, drawn
// above the HUD and below every other panel.
class TutorialPassivePanel : public SimplePanel {
public:
    static constexpr int kDepth = 105;

    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return false; }
    bool PausesGameTime() override { return false; }
    bool ShowsPlayersInventory() override { return false; }
    bool Passive() override { return true; }
    void OnCancel() override {}

    void ShowHint(engine::GameObject* target);
    void ShowHint(engine::GameObject* target, const std::string& text_key);
    void DisplayHint(engine::GameObject* target, const std::optional<std::string>& text_key);
    void Hide();
    void Initialise() override;
    void OnShow() override;

    // The hint now in the bubble (from its start until it has faded out); nullopt for none.
    std::optional<TutorialManager::Tutorials> ShownHint() const;
    size_t QueuedCount() const { return m_pending_hints.size(); }

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<TutorialPassivePanel>& f);

    engine::Ref<engine::GameObject> m_defaultPanel;
    engine::Ref<engine::UILabel> m_label_body;
    float m_fLingerTime = 6.0f;
    engine::Ref<engine::TweenAlpha> m_tween_alpha;

    std::vector<engine::Ref<TutorialIdentifier>> m_panels;
    bool m_bShowWait = false;
    float m_fWaitStart = 0.0f;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::optional<std::string>>> m_pending_hints;

private:
    bool Idle() const;
    float Alpha() const;
    std::optional<TutorialManager::Tutorials> m_shown;
};
