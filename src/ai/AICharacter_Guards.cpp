// The guards' shared heat.
#include "ai/AICharacter_Guards.h"

#include <algorithm>

float AICharacter_Guards::s_Heat = 0.0f;
bool AICharacter_Guards::s_ReachedMaxHeat = false;

void AICharacter_Guards::TurnUpTheHeat(float value, float modifier) {
    s_Heat = std::min(s_Heat + value * modifier, 100.0f);
    if (s_Heat >= 100.0f) s_ReachedMaxHeat = true;
}

void AICharacter_Guards::ResetHeat() {
    s_Heat = 0.0f;
    s_ReachedMaxHeat = false;
}
