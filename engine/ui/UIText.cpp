// Text parsing, measuring and wrapping for labels.
#include "engine/ui/UIText.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Utf8.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIFontRegistry.h"

namespace engine {
namespace {
// Turns raw label text into laid-out lines. Build and BuildShrunk look a finished layout up in a
// shared two-part cache, and on a miss call BuildNow or BuildShrunkNow. Those parse the text into
// characters with colours, give each character a font, wrap the characters into lines and cut the
// lines that are too low. Fonts must be assigned before wrapping, because Measure works with the
// font stored in each character. ShownText and CountHidden later map the result back to bytes of
// the same raw text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must have checked that pos + count lies within s. Eight digits exactly fill out; on
// failure it holds a partial value.
bool ReadHex(std::string_view s, size_t pos, size_t count, uint32_t& out) {
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        int d = HexDigit(s[pos + i]);
        if (d < 0) return false;
        out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

// One code point from UTF-8 at pos; advances pos. Bad bytes give U+FFFD and one byte.
uint32_t NextCodePoint(std::string_view s, size_t& pos) {
    const long cp = DecodeUtf8(s, pos);
    return cp < 0 ? 0xFFFD : static_cast<uint32_t>(cp);
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

// The last line counts only its font size, not a full step: 3 lines with step 24 and size 20 give
// 2 * 24 + 20 = 68.
int BlockHeight(size_t lines, int step, int fontSize) {
    return lines == 0 ? 0 : static_cast<int>(lines - 1) * step + fontSize;
}
}  // namespace

// The lead byte tells the length and each following byte carries six bits: U+00E9 becomes C3 A9,
// and U+AC00 becomes EA B0 80.
void UIText::AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The bounds and the closing bracket are tested before the digits, so a code cut off by the end of
// the text returns 0. color is written only for a complete colour code, so on "[-]" or 0 it keeps
// the caller's value.
size_t UIText::ReadCode(std::string_view s, size_t pos, Color& color, bool& pop) {
    pop = false;
    if (pos >= s.size() || s[pos] != '[') return 0;
    if (pos + 2 < s.size() && s[pos + 1] == '-' && s[pos + 2] == ']') {
        pop = true;
        return 3;
    }
    uint32_t v = 0;
    if (pos + 7 < s.size() && s[pos + 7] == ']' && ReadHex(s, pos + 1, 6, v)) {
        // Six digits get full alpha: "[FF8000]" gives 0xFF8000FF. A code of eight digits has a
        // digit, not a bracket, at pos + 7 and so falls through to the next test.
        color = Color::FromRGBA32((v << 8) | 0xFFu);
        return 8;
    }
    if (pos + 9 < s.size() && s[pos + 9] == ']' && ReadHex(s, pos + 1, 8, v)) {
        color = Color::FromRGBA32(v);
        return 10;
    }
    return 0;
}

// Keeps the open colours on a stack whose top colours the next character. Codes fall between the
// byte ranges: in "[FF0000]A" the character A has rawBegin 8 and rawEnd 9.
std::vector<UITextChar> UIText::Parse(std::string_view raw, bool encoding) {
    std::vector<UITextChar> out;
    // No character takes less than one byte, so the byte count is enough room for all of them.
    out.reserve(raw.size());
    std::vector<Color> stack;
    size_t pos = 0;
    while (pos < raw.size()) {
        if (encoding && raw[pos] == '[') {
            Color c;
            bool pop = false;
            if (size_t n = ReadCode(raw, pos, c, pop)) {
                if (pop) {
                    if (!stack.empty()) stack.pop_back();
                } else {
                    stack.push_back(c);
                }
                pos += n;
                continue;
            }
        }
        UITextChar ch;
        ch.rawBegin = pos;
        ch.codePoint = NextCodePoint(raw, pos);
        ch.rawEnd = pos;
        if (!stack.empty()) ch.color = stack.back();
        out.push_back(ch);
    }
    return out;
}

// Copies the raw byte ranges instead of encoding the code points again, so invalid bytes stay as
// they were and do not turn into U+FFFD.
std::string UIText::StripCodes(std::string_view raw) {
    std::string out;
    for (const UITextChar& c : Parse(raw, true)) out.append(raw.substr(c.rawBegin, c.rawEnd - c.rawBegin));
    return out;
}

// primary must not be null. Characters below 0x80 stay with it unasked. The fallbacks are opened,
// at the same size, only when the first character is missing from primary; a character none of
// them has stays with primary too.
void UIText::AssignFonts(std::vector<UITextChar>& chars, UIFont* primary, int size) {
    std::vector<UIFont*> fallbacks;
    bool fallbacksLoaded = false;
    for (UITextChar& c : chars) {
        c.font = primary;
        if (c.codePoint < 0x80 || primary->HasGlyph(c.codePoint)) continue;
        if (!fallbacksLoaded) {
            fallbacksLoaded = true;
            for (const std::string& name : UIFontRegistry::GetFallbackFonts()) {
                if (name == primary->GetName()) continue;
                if (UIFont* f = UIFont::Get(name, size)) fallbacks.push_back(f);
            }
        }
        for (UIFont* f : fallbacks) {
            if (f->HasGlyph(c.codePoint)) {
                c.font = f;
                break;
            }
        }
    }
}

// Gathers neighbours with the same font into one string and measures it whole, adding up the runs.
// A tab counts as a space. An empty range gives 0.
int UIText::Measure(const std::vector<UITextChar>& chars, size_t begin, size_t end) {
    int width = 0;
    std::string run;
    UIFont* font = nullptr;
    for (size_t i = begin; i < end; ++i) {
        const UITextChar& c = chars[i];
        if (c.font != font) {
            if (font) width += font->MeasureWidth(run);
            run.clear();
            font = c.font;
        }
        AppendUtf8(run, c.codePoint == '\t' ? ' ' : c.codePoint);
    }
    if (font) width += font->MeasureWidth(run);
    return width;
}

// Handles each stretch between "\n" by itself and fills lines greedily. Returns false when a word
// was wider than maxWidth, even if it was then broken. With breakWords off such a word stays whole
// on its line, which is how BuildShrunkNow learns that a size is too big.
bool UIText::Wrap(UITextLayout& layout, int maxWidth, bool breakWords) {
    const auto& chars = layout.chars;
    const size_t n = chars.size();
    bool fits = true;
    size_t start = 0;
    while (true) {
        size_t hard = start;
        while (hard < n && chars[hard].codePoint != '\n') ++hard;
        if (maxWidth <= 0) {
            layout.lines.push_back({start, hard, Measure(chars, start, hard)});
        } else {
            size_t ls = start;
            while (true) {
                // Grow the line word by word while it fits.
                size_t end = ls;
                int width = 0;
                size_t k = ls;
                while (k < hard) {
                    // A word is taken with the spaces before it, so they count in the width. At 10
                    // per character and maxWidth 50, "aa bb cc" tries 20, 50 and 80: the line is
                    // [0, 5) and the next starts at 6.
                    size_t wordEnd = k;
                    while (wordEnd < hard && IsSpace(chars[wordEnd].codePoint)) ++wordEnd;
                    while (wordEnd < hard && !IsSpace(chars[wordEnd].codePoint)) ++wordEnd;
                    int w = Measure(chars, ls, wordEnd);
                    if (w > maxWidth) break;
                    end = wordEnd;
                    width = w;
                    k = wordEnd;
                }
                // Everything left fits. An empty stretch also ends here, so a blank line gets its
                // own entry with width 0.
                if (k >= hard) {
                    layout.lines.push_back({ls, hard, Measure(chars, ls, hard)});
                    break;
                }
                if (end > ls) {
                    layout.lines.push_back({ls, end, width});
                    ls = end;
                    while (ls < hard && IsSpace(chars[ls].codePoint)) ++ls;
                    // Only spaces were left, and they must not add an empty line.
                    if (ls >= hard) break;
                    continue;
                }
                // The first word alone is too wide.
                fits = false;
                size_t wordEnd = ls;
                while (wordEnd < hard && !IsSpace(chars[wordEnd].codePoint)) ++wordEnd;
                if (!breakWords) {
                    layout.lines.push_back({ls, wordEnd, Measure(chars, ls, wordEnd)});
                    ls = wordEnd;
                } else {
                    // At least one character is taken even if it is too wide; otherwise ls would
                    // not move and the loop would not end.
                    size_t e = ls + 1;
                    while (e < wordEnd && Measure(chars, ls, e + 1) <= maxWidth) ++e;
                    layout.lines.push_back({ls, e, Measure(chars, ls, e)});
                    ls = e;
                }
                while (ls < hard && IsSpace(chars[ls].codePoint)) ++ls;
                if (ls >= hard) break;
            }
        }
        if (hard >= n) break;
        // Steps over the "\n", which belongs to no line. Text ending in "\n" goes round once more
        // and gets an empty last line.
        start = hard + 1;
    }
    for (const UITextLine& l : layout.lines) {
        if (maxWidth > 0 && l.width > maxWidth) fits = false;
    }
    return fits;
}

namespace {
// Layouts already made, by all they depend on. Their fonts stay open until UIFont::ClearCache,
// which makes them all void. Labels and speech bubbles show the same texts again and again.
// Two halves: when the recent half fills, it becomes the older one, so the clock's ever-new texts
// do not push out the lines said again and again (those found in the older half move back).
struct LayoutCache {
    std::unordered_map<std::string, UITextLayout> layouts;
    std::unordered_map<std::string, UITextLayout> older;
    uint64_t fontGeneration = 0;
};

LayoutCache& TheLayouts() {
    static LayoutCache cache;
    return cache;
}

// Returns a copy of the layout for this key, calling make only when neither half has it.
// Everything passed in that changes the result must be part of the key.
template <class Make>
UITextLayout Remembered(char kind, std::string_view raw, const UIText::Settings& s, int maxWidth,
                        int maxHeight, Make&& make) {
    LayoutCache& cache = TheLayouts();
    // The cached characters hold plain UIFont pointers, so both halves must go once the font cache
    // has a new generation.
    if (cache.fontGeneration != UIFont::CacheGeneration()) {
        cache.layouts.clear();
        cache.older.clear();
        cache.fontGeneration = UIFont::CacheGeneration();
    }
    const std::string& font = s.font.empty() ? UIFontRegistry::GetDefaultFont() : s.font;
    std::string key;
    key.reserve(raw.size() + font.size() + 48);
    key += kind;
    key += s.encoding ? '1' : '0';
    for (int v : {s.fontSize, s.spacingY, maxWidth, maxHeight}) {
        key += std::to_string(v);
        key += ',';
    }
    key += font;
    // The zero byte separates font from text; without it font "ab" with text "c" and font "a" with
    // text "bc" would share a key.
    key += '\0';
    key += raw;
    if (auto it = cache.layouts.find(key); it != cache.layouts.end()) return it->second;
    constexpr size_t kRemembered = 256;
    auto keep = [&cache](std::string k, UITextLayout l) {
        if (cache.layouts.size() >= kRemembered) {
            // The swap and clear drop what was in the older half, so at most 256 layouts stay in
            // each.
            cache.older.swap(cache.layouts);
            cache.layouts.clear();
        }
        cache.layouts.emplace(std::move(k), std::move(l));
    };
    if (auto it = cache.older.find(key); it != cache.older.end()) {
        // The entry is taken out before keep runs, because keep may swap and clear the maps and
        // leave the iterator invalid.
        UITextLayout layout = std::move(it->second);
        cache.older.erase(it);
        keep(std::move(key), layout);
        return layout;
    }
    UITextLayout layout = make();
    keep(std::move(key), layout);
    return layout;
}
}  // namespace

UITextLayout UIText::Build(std::string_view raw, const Settings& s, int maxWidth, int maxHeight) {
    return Remembered('b', raw, s, maxWidth, maxHeight,
                      [&] { return BuildNow(raw, s, maxWidth, maxHeight); });
}

UITextLayout UIText::BuildShrunk(std::string_view raw, const Settings& s, int maxWidth, int maxHeight) {
    return Remembered('s', raw, s, maxWidth, maxHeight,
                      [&] { return BuildShrunkNow(raw, s, maxWidth, maxHeight); });
}

// Without a font there are no lines, and the layout is complete only if the text has no
// characters. Empty text also returns early, with no lines and height 0.
UITextLayout UIText::BuildNow(std::string_view raw, const Settings& s, int maxWidth, int maxHeight) {
    UITextLayout layout;
    layout.fontSize = std::clamp(s.fontSize, 1, 512);
    layout.chars = Parse(raw, s.encoding);
    UIFont* font = UIFont::Get(s.font.empty() ? UIFontRegistry::GetDefaultFont() : s.font, layout.fontSize);
    layout.lineStep = std::max(1, (font ? font->GetLineSkip() : layout.fontSize) + s.spacingY);
    if (!font) {
        layout.complete = layout.chars.empty();
        return layout;
    }
    AssignFonts(layout.chars, font, layout.fontSize);
    if (layout.chars.empty()) return layout;
    Wrap(layout, maxWidth, true);
    size_t keep = layout.lines.size();
    // With step 24, size 20 and maxHeight 50, two lines take 44 and stay while three take 68 and
    // do not. If not even one line fits, none is kept.
    if (maxHeight > 0) {
        while (keep > 0 && BlockHeight(keep, layout.lineStep, layout.fontSize) > maxHeight) --keep;
    }
    if (keep < layout.lines.size()) {
        layout.lines.resize(keep);
        layout.complete = false;
    }
    layout.shownChars = layout.lines.empty() ? 0 : layout.lines.back().end;
    // Wrapping may leave spaces at the end of the text outside the last line. They count as shown
    // when nothing was cut.
    if (layout.complete) layout.shownChars = layout.chars.size();
    for (const UITextLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
    layout.height = BlockHeight(layout.lines.size(), layout.lineStep, layout.fontSize);
    return layout;
}

// Tries each size from the asked one down with words kept whole, and builds the first that fits
// both ways. Parsing and fonts are redone each time because Wrap needs the fonts of that size.
// Size 1 is built without a trial, so there words may be broken and lines cut.
UITextLayout UIText::BuildShrunkNow(std::string_view raw, const Settings& s, int maxWidth, int maxHeight) {
    Settings t = s;
    for (int size = std::clamp(s.fontSize, 1, 512); size > 1; --size) {
        t.fontSize = size;
        UITextLayout probe;
        probe.fontSize = size;
        probe.chars = Parse(raw, s.encoding);
        UIFont* font = UIFont::Get(s.font.empty() ? UIFontRegistry::GetDefaultFont() : s.font, size);
        if (!font) return BuildNow(raw, t, maxWidth, maxHeight);
        AssignFonts(probe.chars, font, size);
        int step = std::max(1, font->GetLineSkip() + s.spacingY);
        bool fitsWidth = probe.chars.empty() || Wrap(probe, maxWidth, false);
        bool fitsHeight = maxHeight <= 0 || BlockHeight(probe.lines.size(), step, size) <= maxHeight;
        if (fitsWidth && fitsHeight) return BuildNow(raw, t, maxWidth, maxHeight);
    }
    t.fontSize = 1;
    return BuildNow(raw, t, maxWidth, maxHeight);
}

std::string UIText::ShownText(std::string_view raw, const UITextLayout& layout) {
    if (layout.complete) return std::string(raw);
    if (layout.shownChars == 0 || layout.chars.empty()) return {};
    // Cuts after the last shown character, so codes before it are kept and codes after it are left
    // out.
    size_t end = layout.chars[layout.shownChars - 1].rawEnd;
    return std::string(raw.substr(0, end));
}

// Counts from the end of the last shown character in the raw text, so a hidden "[-]" adds three.
int UIText::CountHidden(std::string_view raw, const UITextLayout& layout) {
    if (layout.complete) return 0;
    size_t from = 0;
    if (layout.shownChars > 0 && !layout.chars.empty()) from = layout.chars[layout.shownChars - 1].rawEnd;
    int count = 0;
    size_t pos = from;
    while (pos < raw.size()) {
        NextCodePoint(raw, pos);
        ++count;
    }
    return count;
}

}  // namespace engine
