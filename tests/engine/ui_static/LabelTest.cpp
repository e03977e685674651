// Labels: colour codes, measuring, clamping and its fit offset, shrinking, listeners, fonts.
#include "UiFixture.h"

#include "engine/ui/UIFont.h"
#include "engine/ui/UIFontRegistry.h"
#include "engine/ui/UIText.h"

namespace uitest {
namespace {
using namespace engine;

// Checks labels from both ends. Some tests put a UILabel on panel 0 through Make and read back its
// printed size, processed text, fit offset and font size, while others call UIText directly on
// plain strings. Expected widths are measured with a second, freely sized label instead of being
// written as pixels, so they hold for whatever the installed font measures. The layout cache test
// also depends on order, since it fills the cache, asks again, and only then clears the fonts.
class LabelTest : public UiTest {
public:
    UILabel* Make(const std::string& text, UILabel::Overflow overflow, int w = 200, int h = 30) {
        auto* l = Widget<UILabel>(Panel(0)->GetTransform(), w, h);
        l->SetOverflow(overflow);
        l->SetText(text);
        return l;
    }
    // Measures by building a ResizeFreely label, whose printed size no width limits, and cutting
    // the result to whole pixels. Each call leaves another label in the scene until the test ends.
    int FreeWidth(const std::string& text) {
        return static_cast<int>(Make(text, UILabel::Overflow::ResizeFreely)->GetPrintedSize().x);
    }
};

TEST_F(LabelTest, TheSystemFontsAreThere) {
    ASSERT_NE(UIFont::Get(UIFontRegistry::GetDefaultFont(), 20), nullptr) << "fonts-dejavu-core is installed";
    ASSERT_NE(UIFont::Get("NanumGothic", 20), nullptr) << "fonts-nanum is installed";
    // An unknown name gives null, not a substitute font.
    EXPECT_EQ(UIFont::Get("NoSuchFont", 20), nullptr);
}

struct StripCase {
    const char* name;
    const char* raw;
    const char* plain;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StripCase.
void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.name;
}

class StripCodes : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripCodes, LeavesTheText) {
    EXPECT_EQ(UIText::StripCodes(GetParam().raw), GetParam().plain);
}

// A code has six or eight hex digits, so the five of [12345] stay as text. A [-] with no colour
// open is removed all the same. The last argument turns the case names into test names, so they
// must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(Label, StripCodes,
                         ::testing::Values(StripCase{"Plain", "abc", "abc"},
                                           StripCase{"OneColour", "[FF0000]red[-] text", "red text"},
                                           StripCase{"Nested", "[ff0000]a[00ff00]b[-]c[-]d", "abcd"},
                                           StripCase{"WithAlpha", "[FF000080]half[-]", "half"},
                                           StripCase{"NotACode", "[xyz] [12345] [", "[xyz] [12345] ["},
                                           StripCase{"UnmatchedClose", "[-]a[-]", "a"},
                                           StripCase{"CodeAtTheEnd", "done[00FF00]", "done"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ColourCodesTakeNoRoom) {
    EXPECT_EQ(FreeWidth("[FF0000]abc[-]def"), FreeWidth("abcdef"));
    EXPECT_EQ(FreeWidth("[ff0000]a[00ff00]b[-]c[-]d"), FreeWidth("abcd"));
    EXPECT_GT(FreeWidth("[xyz]"), FreeWidth("xyz")) << "brackets that start no code are text";
    UILabel* off = Make("[FF0000]abc[-]", UILabel::Overflow::ResizeFreely);
    off->SetSupportEncoding(false);
    // The codes are eleven characters, eight in [FF0000] and three in [-], and together they must
    // add more than 20 pixels.
    EXPECT_GT(off->GetPrintedSize().x, FreeWidth("abc") + 20) << "with encoding off the codes print";
}

TEST_F(LabelTest, CodedColoursReachTheCharacters) {
    // Colours nest like a stack: white, red pushed, green pushed, then each [-] takes one off,
    // giving red and white again. Codes make no entries of their own, so five letters give five
    // characters.
    auto chars = UIText::Parse("a[FF0000]b[00FF00]c[-]d[-]e", true);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, Color::white());
    EXPECT_EQ(chars[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[2].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(chars[3].color, (Color{1, 0, 0, 1})) << "[-] goes back to the outer colour";
    EXPECT_EQ(chars[4].color, Color::white());
}

TEST_F(LabelTest, ResizeFreelySizesTheWidgetToTheText) {
    UILabel* l = Make("one\ntwo lines", UILabel::Overflow::ResizeFreely);
    // The widget's own width and height are read only after this layout pass has fitted them to
    // the text.
    UIModule::Get()->LayoutNow();
    EXPECT_EQ(l->GetLineCount(), 2);
    EXPECT_EQ(l->GetWidth(), FreeWidth("two lines"));
    UIFont* f = UIFont::Get(UIFontRegistry::GetDefaultFont(), 20);
    EXPECT_EQ(l->GetHeight(), f->GetLineSkip() + 20) << "one line step plus one font size";
    l->SetSpacingY(-5);
    // Two lines have one gap between them, so the spacing of -5 counts once.
    EXPECT_EQ(l->GetPrintedSize().y, f->GetLineSkip() - 5 + 20);
}

TEST_F(LabelTest, ClampAtAWidthCutsAtAWordAndReportsTheFitOffset) {
    // The 3 spare pixels let "alpha beta" fit but leave no room for another word. The height of 22
    // below holds one line at font size 20 and not a second.
    const int w = FreeWidth("alpha beta") + 3;
    UILabel* l = Make("alpha beta gamma", UILabel::Overflow::ClampContent, w, 22);
    EXPECT_EQ(l->GetProcessedText(), "alpha beta");
    EXPECT_EQ(l->GetFitOffset(), 6) << "\" gamma\" does not fit";
    EXPECT_EQ(l->GetLineCount(), 1);

    l->SetText("alpha");
    EXPECT_EQ(l->GetFitOffset(), 0) << "everything fits";
    l->SetText("alpha beta gamma");
    // At 80 high there is room for "gamma" on a second line, and the blank at the break does not
    // count as cut off.
    l->SetHeight(80);
    EXPECT_EQ(l->GetFitOffset(), 0) << "a taller label wraps the rest onto the next lines";
    EXPECT_EQ(l->GetLineCount(), 2);
    // 10 is less than the font size, so the whole text is cut: 5 + 1 + 4 + 1 + 5 = 16 characters.
    l->SetHeight(10);
    EXPECT_EQ(l->GetFitOffset(), 16) << "not even one line fits";
    EXPECT_EQ(l->GetProcessedText(), "");
}

TEST_F(LabelTest, FitOffsetCountsCharactersNotBytesAndKeepsCodes) {
    const int w = FreeWidth("aa bb") + 2;
    // The two Cyrillic letters take four bytes in UTF-8, so counting bytes would give 5 instead of
    // 3.
    UILabel* l = Make("[FF0000]aa[-] bb Жж", UILabel::Overflow::ClampContent, w, 22);
    EXPECT_EQ(l->GetProcessedText(), "[FF0000]aa[-] bb");
    EXPECT_EQ(l->GetFitOffset(), 3) << "a blank and two Cyrillic letters";
}

TEST_F(LabelTest, ShrinkContentShrinksUntilTheTextFits) {
    UILabel* l = Make("Escape", UILabel::Overflow::ShrinkContent, 1000, 30);
    EXPECT_EQ(l->GetFinalFontSize(), 20);
    const int wide = FreeWidth("Escape");
    // Half the measured width forces a smaller font. The text is shrunk and not cut, which is why
    // the fit offset stays 0.
    l->SetWidth(wide / 2);
    EXPECT_LT(l->GetFinalFontSize(), 20);
    EXPECT_LE(l->GetPrintedSize().x, wide / 2);
    EXPECT_EQ(l->GetFitOffset(), 0);
}

TEST_F(LabelTest, ResizeHeightWrapsAtTheWidth) {
    UILabel* l =
        Make("one two three four five six seven", UILabel::Overflow::ResizeHeight, FreeWidth("one two") + 1);
    UIModule::Get()->LayoutNow();
    // A lower bound, because whether a pair such as "five six" shares a line depends on the font.
    EXPECT_GE(l->GetLineCount(), 4);
    EXPECT_EQ(l->GetHeight(), static_cast<int>(l->GetPrintedSize().y));
    EXPECT_EQ(l->GetFitOffset(), 0);
}

TEST_F(LabelTest, TextChangedFiresOncePerChange) {
    UILabel* l = Make("start", UILabel::Overflow::ResizeFreely);
    int calls = 0;
    l->TextChanged().Add([&] { ++calls; });
    l->SetText("start");
    EXPECT_EQ(calls, 0) << "the same text is no change";
    l->SetText("next");
    l->SetText("next");
    EXPECT_EQ(calls, 1);
    // A listener that rewrites the text (as an ellipsis clamp does) is told of its own change once.
    bool clamping = false;
    l->TextChanged().Add([&] {
        // SetText below fires the event again from inside this listener. Without the guard each
        // nested call would add another "..." without end.
        if (clamping) return;
        clamping = true;
        l->SetText(l->GetText() + "...");
        clamping = false;
    });
    l->SetText("long");
    EXPECT_EQ(l->GetText(), "long...");
    // One call from "next", one from "long" and one from the nested "long...".
    EXPECT_EQ(calls, 3);
}

TEST_F(LabelTest, KoreanFallsBackToTheKoreanFont) {
    UILabel* l = Make("Aa 한국", UILabel::Overflow::ResizeFreely);
    const auto& chars = l->GetLayout().chars;
    // Two Latin letters, a blank and two Korean syllables, so index 3 is the first syllable. The
    // font is chosen for each character.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].font->GetName(), "DejaVuSans");
    EXPECT_EQ(chars[3].font->GetName(), "NanumGothic");
    EXPECT_GT(l->GetPrintedSize().x, FreeWidth("Aa "));
}

// Layouts are remembered by text and settings; a cleared font cache makes them void, so no layout
// keeps a closed font.
TEST_F(LabelTest, ARememberedLayoutIsTheSameAndHoldsOnlyOpenFonts) {
    const UIText::Settings s;
    const std::string text = "Keep it moving. Another lap of this block and 한국";
    const UITextLayout first = UIText::BuildShrunk(text, s, 180, 60);
    const UITextLayout again = UIText::BuildShrunk(text, s, 180, 60);
    ASSERT_EQ(again.chars.size(), first.chars.size());
    EXPECT_EQ(again.fontSize, first.fontSize);
    EXPECT_EQ(again.lines.size(), first.lines.size());
    EXPECT_EQ(again.width, first.width);
    // Half the width must give a smaller font; a key without the width would hand back the first
    // layout.
    EXPECT_LT(UIText::BuildShrunk(text, s, 90, 60).fontSize, first.fontSize)
        << "the width is part of the key";
    // Past a flood of new texts (the clock's), from either half of the cache, twice.
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 300; ++k) UIText::Build("08:" + std::to_string(k), s, 0, 0);
        const UITextLayout later = UIText::BuildShrunk(text, s, 180, 60);
        EXPECT_EQ(later.fontSize, first.fontSize);
        EXPECT_EQ(later.width, first.width);
        EXPECT_EQ(later.lines.size(), first.lines.size());
        EXPECT_EQ(later.chars.size(), first.chars.size());
    }

    // From here on only the width of the first layout is used, because its characters still hold
    // font pointers taken before the clear.
    UIFont::ClearCache();
    const UITextLayout after = UIText::BuildShrunk(text, s, 180, 60);
    ASSERT_FALSE(after.chars.empty());
    // The text begins in Latin and ends in Korean, so its first and last characters cover both
    // fonts.
    EXPECT_EQ(after.chars.front().font, UIFont::Get(UIFontRegistry::GetDefaultFont(), after.fontSize));
    EXPECT_EQ(after.chars.back().font, UIFont::Get("NanumGothic", after.fontSize));
    EXPECT_EQ(after.width, first.width);
}

TEST_F(LabelTest, VisibilityFollowsAlphaAndClipping) {
    UIPanel* p = Panel(0);
    auto* l = Widget<UILabel>(p->GetTransform(), 100, 30);
    l->SetText("hello");
    EXPECT_TRUE(l->IsVisible());
    l->SetAlpha(0.0f);
    EXPECT_FALSE(l->IsVisible());
    // Alpha has to be restored so that only the clipping can hide the label in the last check.
    l->SetAlpha(1.0f);
    p->SetClipping(UIPanel::Clipping::Clip);
    // The region is a centre and a size, so it spans x 495 to 505, far from the label around the
    // origin.
    p->SetBaseClipRegion({500, 0}, {10, 10});
    EXPECT_FALSE(l->IsVisible());
}

TEST_F(LabelTest, ColouredTextIsDrawnInItsColour) {
    Screen(200, 100);
    UIPanel* p = Panel(0);
    auto* l = Widget<UILabel>(p->GetTransform(), 100, 40);
    l->SetOverflow(UILabel::Overflow::ResizeFreely);
    l->SetFontSize(40);
    // The block fills its cell, so the middle pixel is solid colour and not a gap or a soft edge.
    // The hex escape ends at the bracket, which is no hex digit.
    l->SetText("[FF0000]\xE2\x96\x88[-]");  // a full block
    Image img = Shot();
    EXPECT_EQ(PixelAt(img, 0, 0), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace uitest
