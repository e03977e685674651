// The clipboard that warns against climbing onto the roof by day, for maps without roof spotlights.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class RoofDayWarningTutorialNoSpotlight : public BaseTutorial {
public:
    void Initialise() override { m_game_object = GetGameObject(); }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::RoofDayWarningNoSpotlight;
    }
    // Asks the clipboard for the registered hint: false when there is no hint manager or no hint
    // object, else true (whatever the panel answers).
    static bool Show();

    // Set by Initialise; reads as null once the object is destroyed.
    static engine::Ref<engine::GameObject> m_game_object;
};
