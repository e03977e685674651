// The bubble shown after the player has closed a desk for the first time.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class DeskTutorial : public BaseTutorial {
public:
    static constexpr const char* kHintKey = "Text.Help.Desks";

    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::DeskHint;
    }
    // Once per level, while the hint is registered: the bubble.
    static void Show();

    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bShown;
};
