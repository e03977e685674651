// Permutation generator over 0..n-1 (quadratic residues of a prime p = 3 mod 4) for the scrambler.
#pragma once

#include <cstdint>

// For a prime p with p mod 4 = 3, x -> x*x mod p for x <= p/2 and p minus that for larger x maps
// 0..p-1 onto itself one-to-one; positions from p to n-1 map to themselves. So for n from 3 to
// 1,499,963 (the highest listed prime) one cycle of n draws, from any start, gives every number of
// 0..n-1 exactly once. Above that p is n itself and values repeat.
// Small ranges are special: n = 0 always gives 0; n = 1 or 2 gives n and counts n down (2, 1, 0,
// 0, ... or 1, 0, 0, ...), looping once the 0 is reached.
class PRNG {
public:
    // A start not below max is replaced by 0 (and never counts as reached again, so such a walk
    // never reports looping).
    PRNG(uint32_t max, uint32_t seed);

    uint32_t GetNextRandom();
    // True once a draw moved the walk back to its start.
    bool HasLooped() const { return m_bHasLoopedAround; }
    // Back to the start position; the looped flag is cleared.
    void Reset();
    // A new start: the seed when below n, else 0; the looped flag is cleared.
    void SetSeed(uint32_t seed);
    // n becomes ceil; the position goes to 0 when not below it; the looped flag is cleared and p
    // worked out again.
    void SetCeiling(uint32_t ceil);

    // The largest listed prime not above max; 1 when max is below 3; max itself when max is above
    // the highest listed prime (1,499,963).
    static uint32_t FindClosestPrime(uint32_t max);

    uint32_t GetClosestPrime() const { return m_ClosestPrime; }
    uint32_t GetMax() const { return m_Max; }

private:
    uint32_t m_ClosestPrime = 0;
    uint32_t m_Max = 0;
    uint64_t m_Seed = 0;
    uint32_t m_InitialSeed = 0;
    bool m_bHasLoopedAround = false;
};
