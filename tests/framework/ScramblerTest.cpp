// Data scrambler: the prime table, the permutation walk, byte scrambler and map-text XOR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "framework/Encryption.h"
#include "framework/PRNG.h"
#include "framework/PrimeList.h"

namespace {

// Checks the scrambler from the bottom up: first the table of primes, then the PRNG that walks a
// range of numbers in a fixed mixed order, then the Encryption functions. Expected values come
// from a sieve, from short walks written out in full and from fixed byte strings. Round trips
// cover the lengths and texts that the fixed strings do not. Hex and Draw turn the expected bytes
// and the generator's output into vectors that can be compared.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> out;
    // Two digits make one byte, so "c7e3" gives 0xC7 and 0xE3. A single digit left at the end is
    // dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// The generator is taken by reference, so a second call goes on where the first stopped.
std::vector<uint32_t> Draw(PRNG& g, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.GetNextRandom());
    return out;
}

TEST(PrimeList, HoldsEveryPrimeThreeModFourUpToTheLimit) {
    ASSERT_EQ(PrimeList::ListLength(), 57132);
    EXPECT_EQ(PrimeList::GetHighestPrime(), 1499963u);
    const uint32_t limit = PrimeList::GetHighestPrime();
    // One more than the limit, so that a number is its own index.
    std::vector<bool> composite(limit + 1, false);
    for (uint32_t i = 2; i * i <= limit; ++i) {
        if (composite[i]) continue;
        // Starting at the square is enough, since smaller multiples of i have a smaller prime
        // factor and are already marked.
        for (uint32_t j = i * i; j <= limit; j += i) composite[j] = true;
    }
    int k = 0;
    // Steps through 3, 7, 11, 15 and so on, the numbers that leave 3 when divided by 4; 15 is
    // composite and skipped.
    for (uint32_t n = 3; n <= limit; n += 4) {
        if (composite[n]) continue;
        // Stops the test before the next line could read past the end of the table.
        ASSERT_LT(k, PrimeList::ListLength());
        ASSERT_EQ(PrimeList::PrimeListArray[k], n) << "entry " << k;
        ++k;
    }
    // The loop shows that no prime is missing; equal counts show that the table holds nothing
    // more.
    EXPECT_EQ(k, PrimeList::ListLength());
}

// The result is the largest table entry not above the argument, or 1 when there is none. For 6 it
// is 3 and not 5, because 5 leaves 1 when divided by 4 and is not in the table.
TEST(PRNG, FindClosestPrime) {
    EXPECT_EQ(PRNG::FindClosestPrime(0), 1u);
    EXPECT_EQ(PRNG::FindClosestPrime(2), 1u);
    EXPECT_EQ(PRNG::FindClosestPrime(3), 3u);
    EXPECT_EQ(PRNG::FindClosestPrime(6), 3u);
    EXPECT_EQ(PRNG::FindClosestPrime(12), 11u);
    EXPECT_EQ(PRNG::FindClosestPrime(1499963), 1499963u);
    EXPECT_EQ(PRNG::FindClosestPrime(1499962), 1499891u);
    EXPECT_EQ(PRNG::FindClosestPrime(1499964), 1499964u) << "above the table: max itself";
}

TEST(PRNG, SmallRangesCountDown) {
    PRNG zero(0, 0);
    EXPECT_EQ(zero.GetNextRandom(), 0u);
    EXPECT_TRUE(zero.HasLooped());

    PRNG one(1, 0);
    EXPECT_EQ(Draw(one, 1), std::vector<uint32_t>{1});
    EXPECT_FALSE(one.HasLooped());
    // The count stays at 0 once it gets there, and reaching 0 is what sets HasLooped.
    EXPECT_EQ(Draw(one, 2), (std::vector<uint32_t>{0, 0}));
    EXPECT_TRUE(one.HasLooped());

    // The start value 1 does not matter in a range this small: the count begins at 2. The ceiling
    // itself is drawn, unlike in the larger walks.
    PRNG two(2, 1);
    EXPECT_EQ(Draw(two, 2), (std::vector<uint32_t>{2, 1}));
    EXPECT_FALSE(two.HasLooped());
    EXPECT_EQ(two.GetNextRandom(), 0u);
    EXPECT_TRUE(two.HasLooped());
}

TEST(PRNG, WalksArePermutations) {
    PRNG seven(7, 0);
    // The values fit squares modulo 7: positions 0 to 3 give 0, 1, 4 and 9 mod 7 = 2. From 4 on
    // the square is taken from 7, so 4 gives 7 - 2 = 5, 5 gives 3 and 6 gives 6. The eighth draw
    // is back at the first.
    EXPECT_EQ(Draw(seven, 8), (std::vector<uint32_t>{0, 1, 4, 2, 5, 3, 6, 0}));
    PRNG ten(10, 0);
    EXPECT_EQ(Draw(ten, 10), (std::vector<uint32_t>{0, 1, 4, 2, 5, 3, 6, 7, 8, 9}))
        << "p is 7; 7 to 9 map to themselves";
    EXPECT_TRUE(ten.HasLooped());
    // From any start, exactly ten draws must complete the loop and, once sorted, give each number
    // once.
    for (uint32_t start = 0; start < 10; ++start) {
        PRNG g(10, start);
        std::vector<uint32_t> v = Draw(g, 10);
        EXPECT_EQ(g.HasLooped(), true) << "start " << start;
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "start " << start;
    }
    // A larger walk from the middle covers its range exactly once.
    PRNG big(5003, 2500);
    std::vector<bool> seen(5003, false);
    for (int i = 0; i < 5003; ++i) {
        uint32_t v = big.GetNextRandom();
        // Must come before the lookup, since v is the index. With 5003 draws, all below 5003 and
        // none repeated, the whole range is covered.
        ASSERT_LT(v, 5003u);
        ASSERT_FALSE(seen[v]) << v << " drawn twice";
        seen[v] = true;
    }
    EXPECT_TRUE(big.HasLooped());
}

TEST(PRNG, AboveTheTableAndOutOfRangeStarts) {
    PRNG huge(1499964, 0);
    // Above the table the number itself serves in place of a prime, so just the first squares are
    // checked here, not that the walk is a permutation.
    EXPECT_EQ(huge.GetClosestPrime(), 1499964u);
    EXPECT_EQ(Draw(huge, 3), (std::vector<uint32_t>{0, 1, 4}));

    PRNG g(10, 12);  // a start not below n begins at 0 and never counts as reached
    // Twenty draws go through the range of ten twice, and the loop is still not reported.
    std::vector<uint32_t> v = Draw(g, 20);
    EXPECT_EQ(v[0], 0u);
    EXPECT_FALSE(g.HasLooped());
}

TEST(PRNG, ResetSeedAndCeiling) {
    PRNG g(10, 3);
    std::vector<uint32_t> first = Draw(g, 4);
    // Goes back to the start value 3, not to 0.
    g.Reset();
    EXPECT_EQ(Draw(g, 4), first);
    g.SetSeed(0);
    EXPECT_EQ(Draw(g, 3), (std::vector<uint32_t>{0, 1, 4}));
    // The three draws before left the walk at position 3. It goes on from there in the smaller
    // range, where positions 3 to 6 give 2, 5, 3 and 6.
    g.SetCeiling(7);
    EXPECT_FALSE(g.HasLooped());
    EXPECT_EQ(g.GetClosestPrime(), 7u);
    EXPECT_EQ(Draw(g, 4), (std::vector<uint32_t>{2, 5, 3, 6})) << "the position 3 is kept below 7";
    // A ceiling of 2 changes over to the count-down, which begins at 2.
    g.SetCeiling(2);
    EXPECT_EQ(Draw(g, 1), std::vector<uint32_t>{2});
}

TEST(Encryption, ShippedSettingsAreTheBuiltInOnes) {
    EXPECT_EQ(Encryption::GetSettings(), Encryption::Settings{})
        << "data/Resources/Config/Scrambler.xml and Encryption::Settings must agree";
    EXPECT_TRUE(Encryption::IsValidMapTextKey(Encryption::Settings{}.mapTextKey));
}

// Computed with an independent implementation of the scheme and these constants
// (mask 0xA7, start n * 5 / 8).
TEST(Encryption, GoldenVectors) {
    struct Case {
        std::string text;
        const char* hex;
    };
    // The result has as many bytes as the text. The last text has six characters but twelve bytes,
    // and gives twelve bytes, so the scrambler works on bytes and not on characters. For "ABC" the
    // walk starts at 3 * 5 / 8 = 1, rounded down.
    const Case cases[] = {
        {"", ""},
        {"A", "e5"},
        {"AB", "c7e3"},
        {"ABC", "acc7e3"},
        {"<ExtendedSave />", "97b6cea9d008296098cfd509e21a8def"},
        {"Zo\xC3\xAB \xE4\xB8\xAD\xF0\x9F\x98\x80", "c5fe2cbea827dac1ad5c5a21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> scrambled = Encryption::EncryptData(c.text);
        // Has to be checked before the next line, because DecryptData overwrites the vector it is
        // given with the plain bytes.
        EXPECT_EQ(scrambled, Hex(c.hex));
        EXPECT_EQ(Encryption::DecryptData(scrambled), c.text);
        EXPECT_EQ(scrambled, std::vector<uint8_t>(c.text.begin(), c.text.end())) << "decrypted in place";
    }
}

TEST(Encryption, RoundTripsOfEveryLength) {
    std::string text;
    for (int n = 0; n < 600; ++n) {
        std::vector<uint8_t> b = Encryption::EncryptData(text);
        ASSERT_EQ(b.size(), text.size());
        ASSERT_EQ(Encryption::DecryptData(b), text) << "length " << n;
        // Added after the check, so the first turn tests the empty text and the last one 599
        // bytes.
        text += static_cast<char>(n % 7 == 0 ? 0xC3 : 'a' + n % 26);  // invalid UTF-8 too
    }
}

TEST(Encryption, OneChangedByteSpoilsOnlyItselfAndTheOneBefore) {
    const std::string text = "<ExtendedSave><A>12</A></ExtendedSave>";
    std::vector<uint8_t> b = Encryption::EncryptData(text);
    // A plain byte is recovered from its own scrambled byte and the one after it, so damage at 10
    // shows at 9 and 10 and does not spread.
    b[10] ^= 0x55;
    const std::string out = Encryption::DecryptData(b);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 9 || i == 10) {
            EXPECT_NE(out[i], text[i]) << i;
        } else {
            EXPECT_EQ(out[i], text[i]) << i;
        }
    }
}

TEST(Encryption, XorGoldenVectorsAndRoundTrips) {
    // Four ASCII characters become twelve bytes, three for each. The next line has three
    // characters in four bytes and gives nine, so the XOR is done on characters, not on UTF-8
    // bytes.
    EXPECT_EQ(Encryption::XOR("<a/>"), "\xE5\xA8\x80\xE5\xA9\x9D\xE5\xA8\x93\xE5\xA8\x82");
    EXPECT_EQ(Encryption::XOR("Zo\xC3\xAB"), "\xE5\xA9\xA6\xE5\xA9\x93\xE5\xAB\x97");
    const std::string texts[] = {
        "",
        "<map version=\"1.0\"><properties/></map>",
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xED\x95\x9C\xEA\xB5\xAD \xF0\x9F\x98\x80",
        // CJK characters whose units come out as lone surrogates
        "\xE8\x88\x80\xE8\x97\xBF\xE8\x90\x80",
    };
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        const std::string x = Encryption::XOR(t);
        // The second pass has to read whatever the first one wrote, lone surrogates included, or
        // the text would not come back.
        EXPECT_EQ(Encryption::XOR(x), t);
        if (!t.empty()) {
            EXPECT_NE(x, t);
        }
    }
}

TEST(Encryption, ScrambledMapTextIsNotXml) {
    const std::string map =
        "<?xml version=\"1.0\"?>\n<map><properties><property name=\"a\" value=\"1\"/>"
        "</properties></map>";
    EXPECT_FALSE(Encryption::IsDataEncrypted(map));
    const std::string x = Encryption::XOR(map);
    EXPECT_TRUE(Encryption::IsDataEncrypted(x));
    EXPECT_FALSE(Encryption::IsDataEncrypted(Encryption::XOR(x)));
    // The test for scrambled data is whether the text fails to parse as XML. Anything malformed
    // therefore counts as encrypted: empty text, crossed tags, a repeated attribute, text outside
    // the root or a second root.
    EXPECT_TRUE(Encryption::IsDataEncrypted(""));
    EXPECT_TRUE(Encryption::IsDataEncrypted("<a><b></a>"));
    EXPECT_TRUE(Encryption::IsDataEncrypted("<a x=\"1\" x=\"2\"/>"));
    EXPECT_TRUE(Encryption::IsDataEncrypted("text<a/>"));
    EXPECT_TRUE(Encryption::IsDataEncrypted("<a/>text"));
    EXPECT_TRUE(Encryption::IsDataEncrypted("<a/><b/>"));
    // A byte order mark, a declaration, a comment and a final line break are all allowed around
    // the root.
    EXPECT_FALSE(Encryption::IsDataEncrypted("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><a>t</a>\n"));
}

TEST(Encryption, InvalidUtf8InMapTextIsReadAsReplacement) {
    engine::MemoryLogSink log;
    // The byte 0xFF cannot be read as a character and becomes U+FFFD, so this is a case where two
    // passes do not give the input back.
    EXPECT_EQ(Encryption::XOR(Encryption::XOR("a\xFF")), "a\xEF\xBF\xBD");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not UTF-8"));
}

TEST(Encryption, SettingsFile) {
    struct Case {
        const char* xml;
        bool ok;
    };
    // The start fraction must stay below one: 8/8 would start the walk at n itself, outside its
    // range, while 0/1 is accepted. A mask of 256 does not fit in a byte, and an unknown attribute
    // or root is refused rather than ignored.
    const Case cases[] = {
        {"<Scrambler byteMask=\"0x10\" mapTextKey=\"300\" startNumerator=\"0\" startDenominator=\"1\"/>",
         true},
        {"<Scrambler/>", true},
        {"<Scrambler byteMask=\"256\"/>", false},
        {"<Scrambler mapTextKey=\"0x41\"/>", false},    // ASCII stays ASCII
        {"<Scrambler mapTextKey=\"0xD812\"/>", false},  // surrogates from ASCII
        {"<Scrambler mapTextKey=\"0xFEFF\"/>", false},  // U+FEFF from ASCII
        {"<Scrambler startNumerator=\"8\" startDenominator=\"8\"/>", false},
        {"<Scrambler startDenominator=\"0\"/>", false},
        {"<Scrambler colour=\"1\"/>", false},
        {"<Other/>", false},
        {"<Scrambler", false},
    };
    for (const Case& c : cases) {
        Encryption::Settings s;
        std::string error;
        EXPECT_EQ(Encryption::ParseSettings(c.xml, s, error), c.ok) << c.xml << ": " << error;
    }
    Encryption::Settings s;
    std::string error;
    ASSERT_TRUE(Encryption::ParseSettings("<Scrambler byteMask=\"0x10\" mapTextKey=\"300\"/>", s, error));
    EXPECT_EQ(s.byteMask, 0x10);
    EXPECT_EQ(s.mapTextKey, 300);
    // An attribute left out keeps its built-in value.
    EXPECT_EQ(s.startNumerator, Encryption::Settings{}.startNumerator);
}

TEST(Encryption, MapFileTools) {
    test::ScratchFolder dir;
    const std::string map = dir / "Vulmo.map.tmx";
    ASSERT_TRUE(engine::Files::WriteText(map, "<map/>"));
    // The suffix goes before the first dot of the file name, not the last. Dots in folder names do
    // not count, so "a.b/c" gets it at the end.
    EXPECT_EQ(Encryption::GetEncryptedFileName(map), dir.Path() + "/Vulmo_E.map.tmx");
    EXPECT_EQ(Encryption::GetEncryptedFileName("a.b/c"), "a.b/c_E");
    EXPECT_FALSE(Encryption::IsFileEncrypted(map));
    ASSERT_TRUE(Encryption::CreateEncryptedFile(map, false));
    const std::string copy = Encryption::GetEncryptedFileName(map);
    EXPECT_TRUE(Encryption::IsFileEncrypted(copy));
    EXPECT_FALSE(Encryption::IsFileEncrypted(map)) << "the source is kept";
    // Takes the name of the source and removes the copy that belongs to it.
    ASSERT_TRUE(Encryption::DeleteEncryptedFile(map));
    EXPECT_FALSE(engine::Files::Exists(copy));
    // With true the source no longer reads as plain XML. A file that is gone would give the same
    // answer, as the missing one below does.
    ASSERT_TRUE(Encryption::CreateEncryptedFile(map, true));
    EXPECT_TRUE(Encryption::IsFileEncrypted(map));
    EXPECT_TRUE(Encryption::IsFileEncrypted(dir / "missing.tmx"));
    engine::MemoryLogSink log;
    EXPECT_FALSE(Encryption::CreateEncryptedFile(dir / "missing.tmx", false));
}

}  // namespace
