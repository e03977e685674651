// The prison guards: so far the guards' shared heat.
#pragma once

// The guard kind itself comes with the AI; this keeps the global heat that offences raise.
class AICharacter_Guards {
public:
    // Adds value x modifier to the heat, capped at 100 (reaching 100 marks the maximum as reached).
    static void TurnUpTheHeat(float value, float modifier);
    // The heat, 0 to 100.
    static float GetHeat() { return s_Heat; }
    // Heat 0 and the maximum flag cleared.
    static void ResetHeat();
    // Every guard's start copies its heat threshold here; combat compares the heat with it.
    static inline float HeatThresholdStatic = 85.0f;

private:
    static float s_Heat;
    static bool s_ReachedMaxHeat;
};
