// Scripted input: a text file of device events and player steps that drives tests and headless runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SourceError.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Format: UTF-8 text, one command per line; "#" starts a comment (outside quotes); blank lines
// are ignored; an optional first command "version N" (1 or 2: both read the same). Words are
// separated by blanks; "double quotes" hold blanks ("\"" and "\\" inside them).
//
// Timing. A script is a row of stretches: the first starts with the script, each later one where
// a step (below) has ended. A line is either
//   at FRAME COMMAND ARGS...     at FRAME of its stretch (1 = the stretch's first frame)
//   COMMAND ARGS...              one frame after the stretch's latest command so far (a hold's
//                                release counts; frame 1 when there is none)
// so "press a" then "release a" is a one-frame tap, and a stretch of "at" lines keeps the timing
// of a script without steps. The first stretch's frame 1 is the first frame the script runs in; a
// later stretch's frame 1 is the frame its step ended in.
//
// Device commands:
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
//
// Steps (each ends its stretch; the script goes on when it ends). A step without "at" begins one
// frame after its stretch's latest command, one with "at FRAME" at that frame (commands of the
// stretch due later still run while it waits). Walk, tap, wait until and click fail the run when
// they have not ended within FRAMES frames of their start (default kDefaultWithin):
//   walk to X Y [within FRAMES]  the player's own travel (as a tap on the tile) to tile X Y of
//                                his floor (x east, y south, as the map's tiles); ends on the tile
//   walk to NAME [near X Y] [within FRAMES]
//                                the same to the person or object of that name (a character's
//                                name or an object's, or a mark shown over a person's head, such
//                                as "QuestIndicator") on his floor, the one nearest tile X Y (or
//                                him); ends when he stands beside it. A travel that stops short
//                                (someone in the way) is asked again
//   walk ahead [within FRAMES]   the same to the tile he faces (the one next to his, chosen when
//                                the walk starts)
//   walk to mark NAME [within FRAMES]
//                                the same to the tile he stood on at the last "mark NAME" (fails
//                                when the script has not passed one)
//   tap X Y [within FRAMES] | tap NAME [near X Y] [within FRAMES]
//                                once he can walk and the point shows on screen, a short click
//                                (the left button down, up 5 frames later) on that tile's centre
//                                or that person or object, as a finger's tap would be
//   wait until COND... [within FRAMES]
//                                ends in the first frame in which every COND holds
//   wait FRAMES                  the script goes on FRAMES frames after the wait begins
//   click NAME [until COND...] [within FRAMES]
//                                once a button named NAME (its object's name, a path "A/B/NAME"
//                                of its parents' names where panels share names, or its label's
//                                text)
//                                shows, still and on top where it is, the pointer moves onto it
//                                and the left button clicks it (down one frame, up the next);
//                                with "until", clicked again until every COND holds (not at all
//                                when they hold at once)
//   mark NAME                    prints "mark NAME: " and the summary line's fields as they are
//   end                          the script stops: no later step or command runs, and the run
//                                ends after this frame (only a label may follow)
//   label NAME [TIMES]           a place to go to (letters, digits, _); passed more than TIMES
//                                times, the run fails
//   goto NAME                    the script goes on at that label
// Walk, tap, wait until and click may end in "or NAME": not done in time, the script goes on at
// that label instead of failing. A jump takes effect in the next frame.
// COND is FIELD OP VALUE in one word, FIELD a field of the runner's summary line (the game says
// which it knows, and refuses others before the run; a field the summary does not show now holds
// only "!=" and "!~" conditions). OP: "=" the value is one of VALUE's "|"-separated alternatives,
// "!=" it is none of them, "~" one of the value's ","-separated items is one of them
// (inventory~Trowel), "!~" none is; "<" "<=" ">" ">=" compare numbers or times HH:MM (in "wait
// until" also start+N or start-N: the field's value when the wait began, plus or minus N:
// player_health<start-1); "@" a position X,Y in world units lies in one of the tiles X,Y
// (player_position@27,13: x east, rows counted southwards, y = -row). Quotes round a field's value
// are not part of it (player_name=Ada_Byrne).
//
//   include "FILE"               the lines of another script (a path relative to this file's
//                                folder) read as if they stood here; at most kMaxIncludeDepth deep
//
// Commands of one frame run in file order, after the frame's step has been looked at. A bad line
// is reported with its number and skipped; errors name no file (the caller knows it), so ToString
// reads "line N: message" (an included file's error stands at the include's line and names the
// file and its line). Only the first kMaxErrors errors are kept, followed by one that counts the
// rest. The runner refuses a script with errors.
class InputScript {
public:
    struct Command {
        int frame = 1;
        int line = 0;
        InputEvent event;
        // The stretch it belongs to (0: the first).
        int stretch = 0;
    };

    // FIELD OP VALUE of "wait until".
    struct Condition {
        enum class Op {
            Equal,
            NotEqual,
            Holds,
            Less,
            LessOrEqual,
            Greater,
            GreaterOrEqual,
            OnTile,
            HoldsNone
        };
        std::string field;
        Op op = Op::Equal;
        // The alternatives; one value for the ordered comparisons.
        std::vector<std::string> values;

        // The field's value now (nullopt when the summary does not show it), and for a value
        // "start+N" / "start-N" its value when the step began.
        bool HoldsFor(std::optional<std::string_view> value,
                      std::optional<std::string_view> start = std::nullopt) const;
        // The value is "start" plus or minus a number.
        bool IsRelative() const;
        // As written: "period=LunchTime|Lockdown".
        std::string ToString() const;
    };

    struct Step {
        enum class Kind { Walk, WaitUntil, Wait, Click, Mark, End, Tap, Label, Goto };
        Kind kind = Kind::End;
        int line = 0;
        // The stretch the step ends, and the frame of that stretch it begins in.
        int stretch = 0;
        int frame = 1;
        // Walk, Tap, WaitUntil, Click: the time-out; Wait: its frames; Label: the times it may be
        // passed (0: any).
        int within = 0;
        // Walk, Tap: the person or object ("" for a tile); Click: the button; Mark, Label, Goto:
        // the name.
        std::string name;
        // Walk: to the tile he faces ("walk ahead"); to where the mark of that name was made
        // ("walk to mark NAME").
        bool ahead = false;
        std::string mark;
        // Walk, Tap: the tile, or the tile the one nearest is chosen by (hasTile).
        bool hasTile = false;
        int tileX = 0;
        int tileY = 0;
        // WaitUntil, Click: what ends it.
        std::vector<Condition> conditions;
        // Goto: its label; Walk, Tap, WaitUntil, Click: the label of "or" ("" for none). target is
        // that label's step.
        std::string label;
        int target = -1;

        // The line's command as written, normalised ("walk to Desk near 21 9").
        std::string ToString() const;
    };

    // Reads an included file: its text, or false with the reason.
    using IncludeReader = std::function<bool(const std::string& path, std::string& text, std::string& error)>;

    static constexpr int kVersion = 2;
    static constexpr int kMaxFrame = 100'000'000;
    static constexpr int kMaxErrors = 20;
    static constexpr int kDefaultWithin = 3600;
    static constexpr int kMaxIncludeDepth = 8;
    // Limits: a longer line is an error (and skipped); commands after the kMaxCommands-th are
    // dropped with one error; a larger file is not read.
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxCommands = 1'000'000;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // Never fails: bad lines only add errors. Includes are read by the reader (relative to the
    // folder of file, "" for the current folder); without one an include is an error.
    static InputScript Parse(std::string_view text, std::vector<SourceError>& errors,
                             const IncludeReader& include = {}, const std::string& file = {});
    // False (one error, line 0) when the file cannot be read, is no regular file (a device or a
    // pipe is never read) or holds more than kMaxBytes; includes are read from files the same way.
    static bool LoadFile(const std::string& path, InputScript& out, std::vector<SourceError>& errors);

    // Sorted by stretch, then frame; file order within a frame.
    const std::vector<Command>& GetCommands() const { return m_Commands; }
    // In file order; step i ends stretch i, so there are GetSteps().size() + 1 stretches.
    const std::vector<Step>& GetSteps() const { return m_Steps; }
    // The frame of the last command of the first stretch; 0 for none.
    int GetLastFrame() const;

private:
    friend class ScriptReader;
    std::vector<Command> m_Commands;
    std::vector<Step> m_Steps;
};

}  // namespace engine
