// The test hint manager.
#include "TestHints.h"

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"

namespace test {

// Builds by hand the object tree the hint manager works with: a profile, the bubble with its fade,
// page and label, the clipboard panel, and the manager that points to both panels. Tests then add
// hints and pages, and call FinishLoading last. An existing profile is reused, so saved data isn't
// split between two.
TestHints::TestHints() {
    profile = ExtendedSave::Instance();
    if (!profile) profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();

    engine::GameObject* b = engine::GameObject::Create("TutorialPassivePanel");
    b->AddComponent<engine::UIPanel>();
    auto* tween = b->AddComponent<engine::TweenAlpha>();
    tween->m_From = 0.0f;
    tween->m_To = 1.0f;
    tween->m_Duration = 0.25f;
    // Left disabled, so the fade waits until something enables it.
    tween->SetEnabled(false);
    engine::GameObject* page = engine::GameObject::Create("Text", b->GetTransform());
    engine::GameObject* body = engine::GameObject::Create("Body", page->GetTransform());
    auto* label = body->AddComponent<engine::UILabel>();
    bubble = b->AddComponent<TutorialPassivePanel>();
    bubble->m_tween_alpha = tween;
    bubble->m_defaultPanel = page;
    bubble->m_label_body = label;

    engine::GameObject* m = engine::GameObject::Create("TutorialBlockingPanel");
    m->AddComponent<engine::UIPanel>();
    modal = m->AddComponent<TutorialBlockingPanel>();
    modal->m_clipboard = engine::GameObject::Create("Clipboard", m->GetTransform());

    root = engine::GameObject::Create("Tutorials");
    manager = root->AddComponent<TutorialManager>();
    manager->passiveTutorialPanel = bubble;
    manager->blockingTutorialPanel = modal;
    // Made here, before Add can put any hint under the root, which keeps it the first child.
    engine::GameObject::Create("RunTimeHints", root->GetTransform());
}

engine::GameObject* TestHints::BubblePage(TutorialManager::Tutorials id) {
    engine::GameObject* page = engine::GameObject::Create("Page", bubble->GetGameObject()->GetTransform());
    page->AddComponent<TutorialIdentifier>()->Tutorial = id;
    // Pages are listed by their identifier component, so the id has to be on the page for the
    // bubble to tell it from others.
    bubble->m_panels.emplace_back(page->GetComponent<TutorialIdentifier>());
    page->SetActive(false);
    return page;
}

void TestHints::FinishLoading() {
    // Managers start first, then the saveables register, and only then is loading marked finished.
    LoadingManager::StartManagers();
    LoadingManager::StartRegisterSaveables();
    LoadingManager::SetLoadingFinished();
}

}  // namespace test
