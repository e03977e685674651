// Typed text: the written form, numbers as double bits, the reader's error reports, round trips.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/BasicJSon.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// ---- Written form

TEST(BasicJSonText, ExampleTree) {
    // Children are written in the order they were added, so b comes before c in both forms below.
    BasicJSon a("a");
    a.SetInt(5, "b");
    BasicJSon* c = a.CreateArray(BasicJSon::JSon_Bool, "c");
    // Elements carry names of their own, "t" and "f", but they are reached by index, as the reads
    // further down do.
    c->AddObject(std::make_unique<BasicJSon>("t", true));
    c->AddObject(std::make_unique<BasicJSon>("f", false));
    const std::string text = "a:{b:I{5}c:B[t:B{TRUE}f:B{FALSE}]}";
    EXPECT_EQ(a.OutputText(true), text);
    EXPECT_EQ(a.OutputText(false),
              "a - Node{b - Int = 5c - Array of type Bool[t - Bool = TRUEf - Bool = FALSE]}");

    auto back = BasicJSon::CreateFromText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(BasicJSon::WasThereAnError());
    EXPECT_EQ(back->GetName(), "a");
    // The returned tree is a root of its own, although error reports name a container TEMP above
    // it.
    EXPECT_EQ(back->GetParent(), nullptr);
    EXPECT_EQ(back->GetInt("b", 0), 5);
    // An empty path reads the object itself. The default handed in is the opposite of the expected
    // value, so a read that fell back on it would fail the test.
    EXPECT_TRUE(back->GetObjectInArray("c", 0)->GetBool("", false));
    EXPECT_FALSE(back->GetObjectInArray("c", 1)->GetBool("", true));
    EXPECT_EQ(back->OutputText(true), text);
}

TEST(BasicJSonText, EveryKindWritten) {
    BasicJSon r("r");
    // 9223372036854775808 does not fit a long long literal, so the minimum is written as a
    // subtraction; the Int below does the same.
    r.SetLong(-9223372036854775807LL - 1, "l");
    r.SetInt(-2147483647 - 1, "i");
    // Blanks, tabs, line feeds and even "//" are kept in a string's data, because the reader does
    // not strip comments inside it.
    r.SetString(" keep\tall \n// of it ", "s");
    r.SetString("", "e");
    r.SetFloat(1.0f, "f");
    r.SetDouble(-2.0, "d");
    r.SetVector2({1.5f, 0.0f}, "v");
    // Minus zero keeps its sign bit, so it is written as 8000000000000000 where plain zero is a
    // single 0.
    r.SetVector3({-0.0f, 1.0f, 2.0f}, "V");
    r.SetQuaternion(Quaternion::identity(), "q");
    r.CreateArray(BasicJSon::JSon_Node, "nodes")->AddObject(std::make_unique<BasicJSon>("n"));
    // An array of arrays: the outer letter A says that the elements are arrays, and x brings its
    // own letter, the small v of Vector2. The capital V is Vector3.
    r.CreateArray(BasicJSon::JSon_Array, "arrays")
        ->AddObject(std::make_unique<BasicJSon>("x", BasicJSon::JSon_Vector2));
    // Numbers are the hex bits of a double with leading zeros dropped, with one pair of braces for
    // each component. The quaternion goes x, y, z, w, so the identity has three zeros and then 1.0
    // as 3FF0000000000000.
    EXPECT_EQ(
        r.OutputText(true),
        "r:{l:L{-9223372036854775808}i:I{-2147483648}s:S{ keep\tall \n// of it }e:S{}f:F{3FF0000000000000}"
        "d:D{C000000000000000}v:v{3FF8000000000000}{0}V:V{8000000000000000}{3FF0000000000000}"
        "{4000000000000000}q:Q{0}{0}{0}{3FF0000000000000}nodes:[n:{}]arrays:A[x:v[]]}");
    // The readable dump gives values in short decimal form, with the sign of minus zero kept, and
    // spells out the element type of an array.
    EXPECT_EQ(
        r.OutputText(false),
        "r - Node{l - Long = -9223372036854775808i - Int = -2147483648s - String = \" keep\tall \n// of it \""
        "e - String = \"\"f - Float = 1d - Double = -2v - Vector2 = (1.5, 0)V - Vector3 = (-0, 1, 2)"
        "q - Quaternion = (0, 0, 0, 1)nodes - Array of type Node[n - Node{}]"
        "arrays - Array of type Array[x - Array of type Vector2[]]}");
}

// Pairs a double with its written bits; the test goes both ways between them.
struct HexCase {
    const char* name;
    double value;
    const char* hex;
};
// GoogleTest prints a parameter through a PrintTo found in the parameter's namespace, so listings
// and failures show the case name and not raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}
class BasicJSonHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(BasicJSonHex, DoubleBits) {
    const HexCase& c = GetParam();
    EXPECT_EQ(BasicJSon::GetDoubleAsString(c.value), c.hex);
    // The error code is shared by static calls and stays set until it is cleared, so a failure
    // from an earlier test would otherwise show up here.
    BasicJSon::SetErrorType(BasicJSon::NoError);
    const double back = BasicJSon::GetDoubleFromString(c.hex);
    EXPECT_FALSE(BasicJSon::WasThereAnError());
    // Compared as bits, since 0.0 == -0.0 would let a lost sign pass.
    EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(c.value));
}

// Reading 1.5 by hand: sign 0, exponent 3FF and the top fraction bit, 8, give 3FF8000000000000.
// The smallest denormal has just the last bit set, so with leading zeros dropped it is written as
// "1".
INSTANTIATE_TEST_SUITE_P(
    Numbers, BasicJSonHex,
    ::testing::Values(HexCase{.name = "one", .value = 1.0, .hex = "3FF0000000000000"},
                      HexCase{.name = "one_and_half", .value = 1.5, .hex = "3FF8000000000000"},
                      HexCase{.name = "minus_two", .value = -2.0, .hex = "C000000000000000"},
                      HexCase{.name = "zero", .value = 0.0, .hex = "0"},
                      HexCase{.name = "minus_zero", .value = -0.0, .hex = "8000000000000000"},
                      HexCase{.name = "smallest_denormal", .value = 4.9406564584124654e-324, .hex = "1"},
                      HexCase{.name = "infinity",
                              .value = std::numeric_limits<double>::infinity(),
                              .hex = "7FF0000000000000"},
                      HexCase{.name = "tenth", .value = 0.1, .hex = "3FB999999999999A"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Float goes out in the same 64-bit form as a Double. 0.1f widened is 3FB99999A0000000, which
// differs from the double 0.1, 3FB999999999999A, because the float's rounding is carried along.
TEST(BasicJSonText, FloatsAreWidenedFirst) {
    EXPECT_EQ(BasicJSon::GetFloatAsString(1.0f), "3FF0000000000000");
    EXPECT_EQ(BasicJSon::GetFloatAsString(-0.0f), "8000000000000000");
    EXPECT_EQ(BasicJSon::GetFloatAsString(0.1f), "3FB99999A0000000");
    // A Float read from a double pattern is narrowed, and written back as the narrowed value.
    auto f = BasicJSon::CreateFromText("a:F{3FB999999999999A}");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetFloat("", 0), 0.1f);
    EXPECT_EQ(f->OutputText(true), "a:F{3FB99999A0000000}");
    // -0.0 keeps its sign both ways.
    auto d = BasicJSon::CreateFromText("a:D{8000000000000000}");
    ASSERT_NE(d, nullptr);
    // The equality below holds for both zeros, so the sign needs its own check. The default 1.0
    // would fail either one.
    EXPECT_TRUE(std::signbit(d->GetDouble("", 1.0)));
    EXPECT_EQ(d->GetDouble("", 1.0), 0.0);
}

// The ok field says whether the text is a number; value is compared when it is, and a refused text
// must give 0.0.
struct NumberCase {
    const char* name;
    const char* text;
    bool ok;
    double value;
};
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << "\"";
}
class BasicJSonNumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BasicJSonNumberText, Read) {
    const NumberCase& c = GetParam();
    BasicJSon::SetErrorType(BasicJSon::NoError);
    const double v = BasicJSon::GetDoubleFromString(c.text);
    if (c.ok) {
        EXPECT_FALSE(BasicJSon::WasThereAnError());
        EXPECT_EQ(v, c.value);
    } else {
        EXPECT_EQ(BasicJSon::GetLastError(), BasicJSon::InvalidNumericData);
        // A refused number yields 0.0, which the text "0" gives as well, so a caller has to look
        // at the error code to tell them apart.
        EXPECT_EQ(v, 0.0);
    }
}

// Without a mark the text is a hex bit pattern of up to 16 digits with an optional 0x, and neither
// a sign nor a blank is accepted. After "#" comes a decimal in which commas between digits are
// dropped: "# -1,000.25e1 " is -1000.25 times 10, so -10002.5, and "#1,5" is 15 and not one and a
// half. Seventeen hex digits fail even when the extra one is a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BasicJSonNumberText,
    ::testing::Values(
        NumberCase{.name = "hex_lower", .text = "3ff8000000000000", .ok = true, .value = 1.5},
        NumberCase{.name = "hex_prefix", .text = "0x3FF8000000000000", .ok = true, .value = 1.5},
        NumberCase{.name = "hex_upper_prefix", .text = "0X4000000000000000", .ok = true, .value = 2},
        NumberCase{.name = "decimal", .text = "#1.5", .ok = true, .value = 1.5},
        NumberCase{.name = "decimal_full", .text = "# -1,000.25e1 ", .ok = true, .value = -10002.5},
        NumberCase{.name = "decimal_plus", .text = "#+.5", .ok = true, .value = 0.5},
        NumberCase{.name = "decimal_int", .text = "#7", .ok = true, .value = 7},
        NumberCase{.name = "not_hex", .text = "zz", .ok = false, .value = 0},
        NumberCase{.name = "hex_sign", .text = "-1", .ok = false, .value = 0},
        NumberCase{.name = "hex_blank", .text = " 1", .ok = false, .value = 0},
        NumberCase{.name = "hex_prefix_only", .text = "0x", .ok = false, .value = 0},
        NumberCase{.name = "hex_17_digits", .text = "00000000000000001", .ok = false, .value = 0},
        NumberCase{.name = "decimal_empty", .text = "#", .ok = false, .value = 0},
        NumberCase{.name = "decimal_comma_fraction", .text = "#1,5", .ok = true, .value = 15},
        NumberCase{.name = "decimal_lead_comma", .text = "#,5", .ok = false, .value = 0},
        NumberCase{.name = "decimal_no_exponent", .text = "#1e", .ok = false, .value = 0},
        NumberCase{.name = "decimal_word", .text = "#abc", .ok = false, .value = 0},
        NumberCase{.name = "decimal_out_of_range", .text = "#1e999", .ok = false, .value = 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A process locale with "," as decimal mark must not change the "#" form or the dump.
TEST(BasicJSonText, NumbersIgnoreTheProcessLocale) {
    // Turns the usual marks around: a comma for decimals and a point for thousands, in groups of
    // three. Number code that asks the process locale would then print 1000.5 as 1.000,5.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it with its last copy, so the bare new does not
    // leak. The call returns the locale that was in force, to be put back later.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Both the reading and the dump have to run while the comma locale is set, or the test would
    // show nothing.
    auto t = BasicJSon::CreateFromText("a:{f:D{#1,000.5}g:F{#2.25}}");
    const std::string dump = t ? t->OutputText(false) : "";
    // Restored before the first ASSERT, which could leave the test early and pass the comma locale
    // on to later tests. This is also why the dump above allows for a null tree.
    std::locale::global(previous);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(BasicJSon::WasThereAnError()) << BasicJSon::GetErrorString();
    EXPECT_EQ(t->GetDouble("f", 0), 1000.5);
    EXPECT_EQ(t->GetFloat("g", 0), 2.25f);
    EXPECT_EQ(dump, "a - Node{f - Double = 1000.5g - Float = 2.25}");
}

// ---- Reader: texts that read, texts that fail with their report

struct ReadCase {
    // Becomes the suffix of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    const char* text;
    BasicJSon::ErrorTypes error;  // NoError: the text reads
    int p = -1;                   // error position in UTF-16 units
    const char* path = "TEMP";    // container named by the report
    const char* written = "";     // for a text that reads: the written form of its object
    int n = -1;                   // UTF-16 length when the text is not ASCII
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << "\"";
}
class BasicJSonRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BasicJSonRead, ReportOrTree) {
    const ReadCase& c = GetParam();
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(c.text);
    const std::string& report = BasicJSon::GetErrorString();
    if (c.error == BasicJSon::NoError) {
        EXPECT_FALSE(BasicJSon::WasThereAnError()) << report;
        EXPECT_EQ(report, "");
        ASSERT_NE(tree, nullptr);
        // Writing the tree again shows what was understood: comments and optional blanks vanish,
        // and numbers come out in their normal form.
        EXPECT_EQ(tree->OutputText(true), c.written);
        return;
    }
    EXPECT_TRUE(BasicJSon::WasThereAnError()) << "every reader error must fail the read";
    EXPECT_EQ(BasicJSon::GetLastError(), c.error) << report;
    // For ASCII text the byte count equals the number of UTF-16 units; a case with other
    // characters supplies n itself.
    const int n = c.n >= 0 ? c.n : static_cast<int>(std::string_view(c.text).size());
    // A report is the sentence for its code, the position line, the excerpt and at last the path
    // of the container being read. Head and tail are checked here; the excerpt has its own test.
    const std::string head = BasicJSon::GetErrorTypeString(c.error) + "\nCharacter " + std::to_string(c.p) +
                             " of " + std::to_string(n) + "\n\n\n";
    EXPECT_EQ(report.substr(0, head.size()), head);
    const std::string tail = std::string("\n\n") + c.path;
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << report;

    // The same text read into a node that exists already must fail through the return value, even
    // where CreateFromText gives a partial tree along with the error.
    BasicJSon root("TEMP");
    EXPECT_FALSE(root.AddFromText(c.text));
}

using E = BasicJSon::ErrorTypes;
// Positions count from 0 and depend on the kind of error. Bad numbers are reported at the first
// character of their data, 4 in "a:F{zz}". Empty data and bad Bool words are reported after the
// closing brace, 5 for "a:I{}" and 9 for "a:B{true}". A repeated name is noticed at the type
// letter, 11 in "a:{b:I{1}b:I{2}}". Among the texts that read, 4294967297 is 2^32 + 1, and an Int
// keeps its low 32 bits, 1. The nodes with twenty or more children repeat the name cases at a
// larger size.
INSTANTIATE_TEST_SUITE_P(
    Texts, BasicJSonRead,
    ::testing::Values(
        // Texts that read.
        ReadCase{.name = "blanks_around_type", .text = "a:  I {1}", .error = E::NoError, .written = "a:I{1}"},
        // Names with one hash are two names, read and written back as they were.
        ReadCase{.name = "equal_hashes",
                 .text = "a:{Aa:I{1}BB:I{2}}",
                 .error = E::NoError,
                 .written = "a:{Aa:I{1}BB:I{2}}"},
        ReadCase{.name = "equal_hashes_in_big_node",
                 .text = "a:{k0:I{0}k1:I{1}k2:I{2}k3:I{3}k4:I{4}k5:I{5}k6:I{6}k7:I{7}k8:I{8}k9:I{9}k10:I{10}"
                         "k11:I{11}k12:I{12}k13:I{13}k14:I{14}k15:I{15}k16:I{16}k17:I{17}k18:I{18}k19:I{19}"
                         "Aa:I{1}BB:I{2}AaAa:{}BBBB:{}AaBB:{}}",
                 .error = E::NoError,
                 .written = "a:{k0:I{0}k1:I{1}k2:I{2}k3:I{3}k4:I{4}k5:I{5}k6:I{6}k7:I{7}k8:I{8}k9:I{9}k10:I{"
                            "10}k11:I{11}k12:I{12}k13:I{13}k14:I{14}k15:I{15}k16:I{16}k17:I{17}k18:I{18}k19:"
                            "I{19}Aa:I{1}BB:I{2}AaAa:{}BBBB:{}AaBB:{}}"},
        ReadCase{.name = "comments_everywhere",
                 .text = "// head\n a: // type\n I // data\n {1}// end, no line feed",
                 .error = E::NoError,
                 .written = "a:I{1}"},
        ReadCase{.name = "int_keeps_low_bits",
                 .text = "a:I{4294967297}",
                 .error = E::NoError,
                 .written = "a:I{1}"},
        ReadCase{.name = "int_blanks_and_sign",
                 .text = "a:{x:I{ -5 }y:I{+7}}",
                 .error = E::NoError,
                 .written = "a:{x:I{-5}y:I{7}}"},
        ReadCase{.name = "long_extremes",
                 .text = "a:{x:L{-9223372036854775808}y:L{9223372036854775807}}",
                 .error = E::NoError,
                 .written = "a:{x:L{-9223372036854775808}y:L{9223372036854775807}}"},
        ReadCase{.name = "string_exact",
                 .text = "a:S{ x \n// y\t}",
                 .error = E::NoError,
                 .written = "a:S{ x \n// y\t}"},
        ReadCase{.name = "string_empty", .text = "a:S{}", .error = E::NoError, .written = "a:S{}"},
        ReadCase{.name = "float_decimal",
                 .text = "a:F{#1.5}",
                 .error = E::NoError,
                 .written = "a:F{3FF8000000000000}"},
        ReadCase{.name = "float_hex",
                 .text = "a:F{3FF8000000000000}",
                 .error = E::NoError,
                 .written = "a:F{3FF8000000000000}"},
        ReadCase{.name = "vector_blanks",
                 .text = "p:V {0} {3ff0000000000000}\n{#2}",
                 .error = E::NoError,
                 .written = "p:V{0}{3FF0000000000000}{4000000000000000}"},
        ReadCase{.name = "node_letter", .text = "a:N{b:N[]}", .error = E::NoError, .written = "a:{b:[]}"},
        ReadCase{.name = "array_repeats_names",
                 .text = "a:[b:{}b:{}]",
                 .error = E::NoError,
                 .written = "a:[b:{}b:{}]"},
        ReadCase{.name = "array_of_arrays",
                 .text = "a:A[x:I[y:I{1}]z:[]]",
                 .error = E::NoError,
                 .written = "a:A[x:I[y:I{1}]z:[]]"},
        ReadCase{.name = "blank_before_bracket",
                 .text = "a:B [t:B{TRUE}]",
                 .error = E::NoError,
                 .written = "a:B[t:B{TRUE}]"},
        ReadCase{.name = "odd_but_legal_names",
                 .text = "\xC3\xA9-!#$%&'()*+,;<=>?@\\^_`|~\"x:I{1}",
                 .error = E::NoError,
                 .written = "\xC3\xA9-!#$%&'()*+,;<=>?@\\^_`|~\"x:I{1}"},

        // One case per reachable report, P in UTF-16 units.
        ReadCase{.name = "end_in_name",
                 .text = "a:{bc",
                 .error = E::InvalidFileEndWhileGettingName,
                 .p = 5,
                 .path = "TEMP.a"},
        ReadCase{.name = "blank_in_name", .text = "a : I{1}", .error = E::InvalidCharactersInName, .p = 1},
        ReadCase{.name = "reserved_starts_name",
                 .text = "a:{[x:I{1}}",
                 .error = E::InvalidCharactersInName,
                 .p = 3,
                 .path = "TEMP.a"},
        ReadCase{.name = "lone_slash", .text = "/a:I{1}", .error = E::InvalidCharactersInName, .p = 0},
        ReadCase{.name = "close_bracket_in_node",
                 .text = "a:{]",
                 .error = E::InvalidCharactersInName,
                 .p = 3,
                 .path = "TEMP.a"},
        ReadCase{.name = "close_brace_in_array",
                 .text = "a:[}",
                 .error = E::InvalidCharactersInName,
                 .p = 3,
                 .path = "TEMP.a"},
        ReadCase{
            .name = "end_after_colon", .text = "a: // c", .error = E::InvalidFileEndWhileGettingType, .p = 7},
        ReadCase{.name = "unknown_letter", .text = "a:Z{1}", .error = E::InvalidType, .p = 2},
        ReadCase{.name = "invalid_letter", .text = "a:X{}", .error = E::InvalidType, .p = 2},
        ReadCase{.name = "end_after_letter",
                 .text = "a:I",
                 .error = E::InvalidFileEndWhileGettingArrayType,
                 .p = 3},
        ReadCase{
            .name = "array_letter_without_bracket", .text = "a:A]", .error = E::InvalidArrayType, .p = 3},
        ReadCase{.name = "array_contents",
                 .text = "a:B[t:I{1}]",
                 .error = E::InvalidArrayContents,
                 .p = 7,
                 .path = "TEMP.a"},
        ReadCase{.name = "array_contents_node",
                 .text = "a:I[n:{}]",
                 .error = E::InvalidArrayContents,
                 .p = 6,
                 .path = "TEMP.a"},
        ReadCase{.name = "end_before_node_start",
                 .text = "a:N ",
                 .error = E::InvalidFileEndWhileFindingStart,
                 .p = 4},
        ReadCase{.name = "end_before_value_start",
                 .text = "a:I\n",
                 .error = E::InvalidFileEndWhileFindingStart,
                 .p = 4},
        ReadCase{.name = "no_node_start", .text = "a:N(", .error = E::InvalidCouldNotFindStart, .p = 3},
        ReadCase{.name = "no_value_start",
                 .text = "a:{b:I(1)}",
                 .error = E::InvalidCouldNotFindStart,
                 .p = 6,
                 .path = "TEMP.a"},
        ReadCase{
            .name = "end_in_value", .text = "a:S{abc", .error = E::InvalidFileEndWhileFindingEnd, .p = 7},
        ReadCase{.name = "truncated_node",
                 .text = "a:{b:I{1}",
                 .error = E::InvalidCouldNotFindEnd,
                 .p = 9,
                 .path = "TEMP.a"},
        ReadCase{.name = "truncated_nested",
                 .text = "a:[x:{",
                 .error = E::InvalidCouldNotFindEnd,
                 .p = 6,
                 .path = "TEMP.a.x"},
        ReadCase{.name = "brace_in_value", .text = "a:S{x{y}", .error = E::InvalidCharacterInData, .p = 5},
        ReadCase{.name = "empty_int", .text = "a:I{}", .error = E::InvalidDataEmpty, .p = 5},
        ReadCase{.name = "empty_component", .text = "a:v{0}{}", .error = E::InvalidDataEmpty, .p = 8},
        ReadCase{.name = "bool_lower_case", .text = "a:B{true}", .error = E::InvalidBoolData, .p = 9},
        ReadCase{.name = "close_at_top", .text = "a:{}}", .error = E::InvalidFoundEndOfData, .p = 4},
        ReadCase{.name = "float_not_number", .text = "a:F{zz}", .error = E::InvalidNumericData, .p = 4},
        ReadCase{.name = "double_bad_decimal", .text = "a:D{#1.2.3}", .error = E::InvalidNumericData, .p = 4},
        ReadCase{
            .name = "component_not_number", .text = "a:V{0}{zz}{0}", .error = E::InvalidNumericData, .p = 7},
        ReadCase{.name = "long_overflow",
                 .text = "a:L{9223372036854775808}",
                 .error = E::InvalidNumericData,
                 .p = 4},
        ReadCase{.name = "int_not_integer",
                 .text = "a:{b:I{1.5}}",
                 .error = E::InvalidNumericData,
                 .p = 7,
                 .path = "TEMP.a"},
        ReadCase{.name = "repeated_name",
                 .text = "a:{b:I{1}b:I{2}}",
                 .error = E::InvalidNameAlreadyExists,
                 .p = 11,
                 .path = "TEMP.a"},
        ReadCase{.name = "repeated_name_in_big_node",
                 .text = "a:{k0:I{0}k1:I{1}k2:I{2}k3:I{3}k4:I{4}k5:I{5}k6:I{6}k7:I{7}k8:I{8}k9:I{9}k10:I{10}"
                         "k11:I{11}k12:I{12}k13:I{13}k14:I{14}k15:I{15}k16:I{16}k17:I{17}k18:I{18}k19:I{19}"
                         "k3:I{3}}",
                 .error = E::InvalidNameAlreadyExists,
                 .p = 166,
                 .path = "TEMP.a"},
        ReadCase{.name = "record_path",
                 .text = "Prison:{Player_1:{Money:I{x}}}",
                 .error = E::InvalidNumericData,
                 .p = 26,
                 .path = "TEMP.Prison.Player_1"},
        // "é" is one unit and the emoji two: P and N count UTF-16 units, not bytes.
        ReadCase{.name = "utf16_positions",
                 .text = "\xC3\xA9\xF0\x9F\x98\x80:I{zz}",
                 .error = E::InvalidNumericData,
                 .p = 6,
                 .n = 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BasicJSonRead, FullReport) {
    // The second closing brace, at position 4, has nothing to close.
    auto t = BasicJSon::CreateFromText("a:{}}");
    EXPECT_EQ(BasicJSon::GetErrorString(),
              "The end of data character was found when not expecting it.\nCharacter 4 of 5\n\n\n"
              "a:{}-->}<--\n\nTEMP");
    // The object was complete before the stray brace, so a tree comes back together with an error.
    // A non-null result is therefore no proof of a good read; the error code decides.
    ASSERT_NE(t, nullptr) << "what was read before the error is still given";
    EXPECT_EQ(t->GetName(), "a");
}

// The excerpt: up to 40 units before the position and up to 39 after the marked one.
TEST(BasicJSonRead, ExcerptMarkers) {
    // Cuts the excerpt out of a report: it starts after the three line feeds of the head and ends
    // at the last two before the path.
    auto excerpt = [](const std::string& report) {
        size_t start = report.find("\n\n\n") + 3;
        // Searching from the end passes over blank lines that the excerpt itself may hold.
        size_t end = report.rfind("\n\n");
        return report.substr(start, end - start);
    };
    // At the start.
    std::string text = "]" + std::string(60, 'x');
    // The bracket cannot start a name, so the error is at 0 with nothing before it; of the 60
    // characters after it 39 are shown.
    BasicJSon::CreateFromText(text);
    EXPECT_EQ(excerpt(BasicJSon::GetErrorString()), "-->]<--" + std::string(39, 'x'));

    // Position 10 of a 100-character text: characters 0 to 49, the eleventh marked.
    text = "abcdefghij k" + std::string(88, 'x');
    ASSERT_EQ(text.size(), 100u);
    BasicJSon::CreateFromText(text);
    EXPECT_NE(BasicJSon::GetErrorString().find("Character 10 of 100"), std::string::npos);
    // The limit after the mark counts the k: k and 38 of the 88 x make 39. The ten characters
    // before the blank fit within the 40, so none are cut.
    EXPECT_EQ(excerpt(BasicJSon::GetErrorString()), "abcdefghij--> <--k" + std::string(38, 'x'));

    // In the middle of a long text.
    text = std::string(60, 'n') + " " + std::string(139, 'y');
    BasicJSon::CreateFromText(text);
    EXPECT_NE(BasicJSon::GetErrorString().find("Character 60 of 200"), std::string::npos);
    // The blank is at 60, so the excerpt runs from 20 to 99 and both sides are cut.
    EXPECT_EQ(excerpt(BasicJSon::GetErrorString()), std::string(40, 'n') + "--> <--" + std::string(39, 'y'));

    // At the end: nothing to mark, the arrow follows the excerpt.
    text = "a:{b:S{" + std::string(50, 's') + "}";
    BasicJSon::CreateFromText(text);
    EXPECT_NE(BasicJSon::GetErrorString().find("Character 58 of 58"), std::string::npos);
    // The brace closes b, and the text ends inside a. The length is 7 + 50 + 1 = 58, and 58 - 40 =
    // 18 is where the excerpt begins.
    EXPECT_EQ(excerpt(BasicJSon::GetErrorString()), text.substr(18) + "<--");
}

TEST(BasicJSonRead, OutcomesWithoutError) {
    for (const char* text : {"", "  \n\t", "// only a comment", "// c\n  // d\n"}) {
        // Blank text and text made of comments alone give null without an error, so null does not
        // by itself mean a failed read.
        EXPECT_EQ(BasicJSon::CreateFromText(text), nullptr) << text;
        EXPECT_FALSE(BasicJSon::WasThereAnError()) << text;
        EXPECT_EQ(BasicJSon::GetErrorString(), "");
    }
    // CreateFromText hands back a single object, so two good ones at the top give null, again
    // without an error code.
    EXPECT_EQ(BasicJSon::CreateFromText("a:I{1}b:I{2}"), nullptr) << "two top-level objects give no tree";
    EXPECT_FALSE(BasicJSon::WasThereAnError());

    // Here there is a node to put them in, so the same two objects are both kept.
    BasicJSon root("TEMP");
    EXPECT_TRUE(root.AddFromText("a:I{1}b:I{2}"));
    EXPECT_EQ(root.GetNodesChildren("")->size(), 2u);
}

TEST(BasicJSonRead, PartialTreesAndErrorLifetime) {
    // Reading stops at the repeated name, and what was attached before it stays in the tree.
    auto t = BasicJSon::CreateFromText("a:{b:I{1}b:I{2}}");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetNodesChildren("")->size(), 1u) << "only the first b was attached";
    EXPECT_EQ(t->GetInt("b", 0), 1);

    // In an array names need not differ, since elements are found by index.
    t = BasicJSon::CreateFromText("a:I[b:I{1}b:I{2}]");
    EXPECT_FALSE(BasicJSon::WasThereAnError());
    EXPECT_EQ(t->GetArrayElements("")->size(), 2u);

    BasicJSon::CreateFromText("a:F{zz}");
    EXPECT_TRUE(BasicJSon::WasThereAnError());
    // The report and the code are kept apart: this clears the report, while WasThereAnError goes
    // by the code.
    BasicJSon::ResetErrorString();
    EXPECT_TRUE(BasicJSon::WasThereAnError()) << "clearing the text keeps the code";
    EXPECT_EQ(BasicJSon::GetErrorString(), "");
    BasicJSon::CreateFromText("a:I{1}");
    EXPECT_FALSE(BasicJSon::WasThereAnError()) << "the next read starts clean";

    // The codes are taken as plain integers, and numbers without a sentence, such as 23 and -1,
    // give a fallback that quotes the number.
    EXPECT_EQ(BasicJSon::GetErrorTypeString(0), "There was no error");
    EXPECT_EQ(BasicJSon::GetErrorTypeString(2), "There is an invalid character in the BasicJSon's' name.");
    EXPECT_EQ(BasicJSon::GetErrorTypeString(17), "Things are well borked");
    EXPECT_EQ(BasicJSon::GetErrorTypeString(23), "Error type UNKOWN - 23");
    EXPECT_EQ(BasicJSon::GetErrorTypeString(-1), "Error type UNKOWN - -1");

    // An Int has no place for children, so reading into it is refused with the general code
    // Invalid.
    BasicJSon value("v", 1);
    EXPECT_FALSE(value.AddFromText("a:I{1}"));
    EXPECT_EQ(BasicJSon::GetLastError(), BasicJSon::Invalid);
}

TEST(BasicJSonRead, IntoAnExistingNode) {
    BasicJSon root("Prison");
    // Already a child before the text is read, so the clash is between the text and the existing
    // node and not inside the text.
    root.SetInt(1, "SaveGameVersionNumber");
    EXPECT_FALSE(root.AddFromText("SaveGameVersionNumber:I{2}"));
    EXPECT_EQ(BasicJSon::GetLastError(), BasicJSon::InvalidNameAlreadyExists);
    // The path starts at the node that was read into, so here it is Prison and not TEMP.
    EXPECT_TRUE(BasicJSon::GetErrorString().ends_with("\n\nPrison"));
    // The failed read before it leaves the node usable, and a new read is judged afresh.
    EXPECT_TRUE(root.AddFromText("Other:{x:S{y}}"));
    // The dotted path goes from child to child: Other, then x.
    EXPECT_EQ(root.GetString("Other.x", ""), "y");
}

// ---- Writer refusals: text the reader could not read back is never written

struct RefusalCase {
    const char* name;
    // A factory instead of a tree, because GoogleTest copies its parameters and a unique_ptr
    // cannot be copied. Each run also builds its own tree.
    std::unique_ptr<BasicJSon> (*make)();
    BasicJSon::ErrorTypes code;
    const char* where;  // path named in the log
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}
class BasicJSonRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A small record that can be written as it stands. The cases that start from it add their defect,
// so the refusal can be put down to that.
std::unique_ptr<BasicJSon> Record() {
    auto r = std::make_unique<BasicJSon>("Prison");
    r->SetInt(1, "SaveGameVersionNumber");
    return r;
}

TEST_P(BasicJSonRefusal, NothingWritten) {
    const RefusalCase& c = GetParam();
    std::unique_ptr<BasicJSon> tree = c.make();
    // Cleared after the tree is built, so the code seen later comes from the writer.
    BasicJSon::SetErrorType(BasicJSon::NoError);
    // Has to exist before the write to catch the error that the writer logs.
    engine::MemoryLogSink log;
    // A refusal gives an empty text and not the part up to the defect, so a caller gets no half
    // record to store.
    EXPECT_EQ(tree->OutputText(true), "");
    EXPECT_TRUE(BasicJSon::WasThereAnError());
    EXPECT_EQ(BasicJSon::GetLastError(), c.code);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.where)) << BasicJSon::GetErrorString();
    EXPECT_NE(BasicJSon::GetErrorString().find(c.where), std::string::npos);
    // The dump does not refuse these names and data, so a tree that cannot be written can still be
    // looked at.
    EXPECT_FALSE(tree->OutputText(false).empty()) << "the dump still shows the tree";
}

// The building calls still attach the defective objects; the defects are found when the tree is
// written, and where gives the path to the object at fault. A root whose name holds a blank is a
// special case: it becomes an invalid object, so it is refused with InvalidType and reported as
// "invalid object" in place of a path.
INSTANTIATE_TEST_SUITE_P(
    Mend, BasicJSonRefusal,
    ::testing::Values(RefusalCase{.name = "string_open_brace",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // The dot makes a Player node with Name in it. Braces
                                          // mark where data starts and ends, and the reader
                                          // refuses an opening one inside data.
                                          r->SetString("Bob{", "Player.Name");
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidCharacterInData,
                                  .where = "Prison.Player.Name"},
                      RefusalCase{.name = "string_close_brace",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // Written as it is, S{}} would read as an empty string
                                          // followed by a brace that closes Prison too early.
                                          r->SetString("}", "Name");
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidCharacterInData,
                                  .where = "Prison.Name"},
                      RefusalCase{.name = "name_bracket",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // The dot splits a path but brackets do not, so
                                          // "Item[0]" becomes one name holding characters that are
                                          // reserved for arrays.
                                          r->SetInt(1, "Item[0]");
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidCharactersInName,
                                  .where = "Prison.Item[0]"},
                      RefusalCase{.name = "name_tab",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // A tab counts as a blank, which may not stand inside a
                                          // name.
                                          r->CreateNode("a\tb");
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidCharactersInName,
                                  .where = "Prison.a\tb"},
                      RefusalCase{.name = "name_line_end",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // The expected path is searched for as a part of the
                                          // report, so the line end in the name does not have to
                                          // be spelled out in where.
                                          r->CreateArray(BasicJSon::JSon_Int, "list")
                                              ->AddObject(std::make_unique<BasicJSon>("e\r\n", 1));
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidCharactersInName,
                                  .where = "Prison.list.e"},
                      RefusalCase{.name = "invalid_root",
                                  .make = [] { return std::make_unique<BasicJSon>("bad name"); },
                                  .code = BasicJSon::InvalidType,
                                  .where = "invalid object"},
                      RefusalCase{
                          .name = "array_root_without_kind",
                          .make = [] { return std::make_unique<BasicJSon>("list", BasicJSon::INVALID); },
                          .code = BasicJSon::InvalidArrayType,
                          .where = "list"},
                      RefusalCase{.name = "repeated_name",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // AddObject appends without replacing the first one, so
                                          // the node holds two children of one name. Children of a
                                          // node are looked up by name, so the second could not be
                                          // told from the first.
                                          r->AddObject(
                                              std::make_unique<BasicJSon>("SaveGameVersionNumber", 2));
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidNameAlreadyExists,
                                  .where = "Prison.SaveGameVersionNumber"},
                      RefusalCase{.name = "repeated_name_in_big_node",
                                  .make =
                                      [] {
                                          auto r = Record();
                                          // Makes the node large, with 101 children before the
                                          // last three. Aa and BB share a hash but differ as
                                          // names, so the writer must pass over them and report
                                          // k40, the true repetition.
                                          for (int i = 0; i < 100; ++i) r->SetInt(i, "k" + std::to_string(i));
                                          r->SetInt(1, "Aa");
                                          r->AddObject(std::make_unique<BasicJSon>("BB", 2));
                                          r->AddObject(std::make_unique<BasicJSon>("k40", 2));
                                          return r;
                                      },
                                  .code = BasicJSon::InvalidNameAlreadyExists,
                                  .where = "Prison.k40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BasicJSonRefusal, ArraysMayRepeatNamesAndGoodTreesWrite) {
    auto r = Record();
    // An array of nodes has no letter before its bracket, and its elements may share a name,
    // unlike the children of a node.
    BasicJSon* items = r->CreateArray(BasicJSon::JSon_Node, "Items");
    items->AddObject(std::make_unique<BasicJSon>("Item"));
    items->AddObject(std::make_unique<BasicJSon>("Item"));
    BasicJSon::SetErrorType(BasicJSon::NoError);
    EXPECT_EQ(r->OutputText(true), "Prison:{SaveGameVersionNumber:I{1}Items:[Item:{}Item:{}]}");
    EXPECT_FALSE(BasicJSon::WasThereAnError());
}

// ---- Random trees written and read back

bool SameTree(const BasicJSon& a, const BasicJSon& b, std::string& where) {
    // Pairs still to be compared wait in a list instead of on the call stack. The pointers are
    // borrowed: both trees outlive the call and keep owning their objects.
    std::vector<std::pair<const BasicJSon*, const BasicJSon*>> pending{{&a, &b}};
    while (!pending.empty()) {
        // Taken from the back, so the last child is looked at first, and where names the first
        // difference met, which need not be the first in the text.
        auto [x, y] = pending.back();
        pending.pop_back();
        where = x->GetPathAndName();
        // Checked before the values, so that the switch can go by x's type and read y the same
        // way.
        if (x->GetName() != y->GetName() || x->GetType() != y->GetType() ||
            x->GetArrayType() != y->GetArrayType() || x->GetHashcode() != y->GetHashcode()) {
            return false;
        }
        // Floats are compared by their bits: a NaN is unequal to itself and 0.0 equals -0.0, so ==
        // would go wrong in both directions.
        auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
        switch (x->GetType()) {
            case BasicJSon::JSon_Bool:
                if (x->GetBool("", false) != y->GetBool("", false)) return false;
                break;
            case BasicJSon::JSon_Int:
                if (x->GetInt("", 0) != y->GetInt("", 0)) return false;
                break;
            case BasicJSon::JSon_Long:
                if (x->GetLong("", 0) != y->GetLong("", 0)) return false;
                break;
            case BasicJSon::JSon_String:
                if (x->GetString("", "") != y->GetString("", "")) return false;
                break;
            case BasicJSon::JSon_Float:
                if (bits(x->GetFloat("", 0)) != bits(y->GetFloat("", 0))) return false;
                break;
            case BasicJSon::JSon_Double:
                if (std::bit_cast<uint64_t>(x->GetDouble("", 0)) !=
                    std::bit_cast<uint64_t>(y->GetDouble("", 0)))
                    return false;
                break;
            case BasicJSon::JSon_Vector2:
            case BasicJSon::JSon_Vector3:
            case BasicJSon::JSon_Quaternion: {
                // Padding the absent components with zero lets one comparison serve three types.
                // Both sides pad the same way, since their types were found equal above.
                Quaternion p = x->IsVector2()   ? Quaternion{x->GetVector2("").x, x->GetVector2("").y, 0, 0}
                               : x->IsVector3() ? Quaternion{x->GetVector3("").x, x->GetVector3("").y,
                                                             x->GetVector3("").z, 0}
                                                : x->GetQuaternion("");
                Quaternion q = y->IsVector2()   ? Quaternion{y->GetVector2("").x, y->GetVector2("").y, 0, 0}
                               : y->IsVector3() ? Quaternion{y->GetVector3("").x, y->GetVector3("").y,
                                                             y->GetVector3("").z, 0}
                                                : y->GetQuaternion("");
                if (bits(p.x) != bits(q.x) || bits(p.y) != bits(q.y) || bits(p.z) != bits(q.z) ||
                    bits(p.w) != bits(q.w)) {
                    return false;
                }
                break;
            }
            default: {
                // Containers end up here; their lists are the children of a node or the elements
                // of an array, and order counts in both.
                const BasicJSon::ObjectList* xs =
                    x->IsNode() ? x->GetNodesChildren("") : x->GetArrayElements("");
                const BasicJSon::ObjectList* ys =
                    y->IsNode() ? y->GetNodesChildren("") : y->GetArrayElements("");
                // The sizes must agree before the loop, which indexes ys with the positions of xs.
                if (!xs || !ys || xs->size() != ys->size()) return false;
                for (size_t i = 0; i < xs->size(); ++i) pending.push_back({(*xs)[i].get(), (*ys)[i].get()});
            }
        }
    }
    return true;
}

// Builds trees that the writer must accept: names without reserved characters, strings without
// braces, and no name twice in a node. Fill walks down through the containers and calls Value for
// the leaves. The generator is seeded, so a seed stands for one tree.
class RandomTree {
public:
    explicit RandomTree(uint32_t seed) : m_Rng(seed) {}

    std::unique_ptr<BasicJSon> Make() {
        auto root = std::make_unique<BasicJSon>("Prison");
        Fill(*root, 0);
        return root;
    }

private:
    // Puts together pieces, not bytes: maxLen counts pieces, and one piece may take four bytes in
    // UTF-8. Range leaves its upper bound out, so maxLen + 1 allows maxLen itself, and a name gets
    // at least one piece.
    std::string Text(int maxLen, bool forName) {
        static const char* const kPieces[] = {
            "a", "Z",  "0",  "_", "-", "#",  "\xC3\xA9", "\xEC\xA3\x84", "\xF0\x9F\x98\x80", "!",
            "'", "\"", "\\", "(", ")", "Aa", "BB"};  // the last two: names with one hash
        // These may stand in a string's data but are kept out of names. Braces are in neither
        // list, because the writer refuses them.
        static const char* const kDataOnly[] = {" ", "\t", "\n", "\r", "//", ".", ":", "/", "[", "]"};
        std::string s;
        const int len = m_Rng.Range(forName ? 1 : 0, maxLen + 1);
        for (int i = 0; i < len; ++i) {
            // About a quarter of the pieces in a string come from the second list.
            if (!forName && m_Rng.Range(0, 4) == 0) {
                s += kDataOnly[m_Rng.Range(0, 10)];
            } else {
                s += kPieces[m_Rng.Range(0, 17)];
            }
        }
        return s;
    }
    float AnyFloat() {
        // Values that random bits would rarely hit, among them both zeros, infinity, a quiet NaN
        // and the smallest denormal.
        const float special[] = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min()};
        if (m_Rng.Range(0, 4) == 0) return special[m_Rng.Range(0, 6)];
        // Signalling NaNs turn quiet when widened, so only quiet ones can come back bit for bit.
        const float f = std::bit_cast<float>(m_Rng.NextU32());
        return std::isnan(f) ? std::numeric_limits<float>::quiet_NaN() : f;
    }
    double AnyDouble() {
        if (m_Rng.Range(0, 4) == 0) return -0.0;
        // Widened to 64 bits before the shift, as shifting a 32-bit value by 32 is undefined.
        double d = std::bit_cast<double>((uint64_t{m_Rng.NextU32()} << 32) | m_Rng.NextU32());
        // A NaN is replaced, so the comparison by bits in SameTree does not depend on its payload.
        return std::isnan(d) ? 0.5 : d;
    }
    // The constructor picks the type from the C++ type of its argument, so the casts to int32_t
    // and int64_t decide between Int and Long.
    std::unique_ptr<BasicJSon> Value(std::string name, BasicJSon::Types kind) {
        switch (kind) {
            case BasicJSon::JSon_Bool:
                return std::make_unique<BasicJSon>(name, m_Rng.Range(0, 2) == 1);
            case BasicJSon::JSon_Int:
                return std::make_unique<BasicJSon>(name, static_cast<int32_t>(m_Rng.NextU32()));
            case BasicJSon::JSon_Long:
                return std::make_unique<BasicJSon>(
                    name, static_cast<int64_t>((uint64_t{m_Rng.NextU32()} << 32) | m_Rng.NextU32()));
            case BasicJSon::JSon_String:
                return std::make_unique<BasicJSon>(name, Text(12, false));
            case BasicJSon::JSon_Float:
                return std::make_unique<BasicJSon>(name, AnyFloat());
            case BasicJSon::JSon_Double:
                return std::make_unique<BasicJSon>(name, AnyDouble());
            case BasicJSon::JSon_Vector2:
                return std::make_unique<BasicJSon>(name, Vector2{AnyFloat(), AnyFloat()});
            case BasicJSon::JSon_Vector3:
                return std::make_unique<BasicJSon>(name, Vector3{AnyFloat(), AnyFloat(), AnyFloat()});
            // Quaternion arrives here. Fill handles nodes and arrays itself and does not pass them
            // on.
            default:
                return std::make_unique<BasicJSon>(
                    name, Quaternion{AnyFloat(), AnyFloat(), AnyFloat(), AnyFloat()});
        }
    }
    // Adds a random number of children and calls itself for each container among them, one level
    // deeper.
    void Fill(BasicJSon& container, int depth) {
        const int count = m_Rng.Range(0, depth == 0 ? 60 : 6);  // the top node big enough to be hashed
        for (int i = 0; i < count; ++i) {
            std::string name = Text(6, true);
            // A repeated name in a node would make the writer refuse the whole tree, so it is
            // skipped; in an array repeats stay.
            if (container.IsNode() && container.FindChild(name) >= 0) continue;
            // An array dictates the kind of its elements, while a node draws one of eleven for
            // each child.
            BasicJSon::Types kind = container.IsArray() ? container.GetArrayType()
                                                        : static_cast<BasicJSon::Types>(m_Rng.Range(0, 11));
            // Ends the recursion: containers are added at depths 0 to 3, so the deepest Fill runs
            // at depth 4 and adds plain values. An array of nodes or arrays at that depth stays
            // empty.
            if (depth >= 4 && (kind == BasicJSon::JSon_Node || kind == BasicJSon::JSon_Array)) continue;
            BasicJSon* child = nullptr;
            if (kind == BasicJSon::JSon_Node) {
                child = container.AddObject(std::make_unique<BasicJSon>(name));
            } else if (kind == BasicJSon::JSon_Array) {
                // Chosen once for the array, possibly Node or Array again; the recursive Fill then
                // asks the array for it.
                auto element = static_cast<BasicJSon::Types>(m_Rng.Range(0, 11));
                child = container.AddObject(std::make_unique<BasicJSon>(name, element));
            } else {
                child = container.AddObject(Value(name, kind));
            }
            // ASSERT returns from this Fill alone, so its callers go on with their own children.
            ASSERT_NE(child, nullptr);
            if (child->IsNode() || child->IsArray()) Fill(*child, depth + 1);
        }
    }

    // Its state moves on with each draw, so a change in the order or number of draws gives other
    // trees for the same seeds.
    engine::RandomGenerator m_Rng;
};

TEST(BasicJSonRoundTrip, RandomTrees) {
    // Fixed seeds make a failure repeatable: the seed in the message is enough to build the same
    // tree again.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The generator is gone after this line; the tree owns its nodes and lives on without it.
        std::unique_ptr<BasicJSon> tree = RandomTree(seed).Make();
        BasicJSon::SetErrorType(BasicJSon::NoError);
        const std::string text = tree->OutputText(true);
        ASSERT_FALSE(text.empty()) << "seed " << seed << ": " << BasicJSon::GetErrorString();
        std::unique_ptr<BasicJSon> back = BasicJSon::CreateFromText(text);
        ASSERT_NE(back, nullptr) << "seed " << seed;
        ASSERT_FALSE(BasicJSon::WasThereAnError()) << "seed " << seed << "\n" << BasicJSon::GetErrorString();
        std::string where;
        // SameTree fills where before the message is put together, and it is printed if the trees
        // differ.
        EXPECT_TRUE(SameTree(*tree, *back, where)) << "seed " << seed << " differs at " << where;
        // Writing the tree that was read must give the same text, so a record does not drift when
        // it is loaded and saved over and over.
        EXPECT_EQ(back->OutputText(true), text) << "seed " << seed;
    }
}

}  // namespace
