// Pair and triple types, tolerant point comparisons, the floored modulo and the list helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/ExtensionMethods.h"
#include "framework/Tuple.h"

using engine::Vector2;

namespace list_utilities_test {

// The items are read through calls and can't be assigned. The assertions on equality work at
// compile time: giving either type an operator== stops this file from building.
TEST(TupleTest, ItemsAreSetOnceAndThereIsNoValueEquality) {
    Tuple<int, std::string> pair(3, "cell");
    Tuple<int, int, bool> triple(1, 2, true);
    EXPECT_EQ(pair.Item1(), 3);
    EXPECT_EQ(pair.Item2(), "cell");
    EXPECT_EQ(triple.Item3(), true);
    static_assert(!std::equality_comparable<Tuple<int, int>>, "callers compare the items themselves");
    static_assert(!std::equality_comparable<Tuple<int, int, int>>);
}

struct PointCase {
    const char* name;
    // A plain function pointer, so one table can run comparisons of different kinds through a
    // single test body.
    bool (*op)(Vector2, Vector2, float);
    Vector2 p, q;
    float epsilon;
    bool expected;
};

// Shows the case name in GoogleTest's messages.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointComparisons : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointComparisons, Hold) {
    const PointCase& c = GetParam();
    EXPECT_EQ(c.op(c.p, c.q, c.epsilon), c.expected);
}

// Adapts the strict comparison, which takes no tolerance, to the table's signature; the third
// argument is ignored. Gt does the same.
bool Lt(Vector2 p, Vector2 q, float) {
    return ExtensionMethods::LT(p, q);
}
bool Gt(Vector2 p, Vector2 q, float) {
    return ExtensionMethods::GT(p, q);
}

// GE and LE differ on a tie in one axis. (5,3) GE (3,3) is false, since y is equal and x is 2
// apart, far outside 0.1, while (3,3) LE (5,3) is true. The bound case uses 1.5 - 1 = 0.5, which
// is exact in binary, so it really tests the limit itself.
INSTANTIATE_TEST_SUITE_P(
    ExtensionMethodsTest, PointComparisons,
    ::testing::Values(
        PointCase{"GeIsStrictOutsideEpsilon", &ExtensionMethods::GE, {5, 3}, {3, 3}, 0.1f, false},
        PointCase{"LeIsNotStrict", &ExtensionMethods::LE, {3, 3}, {5, 3}, 0.1f, true},
        PointCase{"GeStrictlyGreaterOnBothAxes", &ExtensionMethods::GE, {5, 4}, {3, 3}, 0.1f, true},
        PointCase{"GeWithinEpsilon", &ExtensionMethods::GE, {3, 3}, {3.05f, 2.95f}, 0.1f, true},
        PointCase{"LeOneAxisGreater", &ExtensionMethods::LE, {3, 4}, {5, 3}, 0.1f, false},
        PointCase{"EpsilonBoundIncluded", &ExtensionMethods::EpsilonCheck, {1, 1}, {1.5f, 1}, 0.5f, true},
        PointCase{"EpsilonBoundExceeded", &ExtensionMethods::EpsilonCheck, {1, 1}, {1.5f, 1.6f}, 0.5f, false},
        PointCase{"LtStrictOnBothAxes", &Lt, {1, 1}, {2, 1}, 0.0f, false},
        PointCase{"LtBothLess", &Lt, {1, 1}, {2, 2}, 0.0f, true},
        PointCase{"GtBothGreater", &Gt, {3, 3}, {2, 2}, 0.0f, true}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// The quotient is rounded down, not towards zero as in std::fmod. For 5 and -3 it is -1.67,
// rounded to -2, and 5 - (-3 * -2) = -1; std::fmod would give 2.
TEST(ExtensionMethodsTest, ModIsFlooredWithTheSignOfTheDivisor) {
    EXPECT_FLOAT_EQ(ExtensionMethods::mod(-0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ExtensionMethods::mod(-1.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::mod(5.0f, -3.0f), -1.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::mod(7.5f, 2.0f), 1.5f);
    EXPECT_TRUE(std::isnan(ExtensionMethods::mod(1.0f, 0.0f)));
}

TEST(ExtensionMethodsTest, BackAndPopBack) {
    std::vector<int> list{1, 2, 3};
    // Back only looks: the same 3 is still there for Pop_Back on the next line.
    EXPECT_EQ(ExtensionMethods::Back(list), 3);
    EXPECT_EQ(ExtensionMethods::Pop_Back(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));

    // Created after the calls on the filled list; the two calls on the empty one must log one
    // error each.
    engine::MemoryLogSink log;
    std::vector<int> empty;
    EXPECT_EQ(ExtensionMethods::Back(empty), 0) << "an empty list logs and gives a default";
    EXPECT_EQ(ExtensionMethods::Pop_Back(empty), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Of the six orders of three letters only "bca" and "cab" move every letter, so the set must hold
// just these two after all seeds.
TEST(ExtensionMethodsTest, ShuffleMovesEveryElementInOneCycle) {
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // A fixed seed per round keeps the test repeatable, and the message below can name the
        // seed that failed.
        engine::Random::InitState(seed);
        std::vector<char> three{'a', 'b', 'c'};
        ExtensionMethods::Shuffle(three);
        seen.insert(std::string(three.begin(), three.end()));

        std::vector<int> two{0, 1};
        ExtensionMethods::Shuffle(two);
        EXPECT_EQ(two, (std::vector<int>{1, 0})) << "a pair is always swapped";

        std::vector<int> many(9);
        std::iota(many.begin(), many.end(), 0);
        ExtensionMethods::Shuffle(many);
        // Following i -> many[i] from 0 visits every index before coming back: one cycle.
        int steps = 0;
        // A full cycle through nine indices takes 8 steps from many[0] back to 0. An element left
        // in place or a shorter cycle through 0 ends the walk sooner.
        for (int i = many[0]; i != 0; i = many[static_cast<size_t>(i)]) ++steps;
        EXPECT_EQ(steps, 8) << "seed " << seed;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bca", "cab"}));

    // Lists with nothing to swap must pass through unchanged.
    std::vector<int> none;
    std::vector<int> one{4};
    ExtensionMethods::Shuffle(none);
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(ExtensionMethodsTest, ShuffleSlowRejectsBiasedBytesAndLeavesTheTailFrom255) {
    std::vector<char> abc{'a', 'b', 'c'};
    std::vector<int> bytes{255, 1, 0};  // 255 is at or above 3 * 85 and is drawn again
    size_t next = 0;
    // The bytes come from the test. 255 is refused; the result then fits swaps working down from
    // the end: 1 exchanges b and c for "acb", 0 exchanges a and c for "cab".
    ExtensionMethods::ShuffleSlow(abc, [&] { return static_cast<uint8_t>(bytes[next++]); });
    EXPECT_EQ(std::string(abc.begin(), abc.end()), "cab");
    // Two swaps and one refused byte make three draws.
    EXPECT_EQ(next, 3u);

    // Longer than one byte can address: the elements from index 255 on must keep their places.
    std::vector<int> big(300);
    std::iota(big.begin(), big.end(), 0);
    ExtensionMethods::ShuffleSlow(big);
    for (int i = 255; i < 300; ++i) EXPECT_EQ(big[static_cast<size_t>(i)], i);
    // Sorting the first 255 must give 0 to 254 again, which shows that nothing was lost, doubled
    // or exchanged with the tail.
    std::vector<int> head(big.begin(), big.begin() + 255);
    std::sort(head.begin(), head.end());
    for (int i = 0; i < 255; ++i) ASSERT_EQ(head[static_cast<size_t>(i)], i) << "the head is a permutation";
}

}  // namespace list_utilities_test
