// The hint bubble's queue, fade and linger.
#include "tutorial/TutorialPassivePanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "framework/Localization.h"
#include "input_ui/VirtualInputs.h"
#include "tutorial/BaseTutorial.h"

// Runs one hint bubble as a cycle driven by its alpha tween. ShowHint displays at once when the
// bubble is idle and queues the target otherwise. DisplayHint fills the bubble and starts the
// fade-in, whose finish callback starts the linger; Update ends the linger through Hide and, once
// the bubble has faded, takes the next queued hint. Displaying a target that carries a hint also
// completes that hint with the TutorialManager.
ENGINE_REGISTER_COMPONENT(TutorialPassivePanel)

namespace {
constexpr float kFadedOut = 0.001f;
}

void TutorialPassivePanel::DescribeFields(engine::FieldTable<TutorialPassivePanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_defaultPanel);
    ENGINE_FIELD(f, m_label_body);
    ENGINE_FIELD(f, m_fLingerTime);
    ENGINE_FIELD(f, m_tween_alpha);
}

// The tween stays disabled until DisplayHint needs it, and the pages found here start hidden so
// that just the one matching a hint is turned on later.
void TutorialPassivePanel::Awake() {
    if (engine::TweenAlpha* tween = m_tween_alpha.Get()) tween->SetEnabled(false);
    std::vector<TutorialIdentifier*> pages;
    GetGameObject()->GetComponentsInChildren(pages, true);
    for (TutorialIdentifier* page : pages) {
        m_panels.emplace_back(page);
        page->GetGameObject()->SetActive(false);
    }
}

void TutorialPassivePanel::Initialise() {
    SimplePanel::Initialise();
    if (engine::UIPanel* ui = GetUIPanel()) ui->SetAlpha(0.0f);
}

void TutorialPassivePanel::OnShow() {
    SimplePanel::OnShow();
    // The stack puts a passive panel above the others; the bubble stays under every window.
    if (engine::UIPanel* ui = GetUIPanel()) ui->SetDepth(kDepth);
}

float TutorialPassivePanel::Alpha() const {
    const engine::TweenAlpha* tween = m_tween_alpha.Get();
    return tween ? tween->GetValue() : 0.0f;
}

// The factor is also near zero in the first frames of a fade-in, so IsPlaying is needed to tell
// that from a finished fade-out. Without a tween the bubble counts as idle, and hints are
// displayed at once instead of being queued.
bool TutorialPassivePanel::Idle() const {
    const engine::TweenAlpha* tween = m_tween_alpha.Get();
    return !tween || (tween->GetTweenFactor() < kFadedOut && !tween->IsPlaying());
}

void TutorialPassivePanel::ShowHint(engine::GameObject* target) {
    if (Idle()) {
        DisplayHint(target, std::nullopt);
        return;
    }
    // Entries are matched by target alone: a second request for a waiting target is dropped even
    // when its text key differs, and the first one keeps its place.
    const bool queued = std::any_of(m_pending_hints.begin(), m_pending_hints.end(),
                                    [target](const auto& e) { return e.first.Get() == target; });
    if (!queued) m_pending_hints.emplace_back(target, std::nullopt);
}

void TutorialPassivePanel::ShowHint(engine::GameObject* target, const std::string& text_key) {
    if (Idle()) {
        DisplayHint(target, text_key);
        return;
    }
    const bool queued = std::any_of(m_pending_hints.begin(), m_pending_hints.end(),
                                    [target](const auto& e) { return e.first.Get() == target; });
    if (!queued) m_pending_hints.emplace_back(target, text_key);
}

void TutorialPassivePanel::DisplayHint(engine::GameObject* target,
                                       const std::optional<std::string>& text_key) {
    if (!target) return;
    if (IsShowing()) {
        SetTarget(target);
    } else {
        Show(target);
    }
    if (engine::TweenAlpha* tween = m_tween_alpha.Get()) {
        tween->SetEnabled(true);
        tween->PlayForward();
        // The linger counts from the end of the fade-in, not from its start. With the default 6
        // seconds, a fade-in that ends at 20 is hidden by the first Update after 26.
        tween->SetOnFinished(
            [this] {
                m_bShowWait = true;
                m_fWaitStart = engine::Time::ScaledTime();
            },
            this);
    }
    BaseTutorial* hint = target->GetComponent<BaseTutorial>();
    if (text_key) {
        std::string key = *text_key;
        // On touch, a key such as "Desk" becomes "DeskTouch" only if that text exists; otherwise
        // the plain key is used.
        if (VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch &&
            Localization::Exists(key + "Touch")) {
            key += "Touch";
        }
        if (engine::UILabel* body = m_label_body.Get()) body->SetText(Localization::Get(key));
        if (engine::GameObject* page = m_defaultPanel.Get()) page->SetActive(true);
        for (const auto& p : m_panels) {
            if (TutorialIdentifier* page = p.Get()) page->GetGameObject()->SetActive(false);
        }
    } else {
        if (engine::UILabel* body = m_label_body.Get()) body->SetText("");
        if (engine::GameObject* page = m_defaultPanel.Get()) page->SetActive(false);
        if (hint) {
            for (const auto& p : m_panels) {
                if (TutorialIdentifier* page = p.Get())
                    page->GetGameObject()->SetActive(page->Tutorial == hint->GetTutorialEnum());
            }
        }
    }
    // Completion comes last because it destroys the hint's object; the id is copied into m_shown
    // first, so ShownHint still works during the linger and the fade-out.
    if (hint) {
        m_shown = hint->GetTutorialEnum();
        if (TutorialManager* manager = TutorialManager::Instance()) manager->SetTutorialComplete(*m_shown);
    }
}

void TutorialPassivePanel::Hide() {
    if (engine::TweenAlpha* tween = m_tween_alpha.Get()) {
        // The callback is removed before the reverse play, or the end of the fade-out could start
        // another linger.
        tween->ClearOnFinished();
        tween->PlayReverse();
    }
}

void TutorialPassivePanel::Update() {
    if (m_bShowWait && engine::Time::ScaledTime() > m_fWaitStart + m_fLingerTime) {
        m_bShowWait = false;
        Hide();
    }
    const engine::TweenAlpha* tween = m_tween_alpha.Get();
    const bool fadingIn =
        tween && tween->IsPlaying() && tween->GetDirection() == engine::UITweener::Direction::Forward;
    // The alpha is still under the threshold when a fade-in begins; without the fadingIn test the
    // next queued hint would replace the one just started.
    if (Alpha() < kFadedOut && !fadingIn) {
        if (Idle()) m_shown.reset();
        if (!m_pending_hints.empty()) {
            // This copies the entry, so target and key remain valid after the erase. An entry
            // whose target is gone is dropped, and the one behind it waits for the next Update.
            auto [target, key] = m_pending_hints.front();
            m_pending_hints.erase(m_pending_hints.begin());
            if (engine::GameObject* go = target.Get(); go && !go->IsDestroyRequested()) DisplayHint(go, key);
        }
    }
}

std::optional<TutorialManager::Tutorials> TutorialPassivePanel::ShownHint() const {
    return m_shown;
}
