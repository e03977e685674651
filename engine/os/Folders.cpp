// XDG folder lookup (desktop) and the app-private storage folder (Android).
#include "engine/os/Folders.h"

#include <cstdlib>

#if defined(__ANDROID__)
#include <SDL.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace engine::os {
namespace {

#if defined(__ANDROID__)
// Builds per-user folder paths for an app name without creating or checking the folders. The
// public functions pass an environment variable and a fallback below the home folder to Under,
// which has one version per platform. On Android both hints are ignored and the app goes below
// SDL's internal storage path, so data and configuration share one folder there.
std::string Under(const char*, const char*, std::string_view app) {
    const char* base = SDL_AndroidGetInternalStoragePath();
    if (!base) return {};
    return std::string(base) + "/" + std::string(app);
}
#else
// HOME wins when it is an absolute path, then the password entry of the real user id. An empty
// result makes Under return an empty path as well.
std::string Home() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

// The XDG rules: a relative value of the variable is invalid and ignored.
std::string Under(const char* variable, const char* fallback, std::string_view app) {
    const char* v = std::getenv(variable);
    std::string base;
    if (v && v[0] == '/') {
        base = v;
    } else {
        std::string home = Home();
        if (home.empty()) return {};
        base = home + "/" + fallback;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now, so "/data//" with app "game" gives "/data/game".
    return base + "/" + std::string(app);
}
#endif

}  // namespace

std::string UserDataFolder(std::string_view app) {
    return Under("XDG_DATA_HOME", ".local/share", app);
}

std::string UserConfigFolder(std::string_view app) {
    return Under("XDG_CONFIG_HOME", ".config", app);
}

std::string UserPicturesFolder(std::string_view app) {
#if defined(__ANDROID__)
    (void)app;
    return {};
#else
    return Under("XDG_PICTURES_DIR", "Pictures", app);
#endif
}

}  // namespace engine::os
