// The hint record's map, order and log text.
#include "items/Hint.h"

#include "engine/core/CultureCompare.h"

// Picks the hint's map number, from the plain integer when the enum is INVALID, and supplies the
// key order and log line for hints.
int Hint::GetMapID() const {
    return m_LevelIndex == MapEnum::INVALID ? m_LevelIndexInt : static_cast<int>(m_LevelIndex);
}

int Hint::Compare(const Hint& x, const Hint& y) {
    return engine::CultureCompare(x.m_str_key, y.m_str_key);
}

std::string Hint::ToString() const {
    return m_str_key + " \xC2\xA3" + std::to_string(m_iCost) +
           " Unlocked: " + (m_bUnlocked ? "True" : "False");
}
