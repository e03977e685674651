// Parser of input scripts.
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/AsciiCase.h"
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Splits a line into words; false with a message for an unclosed quote or a bad escape.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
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
        words.push_back(std::move(word));
    }
    return true;
}

bool Int(const std::string& s, long long lo, long long hi, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

bool Float(const std::string& s, float lo, float hi, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out >= lo &&
           out <= hi;
}

class LineParser {
public:
    LineParser(int line, std::vector<InputScript::Command>& out) : m_Line(line), m_Out(out) {}

    std::string error;

    // words: everything after "at FRAME".
    bool Parse(int frame, const std::vector<std::string>& w) {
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
            if (!Int(w[2], 1, InputScript::kMaxFrame, frames) || frame + frames > InputScript::kMaxFrame)
                return Fail("hold needs a number of frames from 1 that ends by frame " +
                            std::to_string(InputScript::kMaxFrame) + ", got \"" + w[2] + "\"");
            return Add(frame, down) && Add(frame + static_cast<int>(frames), up);
        }
        if (cmd == "move" || cmd == "wheel") {
            if (!Arity(cmd, args, 2, cmd == "move" ? "X Y" : "DX DY")) return false;
            InputEvent e;
            e.type = cmd == "move" ? T::MouseMove : T::Wheel;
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
            if (!Int(w[1], 0, 63, id))
                return Fail("touch needs a finger id from 0 to 63, got \"" + w[1] + "\"");
            e.finger = id;
            if (!Float(w[2], -1e6f, 1e6f, e.x) || !Float(w[3], -1e6f, 1e6f, e.y))
                return Fail("touch needs a position X Y, got \"" + w[2] + "\" \"" + w[3] + "\"");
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
            InputEvent up = down;
            up.type = T::ControllerButtonUp;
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
            if (!IsValidUtf8(e.text)) return Fail("an action name must be UTF-8 text");
            if (!Float(w[2], -1.0f, 1.0f, e.x))
                return Fail("axis value must be a number from -1 to 1, got \"" + w[2] + "\"");
            return Add(frame, e);
        }
        return Fail("unknown command \"" + w[0] + "\"");
    }

private:
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    bool Arity(const std::string& cmd, size_t got, size_t want, const char* usage) {
        if (got == want) return true;
        return Fail(want == 0 ? cmd + " takes no arguments" : cmd + " needs " + usage);
    }
    bool Key(const std::string& word, bool down, InputEvent& e) {
        const std::string lower = AsciiLower(word);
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
    bool Add(int frame, const InputEvent& e) {
        m_Pending.push_back({frame, m_Line, e});
        return true;
    }

public:
    void Commit() {
        for (auto& c : m_Pending) m_Out.push_back(std::move(c));
    }

private:
    int m_Line;
    std::vector<InputScript::Command>& m_Out;
    std::vector<InputScript::Command> m_Pending;
};

// Keeps the first kMaxErrors errors of one parse and counts the rest.
class ErrorList {
public:
    explicit ErrorList(std::vector<SourceError>& out) : m_Out(out) {}
    ~ErrorList() {
        if (m_Dropped > 0) m_Out.push_back({.Message = "and " + std::to_string(m_Dropped) + " more errors"});
    }
    void Add(int line, std::string message) {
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

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::vector<SourceError>& allErrors) {
    ErrorList errors(allErrors);
    InputScript script;
    std::vector<std::string> words;
    bool sawCommand = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1 && line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.size() > kMaxLineBytes) {
            errors.Add(lineNo, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
            continue;
        }
        if (script.m_Commands.size() >= kMaxCommands) {
            errors.Add(lineNo,
                       "more than " + std::to_string(kMaxCommands) + " commands: the rest is ignored");
            break;
        }
        std::string error;
        if (!Split(line, words, error)) {
            errors.Add(lineNo, error);
            continue;
        }
        if (words.empty()) continue;
        const bool first = !sawCommand;
        sawCommand = true;
        if (AsciiLower(words[0]) == "version") {
            long long v = 0;
            if (!first) {
                errors.Add(lineNo, "version must be the first command");
            } else if (words.size() != 2 || !Int(words[1], 1, 1'000'000, v)) {
                errors.Add(lineNo, "version needs a whole number");
            } else if (v > kVersion) {
                errors.Add(lineNo, "version " + words[1] + " is newer than this build reads (" +
                                       std::to_string(kVersion) + "); the script is ignored");
                return {};
            }
            continue;
        }
        long long frame = 0;
        if (AsciiLower(words[0]) != "at" || words.size() < 3) {
            errors.Add(lineNo, "expected \"at FRAME COMMAND ...\"");
            continue;
        }
        if (!Int(words[1], 1, kMaxFrame, frame)) {
            errors.Add(lineNo, "FRAME must be a whole number from 1 to " + std::to_string(kMaxFrame) +
                                   ", got \"" + words[1] + "\"");
            continue;
        }
        LineParser p(lineNo, script.m_Commands);
        std::vector<std::string> rest(words.begin() + 2, words.end());
        if (p.Parse(static_cast<int>(frame), rest)) {
            p.Commit();
        } else {
            errors.Add(lineNo, p.error);
        }
    }
    std::stable_sort(script.m_Commands.begin(), script.m_Commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

bool InputScript::LoadFile(const std::string& path, InputScript& out, std::vector<SourceError>& errors) {
    std::string text, reason;
    if (!Files::ReadText(path, text, kMaxBytes, &reason)) {
        errors.push_back({.Message = "the input script: " + reason});
        out = {};
        return false;
    }
    out = Parse(text, errors);
    return true;
}

}  // namespace engine
