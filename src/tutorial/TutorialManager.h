// The level's hint manager: so far its instance and which hints are still pending.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The hints, their panels, triggers and the profile record of the hints already shown come with
// the tutorial and hints subsystem. Until then every hint is pending until it is marked shown.
class TutorialManager : public engine::Component {
public:
    // The hint ids other subsystems ask about (the full list comes with the hints).
    enum class Tutorials : int32_t {
        DeskHint = 4,
        KnockedOutHint = 6,
        StandOnDeskHint = 21,
        EquipableItems = 24,
        Crafting = 26,
        RoofDayWarning = 29,
        RoofDayWarningNoSpotlight = 30,
        EquipWeapons = 43,
        EquipTools = 44,
    };

    // The level's manager, or null; set when the component is created, cleared when destroyed.
    static TutorialManager* Instance() { return s_Instance; }

    // The hint has not been shown yet.
    bool GetTutorialPending(Tutorials id) const;
    // Marks a hint pending again or done.
    void SetTutorialPending(Tutorials id, bool pending);
    // The hint's object (the component a hint registered) while the hint is pending; else null.
    engine::Component* GetTutorial(Tutorials id) const;
    // A hint of the level makes itself known; a later one of the same id replaces it.
    void SetTutorial(Tutorials id, engine::Component* hint);

    void Awake() override;
    void OnDestroy() override;

private:
    static TutorialManager* s_Instance;
    std::set<int32_t> m_Done;
    std::map<int32_t, engine::Ref<engine::Component>> m_Hints;
};
