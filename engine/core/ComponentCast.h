// Casts from a component to one of its classes without walking the class tree each time: every
// component look-up (GetComponent and its family, the scene-wide finds) and the hot paths (the
// render and physics registries, the tile culling) go through it.
//
// Each target class keeps, per exact class met (keyed by its type_info), where its part lies in
// that class or that it has none. The first answer for a class comes from dynamic_cast, so the
// results are dynamic_cast's, ambiguous and cross casts included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
inline constexpr std::ptrdiff_t kNotOfClass = std::numeric_limits<std::ptrdiff_t>::min();

// An open-addressing table from exact class to offset, one per target class and thread.
class CastTable {
public:
    // True and the offset when the class is known.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (m_Slots.empty()) return false;
        for (size_t i = Start(type);; i = (i + 1) & (m_Slots.size() - 1)) {
            const Slot& s = m_Slots[i];
            if (s.type == type) {
                offset = s.offset;
                return true;
            }
            if (!s.type) return false;
        }
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset) {
        if ((m_Used + 1) * 2 > m_Slots.size()) Grow();
        size_t i = Start(type);
        while (m_Slots[i].type) i = (i + 1) & (m_Slots.size() - 1);
        m_Slots[i] = {type, offset};
        ++m_Used;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    // The class records lie side by side in memory: a multiplicative hash spreads them, so a
    // look-up rarely probes past its first slot.
    size_t Start(const std::type_info* type) const {
        const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (m_Slots.size() - 1);
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 32 : old.size() * 2, Slot{});
        m_Used = 0;
        for (const Slot& s : old) {
            if (s.type) Insert(s.type, s.offset);
        }
    }
    std::vector<Slot> m_Slots;
    size_t m_Used = 0;
};
}  // namespace detail

// dynamic_cast<T*>(c), remembered per exact class.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        // Never destroyed: objects torn down at process exit (a level held in a static) still
        // look components up after the thread's own objects are gone.
        static thread_local detail::CastTable& table = *new detail::CastTable;
        const std::type_info* type = &typeid(*c);
        std::ptrdiff_t offset = 0;
        if (!table.Find(type, offset)) {
            T* t = dynamic_cast<T*>(c);
            offset =
                t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::kNotOfClass;
            table.Insert(type, offset);
        }
        return offset == detail::kNotOfClass ? nullptr
                                             : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

}  // namespace engine
