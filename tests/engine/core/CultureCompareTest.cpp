// The culture-aware text order: case-insensitive by code point, ties broken ordinally.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/CultureCompare.h"

namespace {

using engine::CultureCompare;

// Checks an order that first compares text by folded code points and falls back to the raw bytes
// when the folded forms are equal. The tests go from plain names to folding of single letters and
// then to malformed UTF-8, where the order must still be total so that sorting works.
TEST(CultureCompare, LettersBeforeCaseAndDigitsAsCharacters) {
    EXPECT_LT(CultureCompare("Toilet_3", "TV_12"), 0) << "o before v, whatever the case";
    EXPECT_LT(CultureCompare("Desk_10", "Desk_9"), 0) << "digits compare one by one";
    EXPECT_LT(CultureCompare("Desk", "desk"), 0) << "equal but for case: ordinal, upper case first";
    EXPECT_GT(CultureCompare("desk", "Desk"), 0);
    EXPECT_EQ(CultureCompare("Desk", "Desk"), 0);
    EXPECT_LT(CultureCompare("Desk", "Desk_1"), 0) << "a prefix first";
    // Underscore is 0x5F and 'a' is 0x61, so the underscore comes first.
    EXPECT_LT(CultureCompare("_x", "a"), 0);
    EXPECT_LT(CultureCompare("", "a"), 0);
}

TEST(CultureCompare, FoldsLatinGreekAndCyrillicLetters) {
    EXPECT_EQ(engine::FoldCase(U'Ł'), U'ł');
    EXPECT_EQ(engine::FoldCase(U'Ö'), U'ö');
    EXPECT_EQ(engine::FoldCase(U'Ÿ'), U'ÿ');
    EXPECT_EQ(engine::FoldCase(U'Ж'), U'ж');
    EXPECT_EQ(engine::FoldCase(U'Ё'), U'ё');
    EXPECT_EQ(engine::FoldCase(U'Ω'), U'ω');
    EXPECT_EQ(engine::FoldCase(U'×'), U'×');
    EXPECT_EQ(engine::FoldCase(U'가'), U'가');
    // Ł is C5 81 and ł is C5 82 in UTF-8, so the tie goes to the upper-case word.
    EXPECT_EQ(CultureCompare("ŁÓDŹ", "łódź") < 0, true) << "equal once folded: ordinal";
    EXPECT_GT(CultureCompare("Łódź", "łza"), 0) << "by code point: ó (U+00F3) after z";
    EXPECT_LT(CultureCompare("Жук", "жёлтый"), 0) << "у (U+0443) before ё (U+0451) by code point";
}

TEST(CultureCompare, InvalidBytesSortLastAndTheOrderIsTotal) {
    // The right side holds U+1F600, far above the Latin letters, and the stray byte must still
    // come after it.
    EXPECT_GT(CultureCompare("a\xff", "a\xF0\x9F\x98\x80"), 0);
    std::vector<std::string> names = {"b", "B", "a", "A", "a\xff", "a\xfe", "Ä", "ä", "_", "1"};
    std::sort(names.begin(), names.end(), engine::CultureLess());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "_", "A", "a", "a\xfe", "a\xff", "B", "b", "Ä", "ä"}));
    for (const auto& x : names) {
        // Swapping the arguments must give the exact negative, not just the opposite sign; a name
        // against itself gives 0.
        for (const auto& y : names) EXPECT_EQ(CultureCompare(x, y), -CultureCompare(y, x)) << x << " " << y;
    }
}

}  // namespace
