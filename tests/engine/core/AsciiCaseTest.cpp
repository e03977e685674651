// ASCII case folding: letters A-Z only, bytes of other scripts and the process locale left alone.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/core/AsciiCase.h"

namespace {

// Exercises the ASCII folding helpers at the edges of the letter range, on multi-byte UTF-8 text
// and under a changed process locale. Lowering a string, raising one char and comparing without
// case must agree on what counts as a letter.
TEST(AsciiCase, LowersOnlyAsciiLetters) {
    EXPECT_EQ(engine::AsciiLower("FloorID_9-Z@[`"), "floorid_9-z@[`") << "neighbours of A-Z stay";
    EXPECT_EQ(engine::AsciiLower("ÀÉÖ İ Ж"), "ÀÉÖ İ Ж") << "UTF-8 bytes are never folded";
    EXPECT_EQ(engine::AsciiLower(""), "");
    EXPECT_EQ(engine::AsciiToUpper('q'), 'Q');
    EXPECT_EQ(engine::AsciiToUpper('{'), '{');
    // The comparison has to stay usable in constant expressions, or this line stops the build.
    static_assert(engine::AsciiEqualsIgnoringCase("TRUE", "true"));
    EXPECT_TRUE(engine::AsciiEqualsIgnoringCase("Ground", "gROUND"));
    EXPECT_FALSE(engine::AsciiEqualsIgnoringCase("ground", "ground "));
    EXPECT_FALSE(engine::AsciiEqualsIgnoringCase("É", "é")) << "only ASCII letters match across case";
}

TEST(AsciiCase, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(engine::AsciiLower("TILE\xC3\x80"), "tile\xC3\x80");
    EXPECT_TRUE(engine::AsciiEqualsIgnoringCase("I", "i"));
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
