// Web links through SDL, or recorded.
#include "engine/os/UrlOpener.h"

#include <SDL.h>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Checks a web address, then either logs and stores it or hands it to SDL, depending on a
// process-wide flag. Open runs IsOpenable first, so an address that fails the check reaches
// neither the list nor SDL. The flag and the list live in static variables and keep their state
// until changed or cleared, also from one test to the next.
bool& RecordingFlag() {
    static bool on = true;
    return on;
}
std::vector<std::string>& RecordedLinks() {
    static std::vector<std::string> links;
    return links;
}
}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() && AsciiEqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
    };
    size_t rest = 0;
    if (startsWith("https://")) {
        rest = 8;
    } else if (startsWith("http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/') return false;
    for (char c : url) {
        // char may be signed, and without the cast bytes from 0x80 up could turn negative and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("[UrlOpener::Open] not an http or https link, nothing opened: \"" + url + "\"",
                   "UrlOpener");
        return false;
    }
    if (RecordingFlag()) {
        Log::Info("[UrlOpener::Open] would open " + url, "UrlOpener");
        RecordedLinks().push_back(url);
        // Counts as success, so callers go on as if a browser had opened.
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("[UrlOpener::Open] the system could not open " + url + ": " + SDL_GetError(), "UrlOpener");
        return false;
    }
    return true;
}

void UrlOpener::SetRecording(bool on) {
    RecordingFlag() = on;
}
bool UrlOpener::IsRecording() {
    return RecordingFlag();
}
// This refers to the live list, so later Open and ClearRecorded calls change what the caller sees.
const std::vector<std::string>& UrlOpener::Recorded() {
    return RecordedLinks();
}
void UrlOpener::ClearRecorded() {
    RecordedLinks().clear();
}

}  // namespace engine
