// The level's hint manager: the hints under it, the profile's set of hints still to show, completing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class BaseTutorial;
class TutorialBlockingPanel;
class TutorialPassivePanel;

// Every hint is a BaseTutorial on an object below the manager. The pending set has one bit per id,
// kept in the profile under "Pending_Tutorials" so each hint shows once per profile. Until the set
// is loaded (the level finished loading, the profile store is idle) nothing is written: completions
// and re-arms made before then are applied to the loaded set. In the tutorial level every hint is
// removed and nothing is written.
class TutorialManager : public engine::Component {
public:
    enum class Tutorials : int32_t {
        WardenLetter = 0,
        Controls,
        PickedUpBedSheet,
        RoutineHint,
        DeskHint,
        DetectorsHint,
        KnockedOutHint,
        KnockedOutInmateHint,
        BreakfastHint,
        LibraryHint,
        GymTutorial,
        LaundryJob,
        MetalShopJob,
        WoodShopJob,
        JanitorJob,
        UnloadingJob,
        GardenerJob,
        KitchenJob,
        MailManJob,
        LibrarianJob,
        OutfitMakingJob,
        StandOnDeskHint,
        JobHint,
        LightsOutHint,
        EquipableItems,
        EscapePanel,
        Crafting,
        VisitorsHint,
        JobsInformation,
        RoofDayWarning,
        RoofDayWarningNoSpotlight,
        InmateFollow,
        IllegalActivityHint,
        AutoLoadedFromSaveHint,
        SaveHint,
        Climbing,
        InmateInteraction,
        BasicTools,
        SafeAreas,
        Escaping,
        GatheringResources,
        HidingEscapeAttempts,
        LosingJob,
        EquipWeapons,
        EquipTools,
        SaveWarning,
        Treadmill,
        Jogging,
        Skipping,
        Weights,
        LogLifting,
        PunchBag,
        SpeedBag,
        ChinUpBar,
        PushUps,
    };
    static constexpr int kNumTutorials = 55;
    static constexpr const char* sSaveKey = "Pending_Tutorials";

    // The level's manager, or null (cleared when it is destroyed).
    static TutorialManager* Instance() { return ms_instance; }

    // The id's bit; false for ids outside the set and before the set is loaded.
    bool GetTutorialPending(Tutorials id) const;
    // Null when the id is not pending; else the first live hint of that id.
    BaseTutorial* GetTutorial(Tutorials id) const;
    // Completes the first listed hint of the id: its OnComplete, its object destroyed, the bit
    // cleared and the set saved. Nothing without such a hint.
    void SetTutorialComplete(Tutorials id);
    // Sets the bit and saves; ids outside the set are ignored.
    void SetTutorialPending(Tutorials id);
    // Adopts a hint made at run time under the first child; its bit is set (not saved).
    void AddTutorialObject(BaseTutorial* hint);
    // Every bit pending, saved.
    void ResetTutorials();
    void Load();
    void Save();

    // For runs that check other things: every manager made from now on removes itself and its
    // hints at once.
    static void SetHintsLeftOut(bool leftOut) { ms_bLeftOut = leftOut; }

    bool IsInitialised() const { return m_bTutorialsInitalised; }
    TutorialBlockingPanel* BlockingPanel() const { return blockingTutorialPanel.Get(); }
    TutorialPassivePanel* PassivePanel() const { return passiveTutorialPanel.Get(); }
    const std::vector<engine::Ref<BaseTutorial>>& Hints() const { return m_tutorial_list; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<TutorialManager>& f);

    engine::Ref<TutorialBlockingPanel> blockingTutorialPanel;
    engine::Ref<TutorialPassivePanel> passiveTutorialPanel;
    bool alwaysShowTutorials = false;

private:
    void InitialiseTutorials();
    bool InRange(Tutorials id) const;

    static TutorialManager* ms_instance;
    static bool ms_bLeftOut;
    std::vector<bool> m_tutorial_pending = std::vector<bool>(kNumTutorials, false);
    std::vector<engine::Ref<BaseTutorial>> m_tutorial_list;
    // Bit changes made before the set was loaded (id, pending), applied to it in order.
    std::vector<std::pair<int32_t, bool>> m_early;
    bool m_bTutorialsInitalised = false;
    bool m_bTutorialLevel = false;
};

ENGINE_ENUM_NAMES(TutorialManager::Tutorials, WardenLetter, Controls, PickedUpBedSheet, RoutineHint, DeskHint,
                  DetectorsHint, KnockedOutHint, KnockedOutInmateHint, BreakfastHint, LibraryHint,
                  GymTutorial, LaundryJob, MetalShopJob, WoodShopJob, JanitorJob, UnloadingJob, GardenerJob,
                  KitchenJob, MailManJob, LibrarianJob, OutfitMakingJob, StandOnDeskHint, JobHint,
                  LightsOutHint, EquipableItems, EscapePanel, Crafting, VisitorsHint, JobsInformation,
                  RoofDayWarning, RoofDayWarningNoSpotlight, InmateFollow, IllegalActivityHint,
                  AutoLoadedFromSaveHint, SaveHint, Climbing, InmateInteraction, BasicTools, SafeAreas,
                  Escaping, GatheringResources, HidingEscapeAttempts, LosingJob, EquipWeapons, EquipTools,
                  SaveWarning, Treadmill, Jogging, Skipping, Weights, LogLifting, PunchBag, SpeedBag,
                  ChinUpBar, PushUps)
