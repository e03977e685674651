// Statistics and the achievement rules over them, kept per games-service user in the profile store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

// One for the whole run. The first instance created becomes TheInstance; it is cleared when that
// instance is destroyed. Built once (InitStats, CreateStat per statistic, CreateAchievement and
// SetUpAchievement per achievement, InitDone) before any statistic is raised; raising an id that
// was not created does nothing.
//
// Profile keys: S "_ID_" N U (N), S "_TYPE_" N U (the type) and S "_V_" N U (a counter's value);
// an id set stores S "_HS_" N U (how many ids) and per id, k from 0, S "_KEY_" N k U (the id) and
// S "_V_" N k U (its count). S is the statistic's name, N its id in decimal and U the signed-in
// user's id without colons (empty while nobody is signed in: the offline record).
//
// Nothing is read from or written to the profile before the first LoadStats of the run (it runs
// once the profile has loaded, after each sign-in attempt): changes made earlier are held and
// applied once on top of the stored record by that load, so they never replace stored values.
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
    enum StatCompare : int { EQUAL = 0, GREATER_THAN_EQUAL = 1, HAS_ID = 2 };
    enum Combiner : int { C_NA = 0, C_AND = 1, C_OR = 2 };

    struct StatRule;
    struct Achievement;

    struct Stat {
        std::string m_Name = "STAT:NONAME";
        int m_ID = 0;
        float m_Value = 0.0f;
        // The rules that read this statistic, in achievement order (set by InitDone).
        std::vector<StatRule*> m_RefStats;
        STAT_TYPE m_Type = ST_COUNTER;
        // Id sets only: id -> how often it was added.
        std::map<int, int> m_IDHolder;
    };

    struct StatRule {
        Stat* m_Stat = nullptr;
        // A count or a value; for HAS_ID the id (truncated when used).
        float m_RefValue = 0.0f;
        StatCompare m_Compare = EQUAL;
        // The one achievement that holds this rule (set by InitDone).
        std::vector<Achievement*> m_RefAchievements;

        // Counter: EQUAL at the value, GREATER_THAN_EQUAL from it, HAS_ID never. Id set: the same
        // over the number of distinct ids; HAS_ID while the set holds the id, and then the flag
        // tells whether newValue is that id. The flag is left alone in every other case.
        bool Check(bool& bRuleJustMadeTrueByNewValue, float newValue) const;
        // Counter: value / reference capped at 1, whatever the comparison. Id set: 1 or 0.
        float GetProgress() const;
    };

    struct Achievement {
        std::string m_Name = "XX";
        int m_AchievementID = -1;
        std::string m_PlatformID;
        // Sized to the authored rule count; slots past m_RuleCount are empty.
        std::vector<std::unique_ptr<StatRule>> m_Rules;
        int m_RuleCount = 0;
        Combiner m_Combiner = C_NA;
        float m_progress = 0.0f;

        float progress() const { return m_progress; }
        // C_AND: every rule; C_OR: any; C_NA: the last rule. Without rules only C_AND passes.
        bool Check() const;
        // The mean progress over the rule slots (0 without slots), kept in m_progress.
        float CalcProgress();
    };

    static StatSystem* TheInstance() { return s_Instance; }

    void InitStats(int statCount, int achievementCount);
    // Fills the next empty statistic; ignored when all are filled.
    void CreateStat(const std::string& statName, int ID, int statType);
    // Fills the next empty achievement; ignored when all are filled.
    void CreateAchievement(const std::string& achievementName, const std::string& platformID,
                           int achievementID, int numberRules, int combiner);
    // Adds a rule to the achievement's next slot; nothing for an unknown achievement or
    // statistic, or when its slots are full.
    void SetUpAchievement(int achievementID, int statID, float refValue, int compareFunc);
    // Links statistics to their rules and rules to their achievements.
    void InitDone();

    // The first match in creation order; null when none.
    Stat* FindStat(int ID);
    Achievement* FindAchievement(int ID);
    Achievement* FindAchievement(const std::string& name);
    size_t AchievementCount() const { return m_AchievementCreateCount; }
    Achievement* AchievementAt(size_t i) {
        return i < m_AchievementCreateCount ? &m_Achievements[i] : nullptr;
    }

    // Adds inc to a counter; the new value, or 0 (nothing changed) for an unknown id.
    float IncStat(int ID, float inc);
    void SetStat(int ID, float value);
    // One more occurrence of itemID in an id set, written at once; nothing for a counter.
    void AddIDStat(int ID, int itemID);
    // Sets a counter to 0 and writes it at once; progress is recomputed without reports.
    void ResetStat(int ID);

    // Reads the current user's record, applies the changes held since the start of the run, and
    // merges the offline record into a user who was not the last one loaded.
    void LoadStats();
    void ResetSaveTime();
    void UpdateAllAchievements();

    // The number of distinct ids of an id set; 0 for a counter or an unknown id.
    int GetIDStatTotal(int ID);
    // The id at that position in the set's order; -1 for an unknown id, a counter or past the end.
    int GetIDStatIDFromIndex(int ID, int index);
    // The statistic's value; 0 for an id that was not created.
    float GetStat(int ID) const;

    bool HasUnsavedChanges() const { return m_bUnSavedStatChange; }
    float GetLastSaveTime() const { return m_LastSaveTime; }
    bool HasLoaded() const { return m_bLoaded; }

    // The current user id (no colons; empty when nobody is signed in), and profile access under
    // keys that end in it.
    static std::string UserId();
    static bool IsSignedIn();
    int SaveGetInt(const std::string& key, int Default) const;
    float SaveGetFloat(const std::string& key, float Default) const;
    std::string SaveGetString(const std::string& key, const std::string& Default) const;
    void SaveSetInt(const std::string& key, int value);
    void SaveSetFloat(const std::string& key, float value);
    void SaveSetString(const std::string& key, const std::string& value);

    static void StatLog(const std::string&) {}

    void CheckStatRulesLinkedToStat(Stat& stat, float newValue);
    void CheckAchievementsLinkedToStatRule(StatRule& rule);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What was raised before the first load, applied once on the stored record.
    struct Held {
        bool set = false;
        float setValue = 0.0f;
        float inc = 0.0f;
        std::map<int, int> ids;
    };

    // The statistic's record under the given user suffix: id, type, then value or pairs.
    void StoreStat(const Stat& stat, const std::string& user);
    void ReadStat(Stat& stat, const std::string& user);
    void MergeOffline(Stat& stat);

    static StatSystem* s_Instance;
    std::vector<Stat> m_Stats;
    std::vector<StatRule*> m_StatsRules;
    std::vector<Achievement> m_Achievements;
    unsigned m_StatCreateCount = 0;
    unsigned m_AchievementCreateCount = 0;
    bool m_bUnSavedStatChange = false;
    float m_LastSaveTime = 0.0f;
    bool m_bLoaded = false;
    std::map<int, Held> m_Held;
};

ENGINE_ENUM_NAMES(StatSystem::STAT_IDS, ShowerTime, ManOnTheRun, Visits, NakedTime, PlayerStrength,
                  PlayerSpeed, PlayerIntellect, KOStatGuard, KOStatInmate, KOStatCivilian, ToiletFlooded,
                  CraftItemIDs, JobQuotaIDs, Favours, EscapeIDs, GiveItem, DugTiles, EarnedCash, SolitaryTime,
                  BuyAnItem_NOTINTUTORIAL, IntoVent, CraftedItem_NOTINTUTORIAL, EscapeMethodsIDs,
                  TankFinished, RingGivenToVantle, TBagGivenToTuvrel, AShaveGivenToPelloc, LovedUp)
