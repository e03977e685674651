// Tolerant 2D point comparisons, a floored float modulo and list helpers used across the game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

class ExtensionMethods {
public:
    // The template of the door that stands in a cut gap.
    static constexpr const char* kInvisibleDoorTemplate = "Prefabs/GameObjects/Door_Invisible";

    // Opens a one-tile gap at a world point in a wall or fence box one tile thick (one world unit
    // per tile), after the tile there was cut or chipped through. The box's own size and its centre
    // (its object's position plus its offset; the object's scale does not count) are measured; each
    // part keeps the box's offset and is placed by moving its object:
    //  - neither side exactly 1 (a thicker box): nothing;
    //  - 1 x 1: an invisible door at the point, and the box's object is destroyed;
    //  - a strip (vertical when its width is not greater than its height): an invisible door at
    //    the point; when the point is within 1 of the strip's low (high) corner, measured as a 2D
    //    distance from the corner (about 0.71 for the end tile, 1.58 for the next), the strip loses
    //    one unit there and its object moves by 0.5 the other way; otherwise the part beyond the
    //    gap goes to a copy of the box's object under the same parent, named like it + "_Split".
    // Moved objects keep their z. Nothing for a null box.
    static void RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split);
    // Makes an invisible door (kInvisibleDoorTemplate) at (split.x, split.y, the replaced object's
    // z), under the objects layer of the floor the replaced object is on (GameWorldManager::
    // GetFloorObjectIsOn); at the scene's root when there is no such floor or layer. Null (logged)
    // when the template is missing or there is no object to replace.
    static engine::GameObject* CreateInvisibleDoor(engine::GameObject* objectToReplace,
                                                   engine::Vector2 split);

    // q within Epsilon of p on both axes, bounds included.
    static bool EpsilonCheck(engine::Vector2 p, engine::Vector2 q, float Epsilon);
    // Strictly less / greater on both axes.
    static bool LT(engine::Vector2 p, engine::Vector2 q);
    static bool GT(engine::Vector2 p, engine::Vector2 q);
    // Within Epsilon (EpsilonCheck), or else p.x <= q.x and p.y <= q.y.
    static bool LE(engine::Vector2 p, engine::Vector2 q, float Epsilon);
    // Within Epsilon, or else p.x > q.x and p.y > q.y. Note the asymmetry with LE: outside
    // Epsilon this is strictly greater on both axes, so GE((5, 3), (3, 3), 0.1) is false
    // while LE((3, 3), (5, 3), 0.1) is true.
    static bool GE(engine::Vector2 p, engine::Vector2 q, float Epsilon);

    // a - floor(a / b) * b in floats: the sign of b (mod(-1, 4) is 3); b = 0 gives NaN.
    static float mod(float a, float b);

    // The last element. An empty list logs an error and gives a default value.
    template <class T>
    static T Back(const std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("Back of an empty list");
            return T{};
        }
        return list.back();
    }

    // Removes and returns the last element. An empty list logs an error and gives a default value.
    template <class T>
    static T Pop_Back(std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("Pop_Back of an empty list");
            return T{};
        }
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // In place with the shared random generator: element i (from the last down to 1) swaps
    // with one drawn from [0, i), never from [0, i]. So every element leaves its place, the
    // result is a single cycle and a two-element list is always swapped; it is not a uniform
    // shuffle. Callers rely on the "everyone moves" behaviour.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 1;) {
            const int j = engine::Random::Range(0, static_cast<int>(i));
            std::swap(list[i], list[static_cast<size_t>(j)]);
        }
    }

    // Uniform shuffle of the first min(count, 255) elements from a cryptographic byte
    // source; elements from index 255 on stay where they are.
    template <class T>
    static void ShuffleSlow(std::vector<T>& list) {
        ShuffleSlow(list, &CryptoRandomByte);
    }
    // The same with another byte source (a callable returning uint8_t), for repeatable runs.
    template <class T, class ByteSource>
    static void ShuffleSlow(std::vector<T>& list, ByteSource&& nextByte) {
        int n = static_cast<int>(std::min<size_t>(list.size(), 255));
        while (n > 1) {
            const int limit = n * (255 / n);
            int b;
            do {
                b = static_cast<uint8_t>(nextByte());
            } while (b >= limit);
            const int j = b % n;
            --n;
            std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(n)]);
        }
    }

    // Does nothing (kept for callers that log a list's contents in development).
    template <class T, class User>
    static void PrintContents(const std::vector<T>& list, User /*user*/) {
        (void)list.size();
    }

    // One byte from the system's cryptographic random source.
    static uint8_t CryptoRandomByte();
};
