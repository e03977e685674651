// Binary search over a list of objects kept sorted the way a comparer orders them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Index of an object the comparer calls equal (Compare returns 0; below 0 means the sought key
// comes before the object), or -1 for none.
template <class Comparer>
int BisectObjects(const std::vector<engine::Ref<engine::GameObject>>& list, const Comparer& comparer) {
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const int c = comparer.Compare(list[mid].Get());
        if (c == 0) return static_cast<int>(mid);
        if (c < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}
