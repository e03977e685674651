// Hashed look-up of names kept by the caller, so readers and writers stay linear in wide inputs.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// Open addressing from names to the caller's indices. The names stay with the caller: a slot keeps
// a name's hash and its index, and nameAt(index) reads a name back only when two hashes match.
// Insertion and look-up only; a caller that removes names fills a new table.
class NameTable {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    void Clear() {
        m_Slots.clear();
        m_Count = 0;
    }
    // Names held (a name inserted twice is held once).
    size_t Size() const { return m_Count; }

    // The index held under that name, or npos.
    template <class NameAt>
    size_t Find(std::string_view name, size_t hash, NameAt&& nameAt) const {
        if (m_Slots.empty()) return npos;
        const size_t mask = m_Slots.size() - 1;
        for (size_t s = hash & mask; m_Slots[s].index != 0; s = (s + 1) & mask) {
            const Slot& slot = m_Slots[s];
            if (slot.hash == hash && nameAt(slot.index - 1) == name) return slot.index - 1;
        }
        return npos;
    }

    // Holds index under the name, unless the name is held already: then nothing changes and the
    // index held is returned. npos when added.
    template <class NameAt>
    size_t Insert(std::string_view name, size_t hash, size_t index, NameAt&& nameAt) {
        if (2 * (m_Count + 1) > m_Slots.size()) Grow();
        const size_t mask = m_Slots.size() - 1;
        size_t s = hash & mask;
        for (; m_Slots[s].index != 0; s = (s + 1) & mask) {
            const Slot& slot = m_Slots[s];
            if (slot.hash == hash && nameAt(slot.index - 1) == name) return slot.index - 1;
        }
        m_Slots[s] = {hash, index + 1};
        ++m_Count;
        return npos;
    }

private:
    struct Slot {
        size_t hash = 0;
        size_t index = 0;  // the caller's index + 1; 0 is an empty slot
    };

    void Grow() {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 32 : 2 * old.size(), Slot{});
        const size_t mask = m_Slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == 0) continue;
            size_t s = slot.hash & mask;
            while (m_Slots[s].index != 0) s = (s + 1) & mask;
            m_Slots[s] = slot;
        }
    }

    std::vector<Slot> m_Slots;
    size_t m_Count = 0;
};

}  // namespace engine
