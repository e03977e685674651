// Quadratic-residue permutation walk over the generated prime table.
#include "framework/PRNG.h"

#include <algorithm>

#include "framework/PrimeList.h"

// Walks the positions 0 to m_Max - 1, one per draw, and turns each into a number by squaring it
// modulo m_ClosestPrime. The constructor, SetSeed and SetCeiling fix the start, range and prime
// that GetNextRandom then works with, and Reset repeats the same walk.
PRNG::PRNG(uint32_t max, uint32_t seed) : m_Max(max), m_InitialSeed(seed) {
    m_Seed = seed < max ? seed : 0;
    if (m_Max > 2) m_ClosestPrime = FindClosestPrime(m_Max);
}

uint32_t PRNG::GetNextRandom() {
    if (m_Max == 0) {
        m_bHasLoopedAround = true;
        return 0;
    }
    if (m_Max <= 2) return m_Max--;
    const uint64_t x = m_Seed;
    uint64_t next = x + 1;
    if (next >= m_Max) next = 0;
    uint32_t result;
    if (x >= m_ClosestPrime) {
        result = static_cast<uint32_t>(x);
    } else {
        // With m_Max 10 the prime is 7, and positions 0 to 6 give 0, 1, 4, 2, 5, 3, 6: position 5
        // has 25 % 7 = 4, mirrored to 3. The square of a 32-bit position fits in 64 bits.
        const uint64_t r = x * x % m_ClosestPrime;
        result = static_cast<uint32_t>(x > m_ClosestPrime / 2 ? m_ClosestPrime - r : r);
    }
    if (next == m_InitialSeed) m_bHasLoopedAround = true;
    m_Seed = next;
    return result;
}

void PRNG::Reset() {
    m_Seed = m_InitialSeed < m_Max ? m_InitialSeed : 0;
    m_bHasLoopedAround = false;
}

void PRNG::SetSeed(uint32_t seed) {
    m_InitialSeed = seed;
    Reset();
}

void PRNG::SetCeiling(uint32_t ceil) {
    m_Max = ceil;
    if (m_Seed >= m_Max) m_Seed = 0;
    m_bHasLoopedAround = false;
    m_ClosestPrime = m_Max > 2 ? FindClosestPrime(m_Max) : 0;
}

uint32_t PRNG::FindClosestPrime(uint32_t max) {
    if (max < 3) return 1;
    const int n = PrimeList::ListLength();
    if (n <= 0 || max > PrimeList::GetHighestPrime()) return max;
    const uint32_t* first = PrimeList::PrimeListArray;
    // The first entry above max, then one back: max >= 3 = the first entry, so it exists.
    const uint32_t* above = std::upper_bound(first, first + n, max);
    return *(above - 1);
}
