// The ascending table of primes p with p mod 4 = 3 that shapes the scrambler's permutations.
#pragma once

#include <cstdint>

// 57,132 entries from 3 to 1,499,963 (3, 7, 11, 19, 23, ...). The table is generated at build
// time by tools/primegen; it is read-only.
class PrimeList {
public:
    static const uint32_t PrimeListArray[];

    // The number of entries, worked out on first use.
    static int ListLength();
    // The last entry; 0 for an empty table.
    static uint32_t GetHighestPrime();

private:
    static const int kArrayLength;
    static int m_Length;  // -1 until first asked
};
