// Parser of input scripts: device commands, steps, stretches and includes.
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/core/AsciiCase.h"
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Splits a line into words; false with a message for an unclosed quote or a bad escape.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // Words end at a blank, a "#" or the end of the line. On failure words holds what was read
    // before the bad word, so callers drop the line.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A "#" starts a comment between words and also ends a bare word: a#b gives the word a.
        // Inside quotes it is an ordinary character.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // The size check comes first because a backslash may be the last character of
                    // the line. The escaped character then replaces the backslash in q, so \"
                    // inside quotes adds a plain quote and doesn't close the word.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash inside quotes";
                        return false;
                    }
                    q = line[i++];
                }
                word += q;
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            // Text glued to a closing quote is refused, so "a"b is an error and not one word or
            // two.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                error = "a closing quote must end the word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote may only start a word";
                    return false;
                }
                word += line[i++];
            }
        }
        // A pair of empty quotes still pushes an empty word, so code that needs a name must test
        // for empty itself.
        words.push_back(std::move(word));
    }
    return true;
}

// The whole string must be the number: 12x leaves r.ptr short of the end, and a value too large
// for long long sets r.ec. A leading plus sign or blank fails too. Since out may already be
// written when the range test fails, use it only after true.
bool Int(const std::string& s, long long lo, long long hi, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

// Works as Int does, with one more test: from_chars also reads inf and nan, which isfinite turns
// away.
bool Float(const std::string& s, float lo, float hi, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out >= lo &&
           out <= hi;
}

// Turns one line into events in two phases: Parse fills m_Pending, and Commit moves the result to
// the script's list. A line that fails therefore leaves nothing behind in the script. Use a new
// object for each line.
class LineParser {
public:
    LineParser(int line, std::vector<InputScript::Command>& out) : m_Line(line), m_Out(out) {}

    std::string error;

    // words: everything after "at FRAME".
    bool Parse(int frame, const std::vector<std::string>& w) {
        // The words must not be empty; the reader skips blank lines and refuses an "at" without a
        // command. The command word matches in either case, while the messages for unknown words
        // show the spelling as written.
        const std::string cmd = AsciiLower(w[0]);
        const size_t args = w.size() - 1;
        using T = InputEvent::Type;
        if (cmd == "press" || cmd == "release") {
            if (!Arity(cmd, args, 1, "KEY")) return false;
            InputEvent e;
            if (!Key(w[1], cmd == "press", e)) return false;
            return Add(frame, e);
        }
        if (cmd == "hold") {
            if (!Arity(cmd, args, 2, "KEY FRAMES")) return false;
            InputEvent down, up;
            long long frames = 0;
            if (!Key(w[1], true, down) || !Key(w[1], false, up)) return false;
            // The sum is done in long long because frames is one, so it can't overflow before the
            // comparison. The release has to fit below the frame limit as well as the press.
            if (!Int(w[2], 1, InputScript::kMaxFrame, frames) || frame + frames > InputScript::kMaxFrame)
                return Fail("hold needs a number of frames from 1 that ends by frame " +
                            std::to_string(InputScript::kMaxFrame) + ", got \"" + w[2] + "\"");
            // At frame 10, "hold KEY 5" gives a press at 10 and a release at 15.
            return Add(frame, down) && Add(frame + static_cast<int>(frames), up);
        }
        if (cmd == "move" || cmd == "wheel") {
            if (!Arity(cmd, args, 2, cmd == "move" ? "X Y" : "DX DY")) return false;
            InputEvent e;
            e.type = cmd == "move" ? T::MouseMove : T::Wheel;
            // Positions may run to a million either way, wheel steps to a thousand; Float refuses
            // numbers beyond that and the line fails.
            const float limit = cmd == "move" ? 1e6f : 1000.0f;
            if (!Float(w[1], -limit, limit, e.x) || !Float(w[2], -limit, limit, e.y))
                return Fail(cmd + " needs two numbers, got \"" + w[1] + "\" \"" + w[2] + "\"");
            return Add(frame, e);
        }
        if (cmd == "text") {
            if (!Arity(cmd, args, 1, "\"TEXT\"")) return false;
            if (!IsValidUtf8(w[1])) return Fail("text is not valid UTF-8");
            InputEvent e;
            e.type = T::Text;
            e.text = w[1];
            return Add(frame, e);
        }
        if (cmd == "touch") {
            if (!Arity(cmd, args, 4, "ID X Y PHASE")) return false;
            InputEvent e;
            e.type = T::Touch;
            e.device = InputEvent::kScriptTouch;
            long long id = 0;
            // The id is read into a long long first, so an out-of-range finger never reaches the
            // event.
            if (!Int(w[1], 0, 63, id))
                return Fail("touch needs a finger id from 0 to 63, got \"" + w[1] + "\"");
            e.finger = id;
            if (!Float(w[2], -1e6f, 1e6f, e.x) || !Float(w[3], -1e6f, 1e6f, e.y))
                return Fail("touch needs a position X Y, got \"" + w[2] + "\" \"" + w[3] + "\"");
            // The phase is compared in lower case, and both spellings of canceled are accepted.
            const std::string phase = AsciiLower(w[4]);
            if (phase == "began") {
                e.phase = TouchPhase::Began;
            } else if (phase == "moved") {
                e.phase = TouchPhase::Moved;
            } else if (phase == "stationary") {
                e.phase = TouchPhase::Stationary;
            } else if (phase == "ended") {
                e.phase = TouchPhase::Ended;
            } else if (phase == "canceled" || phase == "cancelled") {
                e.phase = TouchPhase::Canceled;
            } else {
                return Fail("touch phase must be began, moved, stationary, ended or canceled, got \"" + w[4] +
                            "\"");
            }
            return Add(frame, e);
        }
        if (cmd == "connect") {
            if (args > 1) return Fail("connect takes at most a name");
            InputEvent e;
            e.type = T::ControllerConnected;
            e.device = InputEvent::kScriptController;
            // Without a name the controller gets this default. A name given as empty quotes is
            // still refused by the next test.
            e.text = args == 1 ? w[1] : "Scripted Controller";
            if (e.text.empty() || !IsValidUtf8(e.text)) return Fail("a controller name must be UTF-8 text");
            return Add(frame, e);
        }
        if (cmd == "disconnect") {
            if (!Arity(cmd, args, 0, "")) return false;
            InputEvent e;
            e.type = T::ControllerDisconnected;
            e.device = InputEvent::kScriptController;
            return Add(frame, e);
        }
        if (cmd == "button") {
            if (args < 1 || args > 2) return Fail("button needs NAME [FRAMES|down|up]");
            auto button = ParseControllerButton(w[1]);
            if (!button) return Fail("unknown controller button \"" + w[1] + "\"");
            InputEvent down;
            down.type = T::ControllerButtonDown;
            down.device = InputEvent::kScriptController;
            down.code = *button;
            // The release starts as a copy of the press, so both carry the same device and button
            // code and differ in type alone.
            InputEvent up = down;
            up.type = T::ControllerButtonUp;
            // A missing third word reads as the count 1, which puts the release on the frame after
            // the press. "down" and "up" add one half of the pair and leave the other to a later
            // line.
            const std::string mode = args == 2 ? AsciiLower(w[2]) : "1";
            if (mode == "down") return Add(frame, down);
            if (mode == "up") return Add(frame, up);
            long long frames = 0;
            if (!Int(mode, 1, InputScript::kMaxFrame, frames) || frame + frames > InputScript::kMaxFrame)
                return Fail("button needs down, up or a number of frames from 1, got \"" + w[2] + "\"");
            return Add(frame, down) && Add(frame + static_cast<int>(frames), up);
        }
        if (cmd == "stick") {
            if (!Arity(cmd, args, 2, "AXIS VALUE")) return false;
            auto axis = ParseControllerAxis(w[1]);
            if (!axis) return Fail("unknown controller axis \"" + w[1] + "\"");
            InputEvent e;
            e.type = T::ControllerAxis;
            e.device = InputEvent::kScriptController;
            e.code = *axis;
            // The range follows the spelling of the axis word, not the parsed axis: a word
            // containing "trigger" takes 0 to 1, other axes -1 to 1.
            const bool trigger = AsciiLower(w[1]).find("trigger") != std::string::npos;
            if (!Float(w[2], trigger ? 0.0f : -1.0f, 1.0f, e.x))
                return Fail(std::string("stick value must be a number from ") + (trigger ? "0" : "-1") +
                            " to 1, got \"" + w[2] + "\"");
            return Add(frame, e);
        }
        if (cmd == "axis") {
            if (!Arity(cmd, args, 2, "ACTION VALUE")) return false;
            InputEvent e;
            e.type = T::ActionAxis;
            e.text = w[1];
            // Only the encoding of the action name is checked here; whether such an action exists
            // is not looked up.
            if (!IsValidUtf8(e.text)) return Fail("an action name must be UTF-8 text");
            if (!Float(w[2], -1.0f, 1.0f, e.x))
                return Fail("axis value must be a number from -1 to 1, got \"" + w[2] + "\"");
            return Add(frame, e);
        }
        return Fail("unknown command \"" + w[0] + "\"");
    }

private:
    // Returns false so that a caller can store the message and leave in one statement.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    // Every command with a fixed number of arguments calls this before it reads w[1] and up, which
    // keeps those indexes in range.
    bool Arity(const std::string& cmd, size_t got, size_t want, const char* usage) {
        if (got == want) return true;
        return Fail(want == 0 ? cmd + " takes no arguments" : cmd + " needs " + usage);
    }
    bool Key(const std::string& word, bool down, InputEvent& e) {
        const std::string lower = AsciiLower(word);
        // Mouse buttons are picked out before the key names: mouse0 to mouse2 become mouse events
        // whose code is the digit, so mouse1 gives code 1. Other words, mouse3 among them, go on
        // to ParseKeyName.
        if (lower.size() == 6 && lower.rfind("mouse", 0) == 0 && lower[5] >= '0' && lower[5] <= '2') {
            e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            e.code = lower[5] - '0';
            return true;
        }
        auto key = ParseKeyName(word);
        if (!key) return Fail("unknown key \"" + word + "\"");
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.code = *key;
        return true;
    }
    // Only queues the event. It returns true in all cases so that Parse can end with it and join a
    // press and its release with &&.
    bool Add(int frame, const InputEvent& e) {
        m_Pending.push_back({frame, m_Line, e});
        return true;
    }

public:
    // Adds the line's commands to the stretch; the latest frame among them.
    int Commit(int stretch) {
        // Call it once, after Parse has returned true. The result counts releases too: "hold KEY
        // 5" at frame 1 returns 6, so a following line without "at" lands on frame 7.
        int latest = 0;
        for (auto& c : m_Pending) {
            c.stretch = stretch;
            latest = std::max(latest, c.frame);
            // The events are moved out but m_Pending is not cleared, so a second Commit would add
            // emptied copies.
            m_Out.push_back(std::move(c));
        }
        return latest;
    }

private:
    // The line stored with each command. For included commands the reader passes the line of the
    // outermost include.
    int m_Line;
    std::vector<InputScript::Command>& m_Out;
    std::vector<InputScript::Command> m_Pending;
};

// Keeps the first kMaxErrors errors of one parse and counts the rest.
class ErrorList {
public:
    explicit ErrorList(std::vector<SourceError>& out) : m_Out(out) {}
    // The closing count is written on destruction, so the caller's list is complete only once this
    // object is gone. Parse uses an inner block for that reason.
    ~ErrorList() {
        if (m_Dropped > 0) m_Out.push_back({.Message = "and " + std::to_string(m_Dropped) + " more errors"});
    }
    void Add(int line, std::string message) {
        // The limit counts errors added through this object; entries already in the caller's
        // vector don't use it up.
        if (m_Kept < InputScript::kMaxErrors) {
            m_Out.push_back({.Line = line, .Message = std::move(message)});
            ++m_Kept;
        } else {
            ++m_Dropped;
        }
    }

private:
    std::vector<SourceError>& m_Out;
    int m_Kept = 0;
    int m_Dropped = 0;
};

// A number, or a time HH:MM as minutes; nullopt for anything else.
std::optional<double> Ordered(std::string_view s) {
    // A time needs exactly two characters on each side of the colon: 08:30 gives 8 * 60 + 30 =
    // 510. The shorter 8:30 falls through to the number branch, where parsing stops at the colon
    // and the result is nullopt.
    if (s.size() == 5 && s[2] == ':') {
        int h = 0, m = 0;
        auto a = std::from_chars(s.data(), s.data() + 2, h);
        auto b = std::from_chars(s.data() + 3, s.data() + 5, m);
        if (a.ec == std::errc() && a.ptr == s.data() + 2 && b.ec == std::errc() && b.ptr == s.data() + 5)
            return h * 60.0 + m;
        return std::nullopt;
    }
    double v = 0.0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters, inf and nan all count as no number, so comparisons never meet a NaN.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "X,Y": with whole, a tile's two whole numbers from 0; else a position in world units, given as
// the tile it lies in (x east, y north, one unit a tile, rows counted southwards).
std::optional<std::pair<long long, long long>> TileOf(std::string_view s, bool whole) {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // The split is at the first comma. A second comma ends up in b, where the number parse stops
    // early and the text is refused.
    const std::string_view a = s.substr(0, comma), b = s.substr(comma + 1);
    if (whole) {
        long long x = 0, y = 0;
        auto r1 = std::from_chars(a.data(), a.data() + a.size(), x);
        auto r2 = std::from_chars(b.data(), b.data() + b.size(), y);
        if (r1.ec != std::errc() || r1.ptr != a.data() + a.size() || r2.ec != std::errc() ||
            r2.ptr != b.data() + b.size() || x < 0 || y < 0)
            return std::nullopt;
        return std::pair{x, y};
    }
    double x = 0.0, y = 0.0;
    auto r1 = std::from_chars(a.data(), a.data() + a.size(), x);
    auto r2 = std::from_chars(b.data(), b.data() + b.size(), y);
    if (r1.ec != std::errc() || r1.ptr != a.data() + a.size() || r2.ec != std::errc() ||
        r2.ptr != b.data() + b.size() || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 ||
        std::fabs(y) > 1e9)
        return std::nullopt;
    // Negating y turns north-up positions into rows that grow southwards: 3.5,-2.25 becomes tile
    // 3,2. Floor rather than a plain cast sends x = -0.5 to tile -1 instead of 0. The 1e9 limit
    // above keeps both casts within long long.
    return std::pair{static_cast<long long>(std::floor(x)), static_cast<long long>(std::floor(-y))};
}

// Field names are lower case only, unlike label names, and are not folded: a capital letter makes
// the condition an error.
bool IsFieldName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "FIELD OP VALUE" in one word; false with a message.
bool ParseCondition(const std::string& word, InputScript::Condition& out, std::string& error) {
    using Op = InputScript::Condition::Op;
    struct Spelling {
        const char* text;
        Op op;
    };
    // Two-character operators first.
    static constexpr Spelling kOps[] = {
        {"!~", Op::HoldsNone},      {"!=", Op::NotEqual}, {"<=", Op::LessOrEqual},
        {">=", Op::GreaterOrEqual}, {"=", Op::Equal},     {"<", Op::Less},
        {">", Op::Greater},         {"~", Op::Holds},     {"@", Op::OnTile}};
    // The leftmost operator in the word splits it, so a value may contain operator characters
    // itself: name=a<b has the field name and the value a<b.
    size_t at = std::string::npos;
    const Spelling* found = nullptr;
    for (const Spelling& s : kOps) {
        const size_t p = word.find(s.text);
        // In a<=5 the entry "<=" is found at 1 first. The later "=" stands at 2 and "<" at 1, and
        // neither replaces it, because a one-character operator must be strictly further left.
        // This is why the table's order matters.
        if (p != std::string::npos && (p < at || (p == at && std::strlen(s.text) > 1))) {
            at = p;
            found = &s;
        }
    }
    if (!found) {
        error = "a condition is FIELD=VALUE (or != ~ !~ @ < <= > >=), got \"" + word + "\"";
        return false;
    }
    out.field = word.substr(0, at);
    out.op = found->op;
    const std::string value = word.substr(at + std::strlen(found->text));
    if (!IsFieldName(out.field)) {
        error = "a condition's field is a summary field's name (a-z, 0-9, _), got \"" + out.field + "\"";
        return false;
    }
    // The value is cut at each bar into alternatives: a|b gives two. An empty piece, as in a| or a
    // value that is missing altogether, is an error, so a parsed condition has at least one value,
    // and HoldsFor relies on that for values.front().
    out.values.clear();
    size_t from = 0;
    while (true) {
        const size_t bar = value.find('|', from);
        out.values.push_back(value.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (out.values.back().empty()) {
            error = "the condition \"" + word + "\" has an empty value";
            return false;
        }
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    // Tiles are checked now with the same TileOf call that HoldsFor uses later, so a misspelt tile
    // is reported at its line instead of just never matching.
    if (out.op == Op::OnTile && !std::all_of(out.values.begin(), out.values.end(), [](const std::string& v) {
            return TileOf(v, true).has_value();
        })) {
        error = "the condition \"" + word + "\" names tiles X,Y (whole numbers from 0)";
        return false;
    }
    const bool ordered = out.op == Op::Less || out.op == Op::LessOrEqual || out.op == Op::Greater ||
                         out.op == Op::GreaterOrEqual;
    // An order comparison takes a single value, since alternatives have no order. It is a number,
    // a time, or an offset such as start+30.
    if (ordered && (out.values.size() != 1 || (!Ordered(out.values[0]) && !out.IsRelative()))) {
        error = "the condition \"" + word + "\" compares with one number, time HH:MM or start+N";
        return false;
    }
    return true;
}

}  // namespace

// True for one value made of "start", a sign and a number. Seven characters is the shortest form,
// as in start+5. The offset must be a plain number: start+01:30 would pass Ordered as 90, so the
// colon test rules it out.
bool InputScript::Condition::IsRelative() const {
    if (values.size() != 1) return false;
    const std::string& v = values[0];
    if (v.size() < 7 || v.compare(0, 5, "start") != 0 || (v[5] != '+' && v[5] != '-')) return false;
    const std::optional<double> n = Ordered(std::string_view(v).substr(6));
    return n && v.find(':') == std::string::npos;
}

// Tests the condition against a field's text, where nullopt means the field is absent. An absent
// field satisfies != and !~ and fails the rest. The start text matters only for values written as
// start+N or start-N.
bool InputScript::Condition::HoldsFor(std::optional<std::string_view> value,
                                      std::optional<std::string_view> start) const {
    if (!value) return op == Op::NotEqual || op == Op::HoldsNone;
    std::string_view v = *value;
    // One pair of surrounding quotes is dropped so that scripts compare with the bare text. The
    // size test keeps a lone quote character from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Alternatives match by exact text, with case and blanks counting. Numbers get no special
    // treatment, so 5 and 5.0 differ under =.
    const auto any = [&](std::string_view item) {
        return std::find(values.begin(), values.end(), item) != values.end();
    };
    switch (op) {
        case Op::Equal:
            return any(v);
        case Op::NotEqual:
            return !any(v);
        case Op::HoldsNone:
        // The field is read as a comma-separated list and whole items are compared: for the text
        // ab,c the value c is held but a is not. The first match decides both operators, and !~ is
        // true only when the list runs out without one.
        case Op::Holds: {
            size_t from = 0;
            while (true) {
                const size_t comma = v.find(',', from);
                if (any(v.substr(from,
                                 comma == std::string_view::npos ? std::string_view::npos : comma - from)))
                    return op == Op::Holds;
                if (comma == std::string_view::npos) return op == Op::HoldsNone;
                from = comma + 1;
            }
        }
        case Op::OnTile: {
            // The field is a world position and the condition's values are tiles, hence the
            // different flags. The position 3.5,-2.25 matches @3,2. Text that is not a position
            // matches no tile.
            const auto tile = TileOf(v, false);
            return tile && std::any_of(values.begin(), values.end(),
                                       [&](const std::string& t) { return TileOf(t, true) == tile; });
        }
        // The four order comparisons leave the switch here and share the number handling below.
        default:
            break;
    }
    // Times and numbers share one scale, minutes for times, so the field text 08:30 compares as
    // 510.
    const std::optional<double> have = Ordered(v);
    std::optional<double> want = Ordered(values.front());
    if (IsRelative()) {
        const std::optional<double> from = start ? Ordered(*start) : std::nullopt;
        // The dereference depends on IsRelative, which has already parsed this same substring with
        // success.
        const double n = *Ordered(std::string_view(values.front()).substr(6));
        // With a start of 100, start+20 wants 120 and start-20 wants 80. A start of 08:30 with
        // start+45 wants 555, which is 09:15.
        want = from ? std::optional<double>(*from + (values.front()[5] == '+' ? n : -n)) : std::nullopt;
    }
    // If either side is not a number the result is false whatever the operator. So < and >= can
    // both fail for the same field, and one is not a substitute for negating the other.
    if (!have || !want) return false;
    switch (op) {
        case Op::Less:
            return *have < *want;
        case Op::LessOrEqual:
            return *have <= *want;
        case Op::Greater:
            return *have > *want;
        // Only GreaterOrEqual is left here; an order operator added later would also end up in
        // this branch unless it gets its own case.
        default:
            return *have >= *want;
    }
}

std::string InputScript::Condition::ToString() const {
    // Indexed by the numeric value of Op, so this table must follow the order of the enum and
    // change together with it.
    static constexpr const char* kText[] = {"=", "!=", "~", "<", "<=", ">", ">=", "@", "!~"};
    std::string text = field + kText[static_cast<int>(op)];
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "|" : "") + values[i];
    return text;
}

std::string InputScript::Step::ToString() const {
    // The text names the step and its target or conditions. The "or" label and, outside Wait and
    // Label, the within value are left out, so two steps with different limits can give the same
    // text.
    const auto tile = [&] { return std::to_string(tileX) + " " + std::to_string(tileY); };
    const auto quoted = [](const std::string& s) {
        return s.find(' ') == std::string::npos ? s : "\"" + s + "\"";
    };
    switch (kind) {
        case Kind::Walk:
        case Kind::Tap: {
            const std::string verb = kind == Kind::Walk ? "walk to " : "tap ";
            if (ahead) return "walk ahead";
            // The order of tests follows the ways a target can be given: ahead, a mark, a bare
            // tile, then a name. An empty name means the tile is the target itself and not a
            // "near" hint.
            if (!mark.empty()) return verb + "mark " + quoted(mark);
            if (name.empty()) return verb + tile();
            return verb + quoted(name) + (hasTile ? " near " + tile() : std::string());
        }
        case Kind::WaitUntil: {
            std::string text = "wait until";
            for (const Condition& c : conditions) text += " " + c.ToString();
            return text;
        }
        case Kind::Wait:
            return "wait " + std::to_string(within);
        case Kind::Click: {
            std::string text = "click " + quoted(name);
            if (!conditions.empty()) text += " until";
            for (const Condition& c : conditions) text += " " + c.ToString();
            return text;
        }
        case Kind::Mark:
            return "mark " + quoted(name);
        case Kind::Label:
            // For a label, within holds the optional TIMES count; 0 means none was written.
            return "label " + name + (within ? " " + std::to_string(within) : std::string());
        case Kind::Goto:
            return "goto " + name;
        case Kind::End:
            break;
    }
    return "end";
}

// Only stretch 0 counts, that is the commands before the first step. Frame numbers start again
// after each step, so those of later stretches can't be compared with these. Without such commands
// the result is 0.
int InputScript::GetLastFrame() const {
    int last = 0;
    for (const Command& c : m_Commands)
        if (c.stretch == 0) last = std::max(last, c.frame);
    return last;
}

// Reads one script and its includes into one InputScript.
class ScriptReader {
public:
    // The reader keeps references to all three arguments, so they must outlive it.
    ScriptReader(InputScript& script, std::vector<SourceError>& errors,
                 const InputScript::IncludeReader& include)
        : m_Script(script), m_Errors(errors), m_Include(include) {}

    // False when the whole script is to be dropped (a newer version).
    bool Read(std::string_view text, const std::string& file, int depth) {
        // Local to this call, so an included file may open with its own version line even though
        // commands came before the include.
        bool sawCommand = false;
        int lineNo = 0;
        size_t pos = 0;
        std::vector<std::string> words;
        // The <= lets the last line through when it has no newline, and pos then becomes size + 1,
        // which ends the loop. m_Full is a member, so a full script also stops the files that
        // include this one.
        while (pos <= text.size() && !m_Full) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            m_Line = lineNo;
            // A UTF-8 byte order mark would otherwise stick to the first word and make it unknown.
            if (lineNo == 1 && line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
            if (line.size() > InputScript::kMaxLineBytes) {
                Error("the line is longer than " + std::to_string(InputScript::kMaxLineBytes) + " bytes");
                continue;
            }
            // The count is checked before each line, and one line can add two commands, so the
            // list may end one above the limit. Steps are not counted here.
            if (m_Script.m_Commands.size() >= InputScript::kMaxCommands) {
                Error("more than " + std::to_string(InputScript::kMaxCommands) +
                      " commands: the rest is ignored");
                m_Full = true;
                break;
            }
            std::string error;
            if (!Split(line, words, error)) {
                Error(error);
                continue;
            }
            if (words.empty()) continue;
            const bool first = !sawCommand;
            sawCommand = true;
            const std::string head = AsciiLower(words[0]);
            if (head == "version") {
                long long v = 0;
                if (!first) {
                    Error("version must be the first command");
                } else if (words.size() != 2 || !Int(words[1], 1, 1'000'000, v)) {
                    Error("version needs a whole number");
                } else if (v > InputScript::kVersion) {
                    // Returning false passes up through IncludeLine and every outer Read, so a
                    // newer version in an included file drops the whole script too.
                    Error("version " + words[1] + " is newer than this build reads (" +
                          std::to_string(InputScript::kVersion) + "); the script is ignored");
                    return false;
                }
                continue;
            }
            // Handled before the test for "end", so an include may follow it; the lines of the
            // included file then face that test themselves.
            if (head == "include") {
                if (!IncludeLine(words, file, depth)) return false;
                continue;
            }
            // A label opens a part that jumps can reach, so it alone may follow. Its step clears
            // m_Ended below, and ordinary lines are accepted again.
            if (m_Ended && head != "label") {
                Error("nothing may follow \"end\" but a label");
                continue;
            }
            long long frame = 0;
            size_t from = 0;
            if (head == "at") {
                if (words.size() < 3) {
                    Error("expected \"at FRAME COMMAND ...\" or \"COMMAND ...\"");
                    continue;
                }
                if (!Int(words[1], 1, InputScript::kMaxFrame, frame)) {
                    Error("FRAME must be a whole number from 1 to " + std::to_string(InputScript::kMaxFrame) +
                          ", got \"" + words[1] + "\"");
                    continue;
                }
                // The index of the command word. It also tells later code whether a frame was
                // given: 0 means there was no "at".
                from = 2;
            } else {
                // Without "at" a line goes one frame after the latest so far: three such presses
                // at the start of a stretch land on 1, 2 and 3. An earlier "at" line doesn't lower
                // m_Latest, because it is kept with max.
                frame = m_Latest + 1;
                if (frame > InputScript::kMaxFrame) {
                    Error("the stretch runs past frame " + std::to_string(InputScript::kMaxFrame));
                    continue;
                }
            }
            std::vector<std::string> rest(words.begin() + static_cast<long>(from), words.end());
            const std::string cmd = AsciiLower(rest[0]);
            // A bare include was dealt with above, so an include seen here stood after "at".
            // Labels are accepted only without a frame.
            if (cmd == "include" || (from && cmd == "label")) {
                Error(cmd + " takes no frame");
                continue;
            }
            if (IsStep(cmd)) {
                InputScript::Step step;
                if (!ParseStep(cmd, rest, step, error)) {
                    Error(error);
                    continue;
                }
                // Steps from included files carry the line of the outermost include, as commands
                // and errors do.
                step.line = m_TopLine ? m_TopLine : lineNo;
                step.stretch = m_Stretch;
                // The frame counts within the stretch that this step closes, by default one after
                // that stretch's latest command.
                step.frame = static_cast<int>(frame);
                m_Ended = step.kind == InputScript::Step::Kind::End;
                if (step.kind == InputScript::Step::Kind::Label) {
                    // Labels share one namespace across the script and its includes. A repeated
                    // one is not added as a step, and the stretch goes on.
                    if (m_Labels.count(step.name)) {
                        Error("the label " + step.name + " is there already");
                        continue;
                    }
                    // The size before push_back is the index this label's step is about to get.
                    // Nothing may be pushed in between.
                    m_Labels[step.name] = static_cast<int>(m_Script.m_Steps.size());
                }
                // A jump may name a label further down, so only its step index is noted here, and
                // ResolveJumps looks the label up after reading. These notes must precede the
                // push, which moves the step away.
                if (!step.label.empty()) m_Jumps.push_back({m_Script.m_Steps.size(), m_Line});
                if (step.kind == InputScript::Step::Kind::Mark) m_Marks.insert(step.name);
                if (!step.mark.empty()) m_MarkWalks.push_back({m_Script.m_Steps.size(), m_Line});
                m_Script.m_Steps.push_back(std::move(step));
                // Each step closes a stretch, and frame counting starts over: the next line
                // without "at" gets frame 1.
                ++m_Stretch;
                m_Latest = 0;
                continue;
            }
            LineParser p(m_TopLine ? m_TopLine : lineNo, m_Script.m_Commands);
            // A line that fails leaves m_Latest alone, so the next line without "at" takes the
            // frame the failed one would have had.
            if (p.Parse(static_cast<int>(frame), rest)) {
                m_Latest = std::max(m_Latest, p.Commit(m_Stretch));
            } else {
                Error(p.error);
            }
        }
        return true;
    }

private:
    // Keep this in line with ParseStep, which has no branch for unknown words: its last part
    // treats whatever is not a walk as a tap.
    static bool IsStep(const std::string& cmd) {
        return cmd == "walk" || cmd == "tap" || cmd == "wait" || cmd == "click" || cmd == "mark" ||
               cmd == "end" || cmd == "label" || cmd == "goto";
    }

public:
    // Gives each goto and "or" the index of its label; a missing label is an error at its line.
    void ResolveJumps() {
        // Run it after the outermost Read, when labels from all files are known. The stored
        // indexes still fit because steps are only ever appended.
        for (const auto& [index, line] : m_Jumps) {
            InputScript::Step& step = m_Script.m_Steps[index];
            const auto it = m_Labels.find(step.label);
            if (it == m_Labels.end()) {
                m_Errors.Add(step.line ? step.line : line, "there is no label " + step.label);
                continue;
            }
            step.target = it->second;
        }
        // A mark counts if it is set anywhere in the script, even after the walk; the order is not
        // checked here.
        for (const auto& [index, line] : m_MarkWalks) {
            const InputScript::Step& step = m_Script.m_Steps[index];
            if (!m_Marks.count(step.mark))
                m_Errors.Add(step.line ? step.line : line, "there is no mark " + step.mark);
        }
    }

private:
    // Both cases are allowed and kept as written, so labels Top and top are two different ones.
    static bool IsLabelName(const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        });
    }

    // Reads "within FRAMES" off the end of the words.
    static bool Within(std::vector<std::string>& w, int& within, std::string& error) {
        // The default is set first and stays when no limit is written. Otherwise the last two
        // words are cut off: "walk to 3 4 within 60" leaves "walk to 3 4" with within at 60, and
        // later size checks see the target alone.
        within = InputScript::kDefaultWithin;
        if (w.size() < 2 || AsciiLower(w[w.size() - 2]) != "within") return true;
        long long frames = 0;
        if (!Int(w.back(), 1, InputScript::kMaxFrame, frames)) {
            error = "within needs a number of frames from 1, got \"" + w.back() + "\"";
            return false;
        }
        within = static_cast<int>(frames);
        w.resize(w.size() - 2);
        return true;
    }

    static bool Tile(const std::string& x, const std::string& y, InputScript::Step& step) {
        long long tx = 0, ty = 0;
        // Both numbers must parse before the step is touched, so a failed attempt leaves it as it
        // was and the words can still be tried as a name.
        if (!Int(x, 0, 100'000, tx) || !Int(y, 0, 100'000, ty)) return false;
        step.tileX = static_cast<int>(tx);
        step.tileY = static_cast<int>(ty);
        step.hasTile = true;
        return true;
    }

    // The words are taken by value because trailing "or" and "within" parts are cut off along the
    // way. On false the caller drops the half-filled step.
    static bool ParseStep(const std::string& cmd, std::vector<std::string> w, InputScript::Step& step,
                          std::string& error) {
        using Kind = InputScript::Step::Kind;
        if (cmd == "end") {
            step.kind = Kind::End;
            if (w.size() == 1) return true;
            error = "end takes no arguments";
            return false;
        }
        if (cmd == "mark") {
            step.kind = Kind::Mark;
            if (w.size() == 2 && !w[1].empty() && IsValidUtf8(w[1])) {
                step.name = w[1];
                return true;
            }
            error = "mark needs a NAME";
            return false;
        }
        if (cmd == "label" || cmd == "goto") {
            step.kind = cmd == "label" ? Kind::Label : Kind::Goto;
            long long times = 0;
            // A label may carry a count, as in "label again 3", and it is stored in within. A goto
            // with a third word fails, and times stays 0 when no count was read.
            if (w.size() == 2 || (cmd == "label" && w.size() == 3 && Int(w[2], 1, 1'000'000, times))) {
                step.name = w[1];
                // A goto stores its target in label, the same field "or" uses, so both are
                // resolved by one list of jumps.
                if (cmd == "goto") step.label = w[1];
                step.within = static_cast<int>(times);
                if (IsLabelName(step.name)) return true;
            }
            error = cmd == "label" ? "label needs a NAME (letters, digits, _) and may take at most TIMES"
                                   : "goto needs the NAME of a label";
            return false;
        }
        // "or LABEL" is cut off before Within runs, so it must come last: "tap 3 4 within 60 or
        // missed" works, while the reverse order leaves words that the target can't use.
        if ((cmd == "walk" || cmd == "tap" || cmd == "wait" || cmd == "click") && w.size() >= 3 &&
            AsciiLower(w[w.size() - 2]) == "or") {
            step.label = w.back();
            w.resize(w.size() - 2);
            if (!IsLabelName(step.label)) {
                error = "or needs the NAME of a label, got \"" + step.label + "\"";
                return false;
            }
        }
        // The plain form keeps its length in within. Anything longer goes on to the "until" form.
        if (cmd == "wait" && w.size() == 2) {
            step.kind = Kind::Wait;
            long long frames = 0;
            if (Int(w[1], 1, InputScript::kMaxFrame, frames)) {
                step.within = static_cast<int>(frames);
                return true;
            }
            error = "wait needs a number of frames from 1 or \"until COND...\", got \"" + w[1] + "\"";
            return false;
        }
        // From here on w holds just the command and its own words, and the exact size tests below
        // depend on it.
        if (!Within(w, step.within, error)) return false;
        if (cmd == "wait") {
            step.kind = Kind::WaitUntil;
            if (w.size() < 3 || AsciiLower(w[1]) != "until") {
                error = "wait needs FRAMES or \"until COND... [within FRAMES]\"";
                return false;
            }
            for (size_t i = 2; i < w.size(); ++i) {
                InputScript::Condition c;
                if (!ParseCondition(w[i], c, error)) return false;
                step.conditions.push_back(std::move(c));
            }
            return true;
        }
        if (cmd == "click") {
            step.kind = Kind::Click;
            // Two words are a plain click; with more, the third must be "until" and at least one
            // condition must follow, so a size of 3 is refused.
            if (w.size() < 2 || w[1].empty() || !IsValidUtf8(w[1]) ||
                (w.size() > 2 && (w.size() < 4 || AsciiLower(w[2]) != "until"))) {
                error = "click needs NAME [until COND...] [within FRAMES]";
                return false;
            }
            step.name = w[1];
            // Conditions start after the command, the name and "until". With only two words the
            // loop does not run.
            for (size_t i = 3; i < w.size(); ++i) {
                InputScript::Condition c;
                if (!ParseCondition(w[i], c, error)) return false;
                step.conditions.push_back(std::move(c));
            }
            return true;
        }
        // walk to TARGET, tap TARGET, walk ahead, walk to mark NAME.
        const bool walk = cmd == "walk";
        step.kind = walk ? Kind::Walk : Kind::Tap;
        if (walk && w.size() == 2 && AsciiLower(w[1]) == "ahead") {
            step.ahead = true;
            return true;
        }
        if (walk && (w.size() < 2 || AsciiLower(w[1]) != "to")) {
            error =
                "walk needs \"to X Y\", \"to NAME [near X Y]\", \"to mark NAME\" or \"ahead\", then "
                "[within FRAMES]";
            return false;
        }
        // Exactly four words, counted after the cuts, mean a mark. With three, "walk to mark" goes
        // on to Target and walks to something named mark.
        if (walk && w.size() == 4 && AsciiLower(w[2]) == "mark") {
            if (w[3].empty() || !IsValidUtf8(w[3])) {
                error = "walk to mark needs the NAME of a mark";
                return false;
            }
            step.mark = w[3];
            return true;
        }
        // Drops "walk to" or "tap" so that Target sees the same words for both. For a bare "tap"
        // the list becomes empty, and Target refuses it.
        w.erase(w.begin(), w.begin() + (walk ? 2 : 1));
        return Target(walk ? "walk to" : "tap", w, step, error);
    }

    // X Y, or NAME [near X Y].
    static bool Target(const std::string& what, const std::vector<std::string>& w, InputScript::Step& step,
                       std::string& error) {
        // Two words can only be a tile, so a name with a blank needs quotes. A single word is a
        // name even if it is made of digits.
        if (w.size() == 2 && Tile(w[0], w[1], step)) return true;
        step.hasTile = false;
        if (w.size() == 2 && AsciiLower(w[1]) == "near") {
            error = what + " NAME near X Y needs two tile numbers from 0";
            return false;
        }
        // The size tests stand first, so w[0] is read only for one or four words.
        if (w.size() == 2 || (w.size() != 1 && w.size() != 4) || w[0].empty() || !IsValidUtf8(w[0])) {
            error = w.size() == 2
                        ? what + " X Y needs two tile numbers from 0, got \"" + w[0] + "\" \"" + w[1] + "\""
                        : what + " needs X Y or NAME [near X Y], then [within FRAMES]";
            return false;
        }
        step.name = w[0];
        if (w.size() == 4 && (AsciiLower(w[1]) != "near" || !Tile(w[2], w[3], step))) {
            error = what + " NAME near X Y needs two tile numbers from 0";
            return false;
        }
        return true;
    }

    // Reads the included file in place; false when the whole script is to be dropped.
    bool IncludeLine(const std::vector<std::string>& words, const std::string& file, int depth) {
        // Problems with the include itself are reported and return true, so reading goes on at the
        // next line. False comes only from the nested Read.
        if (words.size() != 2 || words[1].empty()) {
            Error("include needs a FILE");
            return true;
        }
        if (!m_Include) {
            Error("include needs a script read from a file");
            return true;
        }
        // Files already open are not tracked; a file that includes itself is stopped by this depth
        // limit. The outermost script has depth 0.
        if (depth + 1 > InputScript::kMaxIncludeDepth) {
            Error("includes nest deeper than " + std::to_string(InputScript::kMaxIncludeDepth) +
                  " (does a file include itself?)");
            return true;
        }
        std::filesystem::path path(words[1]);
        // Relative names start from the including file's folder: c.input included by a/b.input is
        // a/c.input. The joined path is passed on, so deeper includes resolve from their own file.
        if (path.is_relative()) path = std::filesystem::path(file).parent_path() / path;
        std::string text, error;
        if (!m_Include(path.string(), text, error)) {
            Error(error.empty() ? "cannot read the included script " + words[1] : error);
            return true;
        }
        // Errors of the included lines stand at the outermost include's line.
        const int savedTop = m_TopLine;
        const std::string savedWhere = m_Where;
        const int line = m_Line;
        if (!m_TopLine) m_TopLine = line;
        m_Where = m_Where + words[1] + " ";
        // The nested call goes on with the same stretch, latest frame, labels and end state, so
        // included lines act as if they stood here. Its line count is its own, which is why m_Line
        // is put back afterwards.
        const bool keep = Read(text, path.string(), depth + 1);
        m_TopLine = savedTop;
        m_Where = savedWhere;
        m_Line = line;
        return keep;
    }

    void Error(std::string message) {
        if (!m_TopLine) {
            m_Errors.Add(m_Line, std::move(message));
            return;
        }
        m_Errors.Add(m_TopLine, m_Where + "line " + std::to_string(m_Line) + ": " + message);
    }

    InputScript& m_Script;
    // Held by value, so it writes its final count when the reader is destroyed.
    ErrorList m_Errors;
    const InputScript::IncludeReader& m_Include;
    // The number of steps added so far. Commands and the step that ends their stretch share this
    // number.
    int m_Stretch = 0;
    // The latest frame of the current stretch's commands.
    int m_Latest = 0;
    // True after an "end" step until the next label.
    bool m_Ended = false;
    // Set once the command limit is reached and not reset, so the limit is reported a single time.
    bool m_Full = false;
    int m_Line = 0;
    // Inside an include: the outermost include's line, and "a.input b.input " naming the files.
    int m_TopLine = 0;
    std::string m_Where;
    // Label names and their steps; the steps that jump (goto, "or") and their lines.
    std::map<std::string, int> m_Labels;
    // Pairs of step index and line, resolved once all labels have been read.
    std::vector<std::pair<size_t, int>> m_Jumps;
    // The marks' names, and the walks to marks (step index, line).
    std::set<std::string> m_Marks;
    std::vector<std::pair<size_t, int>> m_MarkWalks;
};

namespace {

// The file's text; false with one error when it is too large or cannot be read.
// Bounded and regular files only: a device or a pipe is refused, never read or waited on.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    // Has the shape of an IncludeReader, so LoadFile hands it to Parse and included files get the
    // same size limit and the same message prefix.
    if (Files::ReadText(path, text, InputScript::kMaxBytes, &error)) return true;
    error = "cannot read the input script: " + error;
    return false;
}

}  // namespace

// Always returns a script: lines with errors are left out and reported, and the good ones are
// kept. The file name serves only as the base for relative includes.
InputScript InputScript::Parse(std::string_view text, std::vector<SourceError>& errors,
                               const IncludeReader& include, const std::string& file) {
    InputScript script;
    {
        // The inner block destroys the reader before the function returns, so the "more errors"
        // entry is already in the caller's list.
        ScriptReader reader(script, errors, include);
        if (reader.Read(text, file, 0)) {
            reader.ResolveJumps();
        } else {
            // Whatever was read before the newer version line is thrown away; the errors stay.
            script = {};
        }
    }
    // Lines may name frames out of order, and a release is stored before the lines after it, so
    // the commands need sorting within each stretch. A stable sort keeps the written order for
    // events of the same frame. Steps are left unsorted because jump targets are indexes into
    // them.
    std::stable_sort(script.m_Commands.begin(), script.m_Commands.end(),
                     [](const Command& a, const Command& b) {
                         return a.stretch != b.stretch ? a.stretch < b.stretch : a.frame < b.frame;
                     });
    return script;
}

// False only when the file itself can't be read, and out is then empty. A script with bad lines
// still returns true, so callers must look at errors as well.
bool InputScript::LoadFile(const std::string& path, InputScript& out, std::vector<SourceError>& errors) {
    std::string text, error;
    if (!ReadScriptFile(path, text, error)) {
        errors.push_back({.Message = error});
        out = {};
        return false;
    }
    out = Parse(text, errors, &ReadScriptFile, path);
    return true;
}

}  // namespace engine
