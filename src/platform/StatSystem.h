// Statistics: counters and id sets with fixed ids, kept in the profile store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

// One for the whole run. The first instance created becomes TheInstance; it is cleared when that
// instance is destroyed. The statistics are created once (InitStats, then CreateStat per
// statistic) before any is raised; raising an id that was not created does nothing.
//
// Profile keys: S "_ID_" N U (N), S "_TYPE_" N U (the type) and S "_V_" N U (a counter's value);
// an id set stores S "_HS_" N U (how many ids) and per id, k from 0, S "_KEY_" N k U (the id) and
// S "_V_" N k U (its count). S is the statistic's name, N its id in decimal and U the signed-in
// user's id (empty while nobody is signed in, which is always so until the games service exists).
// Counters reach the profile file with its next write, at the latest kStatSaveInterval real
// seconds after the change; an id set asks for a write at once.
class StatSystem : public engine::Component {
public:
    static constexpr float kStatSaveInterval = 30.0f;

    enum STAT_IDS : int {
        ShowerTime = 1001,
        ManOnTheRun = 1002,
        Visits = 1003,
        NakedTime = 1004,
        PlayerStrength = 1005,
        PlayerSpeed = 1006,
        PlayerIntellect = 1007,
        KOStatGuard = 1008,
        KOStatInmate = 1009,
        KOStatCivilian = 1010,
        ToiletFlooded = 1011,
        CraftItemIDs = 1012,
        JobQuotaIDs = 1013,
        Favours = 1014,
        EscapeIDs = 1015,
        GiveItem = 1016,
        DugTiles = 1017,
        EarnedCash = 1018,
        SolitaryTime = 1019,
        BuyAnItem_NOTINTUTORIAL = 1020,
        IntoVent = 1021,
        CraftedItem_NOTINTUTORIAL = 1022,
        EscapeMethodsIDs = 1023,
        TankFinished = 1024,
        RingGivenToVantle = 1025,
        TBagGivenToTuvrel = 1026,
        AShaveGivenToPelloc = 1027,
        LovedUp = 1028,
    };
    enum STAT_TYPE : int { ST_COUNTER = 0, ST_ID_HOLDER = 1 };

    struct Stat {
        std::string m_Name = "STAT:NONAME";
        int m_ID = 0;
        float m_Value = 0.0f;
        STAT_TYPE m_Type = ST_COUNTER;
        // Id sets only: id -> how often it was added.
        std::map<int, int> m_IDHolder;
    };

    static StatSystem* TheInstance() { return s_Instance; }

    // Makes statCount empty statistics; the achievements come with the achievement rules.
    void InitStats(int statCount, int achievementCount);
    // Fills the next empty statistic; ignored when all are filled.
    void CreateStat(const std::string& statName, int ID, int statType);
    // The first statistic with the id; null when none.
    Stat* FindStat(int ID);

    // Adds inc to the statistic, stores it in the profile and marks unsaved changes; the new
    // value, or 0 (nothing changed) for an unknown id.
    float IncStat(int ID, float inc);
    // As IncStat with the value replaced.
    void SetStat(int ID, float value);
    // Counts one more occurrence of itemID in an id-set statistic and asks the profile store for a
    // write at once; nothing for an unknown id or a counter.
    void AddIDStat(int ID, int itemID);

    // Clears the unsaved flag and restarts the interval of periodic profile writes (the last-save
    // time becomes the real time since start-up). Never fails.
    void ResetSaveTime();

    // The statistic's value; 0 for an id that was not created.
    float GetStat(int ID) const;

    bool HasUnsavedChanges() const { return m_bUnSavedStatChange; }
    float GetLastSaveTime() const { return m_LastSaveTime; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The statistic's profile keys: its id and type, then its value or (idSet) its ids' pairs.
    void StoreStat(const Stat& stat, bool idSet);

    static StatSystem* s_Instance;
    std::vector<Stat> m_Stats;
    unsigned m_StatCreateCount = 0;
    bool m_bUnSavedStatChange = false;
    float m_LastSaveTime = 0.0f;
};

ENGINE_ENUM_NAMES(StatSystem::STAT_IDS, ShowerTime, ManOnTheRun, Visits, NakedTime, PlayerStrength,
                  PlayerSpeed, PlayerIntellect, KOStatGuard, KOStatInmate, KOStatCivilian, ToiletFlooded,
                  CraftItemIDs, JobQuotaIDs, Favours, EscapeIDs, GiveItem, DugTiles, EarnedCash, SolitaryTime,
                  BuyAnItem_NOTINTUTORIAL, IntoVent, CraftedItem_NOTINTUTORIAL, EscapeMethodsIDs,
                  TankFinished, RingGivenToVantle, TBagGivenToTuvrel, AShaveGivenToPelloc, LovedUp)
