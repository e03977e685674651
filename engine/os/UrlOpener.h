// Opens a web link in the system's browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Only "http://" and "https://" links with a host and no blanks or control characters are
// opened, through SDL (never a shell). The recording stand-in, on by default, logs and keeps the
// address instead of opening it: headless runs and tests never start a browser; a windowed game
// turns it off.
class UrlOpener {
public:
    static bool IsOpenable(std::string_view url);
    // False (logged) for a link that is not openable or that the system refuses.
    static bool Open(const std::string& url);

    static void SetRecording(bool on);
    static bool IsRecording();
    // The links the stand-in was given, oldest first.
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
