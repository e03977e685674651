// A hint manager for tests: the manager with its two panels, hints added under it, and the
// one-time initialisation reached (loading finished, a profile store).
#pragma once

#include "engine/core/GameObject.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPassivePanel.h"

class ExtendedSave;

namespace test {

// Levels made while it lives have hints (the test binaries leave them out otherwise).
struct HintsOn {
    HintsOn() { TutorialManager::SetHintsLeftOut(false); }
    ~HintsOn() { TutorialManager::SetHintsLeftOut(true); }
    HintsOn(const HintsOn&) = delete;
    HintsOn& operator=(const HintsOn&) = delete;
};

class TestHints {
public:
    // "Tutorials" with the manager, its first child "RunTimeHints", a bubble (0.25 s fade, a
    // generic page and a body label) and a clipboard. Makes a profile store when there is none.
    TestHints();
    // A hint object under the manager, made before the manager starts.
    template <class T>
    T* Add(const char* name = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name ? name : "Hint", root->GetTransform());
        return go->AddComponent<T>();
    }
    // A page for the id on the bubble or the clipboard, made before the panels wake.
    engine::GameObject* BubblePage(TutorialManager::Tutorials id);
    // Marks the loading finished; the manager initialises on its next frame.
    static void FinishLoading();

    HintsOn on;
    engine::GameObject* root = nullptr;
    TutorialManager* manager = nullptr;
    TutorialPassivePanel* bubble = nullptr;
    TutorialBlockingPanel* modal = nullptr;
    ExtendedSave* profile = nullptr;
};

}  // namespace test
