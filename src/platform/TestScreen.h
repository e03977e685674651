// A full-screen developer overlay: showing it switches a list of objects off, hiding it puts back
// what was on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

class TestScreen : public engine::Component {
public:
    // Authored: the objects the overlay hides.
    std::vector<engine::Ref<engine::GameObject>> m_TurnOff;
    // Authored: objects a template makes, which a scene cannot reference, as paths below the
    // screen's parent ("HudStrip"); added to m_TurnOff at the first showing (a missing one as a
    // missing entry).
    std::vector<std::string> m_TurnOffPaths;
    // While shown: each listed object's own active flag before (false for a missing one).
    std::vector<bool> m_OldStates;
    // The overlay's close button (optional): DeactivateScreen.
    engine::Ref<engine::UIButton> m_CloseButton;

    // Nothing while shown.
    void ActivateScreen();
    // Nothing while hidden.
    void DeactivateScreen();
    // Every listed object that exists is switched on, whatever was remembered.
    void ForceDeactivateScreen();

    void Awake() override;
    static void DescribeFields(engine::FieldTable<TestScreen>& f);

private:
    bool m_PathsFound = false;
};
