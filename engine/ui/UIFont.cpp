// SDL_ttf fonts.
#include "engine/ui/UIFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/UIFontRegistry.h"

namespace engine {
namespace {
// Opens fonts through SDL_ttf on first use and keeps them in one cache by name and size, beside
// the names that failed. Get starts the library when needed, resolves the name to a file and reads
// the metrics once; each font then remembers text widths and glyph coverage. The cache owns the
// fonts, so pointers from Get dangle after ClearCache, and holders can compare the generation to
// notice it.
struct Cache {
    std::map<std::pair<std::string, int>, std::unique_ptr<UIFont>, std::less<>> fonts;
    std::set<std::string, std::less<>> failed;
    uint64_t generation = 0;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError(), "UI");
        return false;
    }
    return true;
}
}  // namespace

UIFont* UIFont::Get(std::string_view name, int size) {
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    size = std::clamp(size, 1, 512);
    Cache& cache = TheCache();
    auto key = std::make_pair(std::string(name), size);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second.get();
    // Failures are kept by name alone: after one, sizes not yet cached return null without another
    // attempt or log line until ClearCache.
    if (cache.failed.count(key.first)) return nullptr;
    if (!EnsureTtf()) {
        cache.failed.insert(key.first);
        return nullptr;
    }
    std::string path = UIFontRegistry::Resolve(name);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        Log::Error("no font " + key.first +
                       (path.empty() ? std::string(" (unknown name or missing file)")
                                     : ": " + std::string(TTF_GetError())),
                   "UI");
        cache.failed.insert(key.first);
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(f, 1);
    std::unique_ptr<UIFont> font(new UIFont());
    font->m_Name = key.first;
    font->m_Size = size;
    font->m_Font = f;
    font->m_Ascent = TTF_FontAscent(f);
    // SDL_ttf gives the descent as a negative number below the baseline, so the sign is flipped.
    font->m_Descent = -TTF_FontDescent(f);
    font->m_Height = TTF_FontHeight(f);
    font->m_LineSkip = TTF_FontLineSkip(f);
    // Taken before the move below, which leaves the local pointer empty.
    UIFont* raw = font.get();
    cache.fonts.emplace(std::move(key), std::move(font));
    return raw;
}

void UIFont::ClearCache() {
    TheCache().fonts.clear();
    TheCache().failed.clear();
    ++TheCache().generation;
}

uint64_t UIFont::CacheGeneration() {
    return TheCache().generation;
}

UIFont::~UIFont() {
    if (m_Font) TTF_CloseFont(m_Font);
}

int UIFont::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty() || !m_Font) return 0;
    std::string s(utf8);
    if (auto it = m_Widths.find(s); it != m_Widths.end()) return it->second;
    int w = 0, h = 0;
    // A failed measurement counts as width 0 and is remembered like any other.
    if (TTF_SizeUTF8(m_Font, s.c_str(), &w, &h) != 0) w = 0;
    constexpr size_t kRemembered = 4096;
    // Emptying the whole map at the limit bounds its memory; the texts dropped are simply measured
    // again.
    if (m_Widths.size() >= kRemembered) m_Widths.clear();
    m_Widths.emplace(std::move(s), w);
    return w;
}

bool UIFont::HasGlyph(uint32_t cp) const {
    if (!m_Font) return false;
    auto it = m_Glyphs.find(cp);
    if (it != m_Glyphs.end()) return it->second;
    bool has = TTF_GlyphIsProvided32(m_Font, cp) != 0;
    m_Glyphs.emplace(cp, has);
    return has;
}

}  // namespace engine
