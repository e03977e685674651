// Label text: colour codes, font choice per character, measuring, wrapping and fitting.
//
// Colour codes (when encoding is on): "[RRGGBB]" or "[RRGGBBAA]" (hex digits, any case) starts a
// colour, "[-]" goes back to the colour before it; codes nest and take no room. A "[" that starts
// no valid code is ordinary text, and a "[-]" with no colour open is dropped. Characters the
// label's font lacks are drawn with the first fallback font that has them (Korean in DejaVu).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class UIFont;

struct UITextChar {
    uint32_t codePoint = 0;
    size_t rawBegin = 0;  // byte range of the character in the text as set
    size_t rawEnd = 0;
    Color color = Color::white();  // of the innermost open code; white without one
    UIFont* font = nullptr;        // set by the layout
};

struct UITextLine {
    size_t begin = 0;  // characters [begin, end) of the layout
    size_t end = 0;
    int width = 0;
};

struct UITextLayout {
    std::vector<UITextChar> chars;
    std::vector<UITextLine> lines;  // the lines shown
    int width = 0;                  // widest line
    int height = 0;                 // (lines - 1) x line step + font size; 0 without lines
    int fontSize = 0;               // the size used (smaller than asked after shrinking)
    int lineStep = 0;               // font line skip + line spacing, at least 1
    size_t shownChars = 0;          // characters on the shown lines and the breaks between them
    bool complete = true;           // every character is shown
};

class UIText {
public:
    struct Settings {
        std::string font;
        int fontSize = 20;
        int spacingY = 0;
        bool encoding = true;
    };

    // The characters of the text with their colours (codes removed when encoding is on).
    // Invalid UTF-8 bytes become U+FFFD.
    static std::vector<UITextChar> Parse(std::string_view raw, bool encoding);
    // The text without its colour codes.
    static std::string StripCodes(std::string_view raw);
    // A colour code starting at pos: its length and colour ("[-]" gives length 3 and pop true).
    // 0 when there is none.
    static size_t ReadCode(std::string_view raw, size_t pos, Color& color, bool& pop);

    // Lays the text out at the settings' size. maxWidth > 0 wraps lines at spaces (a word wider
    // than a line is broken between characters); maxHeight > 0 keeps only the lines that fit
    // (a line fits when its font-size box fits). Lines break at "\n" in any case.
    static UITextLayout Build(std::string_view raw, const Settings& settings, int maxWidth, int maxHeight);
    // The same, shrinking the font one pixel at a time (down to 1) until every word fits the
    // width and every line the height; at 1 pixel what does not fit is cut.
    static UITextLayout BuildShrunk(std::string_view raw, const Settings& settings, int maxWidth,
                                    int maxHeight);

    // Width of characters [begin, end) on one line.
    static int Measure(const std::vector<UITextChar>& chars, size_t begin, size_t end);
    // The raw text of the shown part, codes included (what a clamped label prints).
    static std::string ShownText(std::string_view raw, const UITextLayout& layout);
    // How many characters (UTF-8 code points of the raw text, codes included) are not shown.
    static int CountHidden(std::string_view raw, const UITextLayout& layout);
    // Appends the UTF-8 form of a code point.
    static void AppendUtf8(std::string& out, uint32_t codePoint);

private:
    static UITextLayout BuildNow(std::string_view raw, const Settings& settings, int maxWidth, int maxHeight);
    static UITextLayout BuildShrunkNow(std::string_view raw, const Settings& settings, int maxWidth,
                                       int maxHeight);
    static bool Wrap(UITextLayout& layout, int maxWidth, bool breakWords);
    static void AssignFonts(std::vector<UITextChar>& chars, UIFont* primary, int size);
};

}  // namespace engine
