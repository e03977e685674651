// The legacy key code table.
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <charconv>

namespace engine {
namespace {
LegacyKeyMapping One(SDL_Keycode k) {
    LegacyKeyMapping m;
    m.sdlKeys[0] = k;
    m.count = 1;
    return m;
}
LegacyKeyMapping Two(SDL_Keycode a, SDL_Keycode b) {
    LegacyKeyMapping m;
    m.sdlKeys[0] = a;
    m.sdlKeys[1] = b;
    m.count = 2;
    return m;
}
}  // namespace

// Legacy code -> SDL key:
//   8 Backspace, 9 Tab, 13 Return, 19 Pause, 27 Escape (and Android Back), 32-64 and 91-126
//   printable keys by their ASCII value (SDL uses the same values), 127 Delete,
//   256-265 keypad 0-9, 266 keypad period, 267 divide, 268 multiply, 269 minus, 270 plus,
//   271 keypad Enter, 272 keypad equals, 273 Up, 274 Down, 275 Right, 276 Left, 277 Insert,
//   278 Home, 279 End, 280 Page Up, 281 Page Down, 282-296 F1-F15, 300 Num Lock, 301 Caps Lock,
//   302 Scroll Lock, 303 right Shift, 304 left Shift, 305 right Ctrl, 306 left Ctrl,
//   307 right Alt, 308 left Alt, 319 Menu (and the application key),
//   330 first controller button (and the Select key).
LegacyKeyMapping MapLegacyKey(int code) {
    switch (code) {
        case 8:
            return One(SDLK_BACKSPACE);
        case 9:
            return One(SDLK_TAB);
        case 13:
            return One(SDLK_RETURN);
        case 19:
            return One(SDLK_PAUSE);
        case 27:
            return Two(SDLK_ESCAPE, SDLK_AC_BACK);
        case 127:
            return One(SDLK_DELETE);
        case 266:
            return One(SDLK_KP_PERIOD);
        case 267:
            return One(SDLK_KP_DIVIDE);
        case 268:
            return One(SDLK_KP_MULTIPLY);
        case 269:
            return One(SDLK_KP_MINUS);
        case 270:
            return One(SDLK_KP_PLUS);
        case 271:
            return One(SDLK_KP_ENTER);
        case 272:
            return One(SDLK_KP_EQUALS);
        case 273:
            return One(SDLK_UP);
        case 274:
            return One(SDLK_DOWN);
        case 275:
            return One(SDLK_RIGHT);
        case 276:
            return One(SDLK_LEFT);
        case 277:
            return One(SDLK_INSERT);
        case 278:
            return One(SDLK_HOME);
        case 279:
            return One(SDLK_END);
        case 280:
            return One(SDLK_PAGEUP);
        case 281:
            return One(SDLK_PAGEDOWN);
        case 300:
            return One(SDLK_NUMLOCKCLEAR);
        case 301:
            return One(SDLK_CAPSLOCK);
        case 302:
            return One(SDLK_SCROLLLOCK);
        case 303:
            return One(SDLK_RSHIFT);
        case 304:
            return One(SDLK_LSHIFT);
        case 305:
            return One(SDLK_RCTRL);
        case 306:
            return One(SDLK_LCTRL);
        case 307:
            return One(SDLK_RALT);
        case 308:
            return One(SDLK_LALT);
        case 319:
            return Two(SDLK_MENU, SDLK_APPLICATION);
        case 330: {
            LegacyKeyMapping m = One(SDLK_SELECT);
            m.firstControllerButton = true;
            return m;
        }
        default:
            break;
    }
    if ((code >= 32 && code <= 64) || (code >= 91 && code <= 126)) return One(code);
    if (code >= 256 && code <= 265) {
        static const SDL_Keycode keypad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                               SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        return One(keypad[code - 256]);
    }
    if (code >= 282 && code <= 293) return One(SDLK_F1 + (code - 282));
    if (code >= 294 && code <= 296) return One(SDLK_F13 + (code - 294));
    return {};
}

std::optional<int32_t> ParseKeyName(std::string_view name) {
    if (name.empty() || name.size() > 64) return std::nullopt;
    std::string text(name);
    SDL_Keycode k = SDL_GetKeyFromName(text.c_str());
    if (k != SDLK_UNKNOWN) return k;
    int code = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), code);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    LegacyKeyMapping m = MapLegacyKey(code);
    if (m.count == 0 || m.firstControllerButton) return std::nullopt;
    return m.sdlKeys[0];
}

std::string KeyName(int32_t sdlKey) {
    const char* n = SDL_GetKeyName(sdlKey);
    if (n && *n) return n;
    return "unknown key " + std::to_string(sdlKey);
}

}  // namespace engine
