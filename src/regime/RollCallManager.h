// The shakedown targets of the roll calls: whose desks the guards search.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"
#include "framework/Saveable.h"

class NamesManager;

// One instance a level. It keeps two target lists of character ids (primary, secondary), used
// for alternate roll calls; m_CurrentArrayIndex is the list of the current or next roll call.
// The current list is drawn at PreLoad (a loaded game then replaces it); when a roll call ends
// the index flips and the other list is drawn afresh, so the list just searched stays as it was.
// The primary is the player with m_fChancePlayerIsPicked (the map's own chance when it gives one
// above 0, at most 1), else a random inmate; the secondary is another inmate, left out when there
// is none. Nothing is drawn in the tutorial. Every draw takes the run's shared random source.
//
// The record "RollCallManager" holds the index and both lists, the same in both formats; a save
// without it (an older one) keeps the lists drawn at PreLoad.
class RollCallManager : public BaseManagerNoUpdate, public Saveable {
public:
    static constexpr const char* kSaveID = "RollCallManager";
    static constexpr float kDefaultChancePlayerIsPicked = 0.05f;

    std::optional<std::vector<std::vector<std::string>>> m_ShakedownTargetsArray;
    int m_CurrentArrayIndex = 0;
    engine::Ref<NamesManager> m_Names;
    // The authored chance; replaced by the chance in use when the manager starts.
    float m_fChancePlayerIsPicked = kDefaultChancePlayerIsPicked;

    static RollCallManager* GetInstance() { return c_Instance; }

    // Target iIndex (0 primary, 1 secondary) of the current list: none before the lists exist,
    // "" when the list has no such entry. A current index outside the lists becomes 0 first.
    std::optional<std::string> GetShakedownTargetID(int iIndex);
    // Draws list i afresh; nothing in the tutorial, before the lists exist or for an i outside them.
    void SetShakedownTargets(int i);
    // One draw: the player (playerId, when not empty) with the chance, else a random inmate of
    // names; then an inmate other than the primary. Holds fewer ids when there are too few inmates.
    static std::vector<std::string> DrawTargets(const NamesManager* names, const std::string& playerId,
                                                float chance);
    // The chance in use: the map's when above 0, else the authored one; at most 1.
    static float ChanceInUse(float mapChance, float authored);

    void Awake() override;
    void OnDestroy() override;
    // Registers the record, subscribes RollCall and PreLoad, takes the names and the chance, and
    // creates the two lists empty (or empties them).
    void StartManager() override;

    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;

    static void DescribeFields(engine::FieldTable<RollCallManager>& f) {
        ENGINE_FIELD(f, m_CurrentArrayIndex);
        ENGINE_FIELD(f, m_fChancePlayerIsPicked);
    }

private:
    void PreLoad();
    void RollCall();
    void RollCallEnded();
    void ResetLists();

    static RollCallManager* c_Instance;
};
