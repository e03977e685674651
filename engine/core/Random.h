// Seedable random numbers; the run's seed decides every draw.
#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

// xoshiro128** with a comparable, streamable state.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // [a, b); a when a >= b.
    int Range(int a, int b);
    // [a, b], both ends included.
    float Range(float a, float b);
    // [0, 1], both ends included.
    float Value();

    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };
    State GetState() const { return m_State; }
    void SetState(const State& st) { m_State = st; }

private:
    State m_State{};
};

std::ostream& operator<<(std::ostream& os, const RandomGenerator::State& s);

// The shared generator the game draws from, seeded by the run.
class Random {
public:
    static void InitState(uint32_t seed);
    // [a, b); a when a >= b.
    static int Range(int a, int b);
    // [a, b], both ends included.
    static float Range(float a, float b);
    // [0, 1], both ends included.
    static float Value();
    static RandomGenerator& Shared();
};

}  // namespace engine
