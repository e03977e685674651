// The typed-text reader's limits (the text's size, the nesting depth, the number of objects): at
// each limit the text reads and writes back, one past it is refused with a source error naming
// the limit.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "framework/BasicJSon.h"

namespace {

// "a:{a:{ ... v:I{1} ... }}" nested depth levels.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "a:{";
    text += "v:I{1}";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

// A node holding count objects in all, itself included.
std::string Objects(size_t count) {
    std::string text = "r:{";
    for (size_t i = 1; i < count; ++i) text += "v" + std::to_string(i) + ":I{1}";
    return text + "}";
}

// A node padded with blanks to exactly bytes bytes.
std::string Padded(size_t bytes) {
    std::string text = "r:{v:I{1}}";
    text.resize(bytes, ' ');
    return text;
}

struct LimitCase {
    const char* name;
    BasicJSon::ReadLimits limits;
    std::string atLimit;
    std::string pastLimit;
    BasicJSon::ErrorTypes error;
    const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class BasicJSonLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BasicJSonLimits, AtTheLimitReadsAndOnePastIsRefusedNamingIt) {
    const LimitCase& c = GetParam();
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(c.atLimit, c.limits);
    ASSERT_NE(tree, nullptr) << BasicJSon::GetErrorString();
    EXPECT_FALSE(BasicJSon::WasThereAnError()) << BasicJSon::GetErrorString();
    EXPECT_TRUE(BasicJSon::GetSourceError().Message.empty());
    const std::string again = tree->OutputText(true);
    ASSERT_FALSE(again.empty()) << "what the reader accepts is written back";
    EXPECT_NE(BasicJSon::CreateFromText(again, c.limits), nullptr) << BasicJSon::GetErrorString();

    // Refused: the error is recorded (a caller takes nothing of what was read before it).
    tree = BasicJSon::CreateFromText(c.pastLimit, c.limits);
    EXPECT_TRUE(BasicJSon::WasThereAnError());
    EXPECT_EQ(BasicJSon::GetLastError(), c.error);
    const engine::SourceError& error = BasicJSon::GetSourceError();
    EXPECT_EQ(error.Line, 1);
    EXPECT_GT(error.Column, 0);
    EXPECT_NE(error.Message.find(c.message), std::string::npos) << error.ToString();
}

// The game's own limits are the XML reader's; the cases use small ones of the same kind, and the
// size case the real one (a padded text is cheap to read).
INSTANTIATE_TEST_SUITE_P(Limits, BasicJSonLimits,
                         ::testing::Values(LimitCase{.name = "Size",
                                                     .limits = {},
                                                     .atLimit = Padded(BasicJSon::kMaxTextBytes),
                                                     .pastLimit = Padded(BasicJSon::kMaxTextBytes + 1),
                                                     .error = BasicJSon::InvalidTextTooLarge,
                                                     .message = "64 MiB"},
                                           LimitCase{.name = "Depth",
                                                     .limits = {},
                                                     .atLimit = Nested(BasicJSon::kMaxDepth),
                                                     .pastLimit = Nested(BasicJSon::kMaxDepth + 1),
                                                     .error = BasicJSon::InvalidNestedTooDeep,
                                                     .message = "256 levels"},
                                           LimitCase{.name = "Objects",
                                                     .limits = {.objects = 1000},
                                                     .atLimit = Objects(1000),
                                                     .pastLimit = Objects(1001),
                                                     .error = BasicJSon::InvalidTooManyObjects,
                                                     .message = "objects"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BasicJSonLimitsOfTheGame, AreTheXmlReadersLimits) {
    EXPECT_EQ(BasicJSon::kMaxTextBytes, size_t{64} << 20);
    EXPECT_EQ(BasicJSon::kMaxDepth, 256);
    EXPECT_EQ(BasicJSon::kMaxObjects, size_t{4194304});
    const BasicJSon::ReadLimits defaults;
    EXPECT_EQ(defaults.objects, BasicJSon::kMaxObjects);
    EXPECT_NE(BasicJSon::GetErrorTypeString(BasicJSon::InvalidTooManyObjects).find("4194304"),
              std::string::npos);
}

}  // namespace
