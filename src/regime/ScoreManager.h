// The escape score: training, reputation, behaviour, speed and walking, kept class-wide so the
// results scene can read it once the level is gone.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "framework/BaseManagerNoUpdate.h"

// One in the level. The results live in class-wide fields that survive the change to the results
// scene; they keep the last calculation until the next one (or ResetResults). All arithmetic is
// single-precision with truncation toward zero, as the parts below say:
//   PlayerStats   = int(sum of (stat - baseline) for intellect, strength, speed) x 10
//   PrisonRep     = int(team + (opinion surplus + favours completed x 30)) x 10, where the team
//                   bonus is clamped at 0 after every team-mate (a hater first costs nothing)
//   GoodBehaviour = int(used x 20 + (crafted x 5 + (quotas x 20 + routines attended x 3)))
//   DaysTakenBonus= (max - base) / cut-off x (cut-off - day) below the cut-off day, else base
//   Efficiency    = max(int(walking allowance - distance walked), 0)
//   BadBehaviour  = int(failed x 30 + solitary x 10 + beaten x 20 + heat total / day x 10)
//   Score         = max(sum of the good parts - BadBehaviour, 0)
class ScoreManager : public BaseManagerNoUpdate {
public:
    // Points per team-mate who loves (+) or hates (-) the player.
    float PointsModiferForTeamMate = 50.0f;

    static inline std::string PrisonName;
    static inline int Score = 0;
    static inline int PlayerStats = 0;
    static inline int PrisonRep = 0;
    static inline int GoodBehaviour = 0;
    static inline int BadBehaviour = 0;
    static inline int DaysTakenBonus = 0;
    static inline int DaysTaken = 0;
    static inline int Efficiency = 0;
    static inline float DaysBonuxMax = 30000.0f;
    static inline float DaysBaseValue = 2500.0f;
    static inline int DaysBonusCutOff = 16;
    static inline float EfficencyBonusMax = 16 * 2000.0f;
    // Set by every escape of the run (the runner's summary reads it after the level is gone).
    static inline bool HasEscaped = false;

    // The level's manager, or null.
    static ScoreManager* GetInstance() { return s_Instance; }

    // Computes every part and the total; nothing in the tutorial level. Without a player the
    // player parts are 0.
    void CalculateScore();
    static void SetPrisonName(const std::string& key) { PrisonName = key; }

    static int GetCurrentScore() { return Score; }
    static int GetPlayerStats() { return PlayerStats; }
    static int GetPrisonRep() { return PrisonRep; }
    static int GetGoodBehaviour() { return GoodBehaviour; }
    // Negated, for display as a deduction.
    static int GetBadBehaviour() { return -BadBehaviour; }
    static int GetDaysTaken() { return DaysTaken; }
    static int GetDaysTakenBonus() { return DaysTakenBonus; }
    static int GetEfficiency() { return Efficiency; }
    static const std::string& GetPrisonName() { return PrisonName; }

    // The speed part for an escape on that day.
    static int DaysBonusForDay(int day);
    // Back to the initial values (a new run in tests).
    static void ResetResults();

    void StartManager() override;
    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<ScoreManager>& f);

private:
    void OnWorldReset();
    int ReputationPart() const;

    static inline ScoreManager* s_Instance = nullptr;
};
