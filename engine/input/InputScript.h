// Scripted input: a text file of timed device events that drives tests and headless runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SourceError.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Format: UTF-8 text, one command per line; "#" starts a comment (outside quotes); blank lines
// are ignored; an optional first command "version 1". Every other line is
//   at FRAME COMMAND ARGS...
// where FRAME counts the frames since the script started (1 = the first frame it runs in). Words
// are separated by blanks; "double quotes" hold blanks ("\"" and "\\" inside them). Commands:
//   press KEY | release KEY      a key or mouse button goes down / up
//   hold KEY FRAMES              down now, up FRAMES frames later (FRAMES >= 1)
//   move X Y                     pointer to screen pixel X Y (origin bottom-left, y up)
//   wheel DX DY                  mouse wheel steps (DY > 0: away from the player)
//   text "TEXT"                  typed text (reaches the game only while text input is on)
//   touch ID X Y PHASE           finger ID (0..63) at X Y; PHASE began, moved, stationary,
//                                ended or canceled
//   connect ["NAME"]             the script's controller connects (default "Scripted Controller")
//   disconnect                   it disconnects
//   button NAME [FRAMES|down|up] its button (a, b, x, y, back, start, dpup, leftshoulder, ...)
//                                is tapped for one frame, held FRAMES frames, or goes down / up
//   stick AXIS VALUE             its axis (leftx, lefty, rightx, righty -1..1, y down positive;
//                                lefttrigger, righttrigger 0..1)
//   axis ACTION VALUE            player 0's action ACTION reads VALUE (-1..1) until set to 0
// KEY is an SDL key name in any case ("Return", "Escape", "Left", "a", "\"Left Shift\"") or a
// legacy key code ("273"), or mouse0, mouse1, mouse2 (left, right, middle button).
// Commands of one frame run in file order. A bad line is reported with its number and skipped;
// errors name no file (the caller knows it), so ToString reads "line N: message".
// Only the first kMaxErrors errors are kept, followed by one that counts the rest.
class InputScript {
public:
    struct Command {
        int frame = 1;
        int line = 0;
        InputEvent event;
    };

    static constexpr int kVersion = 1;
    static constexpr int kMaxFrame = 100'000'000;
    static constexpr int kMaxErrors = 20;
    // Limits: a longer line is an error (and skipped); commands after the kMaxCommands-th are
    // dropped with one error; a larger file is not read.
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxCommands = 1'000'000;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // Never fails: bad lines only add errors.
    static InputScript Parse(std::string_view text, std::vector<SourceError>& errors);
    // False (one error, line 0) when the file cannot be read, is no regular file (a device or a
    // pipe is never read) or holds more than kMaxBytes.
    static bool LoadFile(const std::string& path, InputScript& out, std::vector<SourceError>& errors);

    // Sorted by frame, file order within a frame.
    const std::vector<Command>& GetCommands() const { return m_Commands; }
    // The frame of the last command; 0 for an empty script.
    int GetLastFrame() const { return m_Commands.empty() ? 0 : m_Commands.back().frame; }

private:
    std::vector<Command> m_Commands;
};

}  // namespace engine
