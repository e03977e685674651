// A TrueType face at one pixel size, through SDL_ttf: metrics, measuring and glyph coverage.
//
// Metrics come from FreeType through SDL_ttf with normal hinting and kerning; they are the same
// on every run for a given font file and library version, so layouts are repeatable headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace engine {

class UIFont {
public:
    // Cached per name and size (sizes are kept to 1..512). Null when the name resolves to no
    // readable font (logged once per name).
    static UIFont* Get(std::string_view name, int size);
    // Closes every cached font.
    static void ClearCache();
    // Counts the ClearCache calls: what holds fonts of the cache knows when they went.
    static uint64_t CacheGeneration();

    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    // Pixels above the baseline, below it (positive), their sum, and the distance between the
    // baselines of two lines the font recommends.
    int GetAscent() const { return m_Ascent; }
    int GetDescent() const { return m_Descent; }
    int GetHeight() const { return m_Height; }
    int GetLineSkip() const { return m_LineSkip; }
    // Width of the UTF-8 text on one line; 0 for empty text. Widths are remembered (a few
    // thousand texts), since wrapping and shrinking measure the same runs again and again.
    int MeasureWidth(std::string_view utf8) const;
    bool HasGlyph(uint32_t codePoint) const;

    _TTF_Font* GetHandle() const { return m_Font; }

private:
    UIFont() = default;

    std::string m_Name;
    int m_Size = 0;
    _TTF_Font* m_Font = nullptr;
    int m_Ascent = 0;
    int m_Descent = 0;
    int m_Height = 0;
    int m_LineSkip = 0;
    mutable std::unordered_map<uint32_t, bool> m_Glyphs;
    mutable std::unordered_map<std::string, int> m_Widths;
};

}  // namespace engine
