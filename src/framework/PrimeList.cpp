// Length and highest entry of the generated prime table.
#include "framework/PrimeList.h"

int PrimeList::m_Length = -1;

int PrimeList::ListLength() {
    if (m_Length < 0) m_Length = kArrayLength;
    return m_Length;
}

uint32_t PrimeList::GetHighestPrime() {
    const int n = ListLength();
    return n > 0 ? PrimeListArray[n - 1] : 0;
}
