// xoshiro128** seeded through splitmix32.
#include "engine/core/Random.h"

namespace engine {
namespace {
// k must be 1 to 31, since a shift by 32 is undefined. Rotl(0x80000001, 1) gives 3.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
// Advances x itself, so repeated calls turn one seed into different words.
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint32_t x = seed;
    for (auto& v : m_State.s) v = SplitMix(x);
    // An all-zero state would stay zero and yield only zeros.
    if ((m_State.s[0] | m_State.s[1] | m_State.s[2] | m_State.s[3]) == 0) m_State.s[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
    uint32_t* s = m_State.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the order of the steps below is part of the algorithm.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomGenerator::Range(int a, int b) {
    // Returns without a draw, so the sequence does not advance.
    if (a >= b) return a;
    // Widened first, as b - a can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift keeps the draw unbiased enough for game use and never divides.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    // Range(10, 20) with a draw of 0x80000000: span 10, r 5, result 15.
    return static_cast<int>(a + static_cast<int64_t>(r));
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly; the largest, divided by itself, gives 1.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float a, float b) {
    return a + (b - a) * Value();
}

std::ostream& operator<<(std::ostream& os, const RandomGenerator::State& s) {
    return os << s.s[0] << ":" << s.s[1] << ":" << s.s[2] << ":" << s.s[3];
}

RandomGenerator& Random::Shared() {
    // Seeded with 0 until InitState is called.
    static RandomGenerator g;
    return g;
}
void Random::InitState(uint32_t seed) {
    Shared().Seed(seed);
}
int Random::Range(int a, int b) {
    return Shared().Range(a, b);
}
float Random::Range(float a, float b) {
    return Shared().Range(a, b);
}
float Random::Value() {
    return Shared().Value();
}

}  // namespace engine
