// The scripted escapes of the mission objects: one second of game time after the mission is done,
// the level ends as escaped.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "regime/EscapeDetection.h"

class MissionObject;

// On a mission object that ends the prison by itself (a tank, a sleigh, a tree). Not a zone:
// walking into it escapes nobody.
class EscapeYoven : public EscapeDetection {
public:
    static constexpr float kEscapeDelay = 1.0f;

    // Starts the delayed escape (game time: a paused game waits). Every call starts one; the
    // level ends once.
    void EscapeYovenSuccess();
    int EscapesStarted() const { return m_EscapesStarted; }
    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}

private:
    int m_EscapesStarted = 0;
};

// Beside the stage objects (children "Stage0" to "Stage3") of the three panels' mission. The
// panels register their mission objects; the list belongs to the level (emptied when a level
// starts, kept by the last instance created). Once all three have registered, the stage child
// of the number of complete panels shows; after the third the delayed escape starts.
class EscapeWrenmoor : public EscapeDetection {
public:
    static constexpr int kPanels = 3;

    static EscapeWrenmoor* GetInstance() { return m_theInstance.Get(); }
    static void AddMissionObject(MissionObject* mission);
    static const std::vector<engine::Ref<MissionObject>>& MissionObjects() { return m_MissionObjects; }
    // Empties the list (a new level).
    static void ClearMissionObjects() { m_MissionObjects.clear(); }

    // Counts the complete panels, shows the matching stage child and, when all are complete,
    // starts the delayed escape.
    void MissionProgressed();
    // Starts the delayed escape.
    void EscapeWrenmoorSuccess();
    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<EscapeWrenmoor> m_theInstance;
    static inline std::vector<engine::Ref<MissionObject>> m_MissionObjects;
    bool m_bFirstCountDone = false;
};
