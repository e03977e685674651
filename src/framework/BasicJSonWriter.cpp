// Typed text writer (one line, no blanks) and the readable dump of a tree.
#include <array>
#include <bit>
#include <charconv>

#include "engine/core/Log.h"
#include "framework/BasicJSon.h"

namespace {

void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class T>
void AppendDecimal(std::string& out, T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendHex(std::string& out, double v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    uint64_t bits = std::bit_cast<uint64_t>(v);
    char buf[16];
    char* p = buf + sizeof buf;
    do {
        *--p = kDigits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    out.append(p, buf + sizeof buf);
}

void AppendBraced(std::string& out, double v) {
    out += '{';
    AppendHex(out, v);
    out += '}';
}

// Characters the reader refuses in a name.
constexpr auto kReservedInName = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : std::string_view("/{}[]:.\n\r\t ")) t[c] = true;
    return t;
}();

bool ReadableName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (kReservedInName[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

bool HasBrace(const std::string& s) {
    for (char c : s) {
        if (c == '{' || c == '}') return true;
    }
    return false;
}

}  // namespace

std::string BasicJSon::GetDoubleAsString(double fDouble) {
    std::string out;
    AppendHex(out, fDouble);
    return out;
}

std::string BasicJSon::GetFloatAsString(float fFloat) {
    return GetDoubleAsString(static_cast<double>(fFloat));
}

std::string BasicJSon::OutputText(bool bAsBasicJSon) const {
    std::string out;
    if (!bAsBasicJSon) {
        OutputNodeInformation(out);
        return out;
    }
    const BasicJSon* refused = nullptr;
    ErrorTypes code = NoError;
    const char* why = "";
    // Saves are written again and again at about the same size.
    out.reserve(BasicJSonLastTextSize + BasicJSonLastTextSize / 8 + 256);
    if (!OutputNodeText(out, refused, code, why)) {
        SetErrorType(code);
        BasicJSonErrorString = "Typed text not written: " + refused->GetPathAndName() + " " + why;
        engine::Log::Error(BasicJSonErrorString, "BasicJSon");
        return {};
    }
    BasicJSonLastTextSize = out.size();
    if (out.capacity() > 2 * out.size() + 4096) out.shrink_to_fit();  // a small tree after a big one
    return out;
}

// Iterative over an explicit stack: text read from a file may nest deeper than the call stack allows.
bool BasicJSon::OutputNodeText(std::string& out, const BasicJSon*& refused, ErrorTypes& code,
                               const char*& why) const {
    struct Open {
        const BasicJSon* obj;
        size_t next;
    };
    std::vector<Open> stack;
    auto refuse = [&](const BasicJSon* o, ErrorTypes c, const char* reason) {
        refused = o;
        code = c;
        why = reason;
        return false;
    };
    auto head = [&](const BasicJSon* o) {
        if (o->m_Type == INVALID)
            return refuse(o, InvalidType, "is an invalid object (its name was refused)");
        if (o->IsArray() && o->m_ArrayType == INVALID) {
            return refuse(o, InvalidArrayType, "is an array without element kind");
        }
        if (!ReadableName(o->m_Name)) {
            return refuse(o, InvalidCharactersInName, "has a name holding \"[\", \"]\", a tab or a line end");
        }
        out += o->m_Name;
        out += ':';
        switch (o->m_Type) {
            case JSon_Node:
                if (const int second = o->FindRepeatedName(); second >= 0) {
                    return refuse(o->m_ObjectList[static_cast<size_t>(second)].get(),
                                  InvalidNameAlreadyExists,
                                  "repeats the name of an earlier child of its node");
                }
                out += '{';
                stack.push_back({o, 0});
                break;
            case JSon_Array:
                if (o->m_ArrayType != JSon_Node) out += TypeStrings[o->m_ArrayType];
                out += '[';
                stack.push_back({o, 0});
                break;
            case JSon_Bool:
                out += o->m_Long != 0 ? "B{TRUE}" : "B{FALSE}";
                break;
            case JSon_Int:
            case JSon_Long:
                out += TypeStrings[o->m_Type];
                out += '{';
                AppendInt(out, o->m_Long);
                out += '}';
                break;
            case JSon_String:
                if (HasBrace(o->m_String))
                    return refuse(o, InvalidCharacterInData, "is a String holding \"{\" or \"}\"");
                out += "S{";
                out += o->m_String;
                out += '}';
                break;
            case JSon_Float:
            case JSon_Double:
                out += TypeStrings[o->m_Type];
                AppendBraced(out, o->m_Double);
                break;
            case JSon_Vector2:
            case JSon_Vector3:
            case JSon_Quaternion:
                out += TypeStrings[o->m_Type];
                AppendBraced(out, o->m_X);
                AppendBraced(out, o->m_Y);
                if (o->m_Type != JSon_Vector2) AppendBraced(out, o->m_Z);
                if (o->m_Type == JSon_Quaternion) AppendBraced(out, o->m_W);
                break;
            default:
                break;
        }
        return true;
    };
    if (!head(this)) return false;
    while (!stack.empty()) {
        Open& top = stack.back();
        if (top.next < top.obj->m_ObjectList.size()) {
            const BasicJSon* child = top.obj->m_ObjectList[top.next++].get();
            if (!head(child)) return false;
        } else {
            out += top.obj->IsNode() ? '}' : ']';
            stack.pop_back();
        }
    }
    return true;
}

void BasicJSon::OutputNodeInformation(std::string& out) const {
    struct Open {
        const BasicJSon* obj;
        size_t next;
    };
    std::vector<Open> stack;
    auto components = [&](const BasicJSon* o, int n) {
        const float v[4] = {o->m_X, o->m_Y, o->m_Z, o->m_W};
        out += '(';
        for (int i = 0; i < n; ++i) {
            if (i) out += ", ";
            AppendDecimal(out, v[i]);
        }
        out += ')';
    };
    auto head = [&](const BasicJSon* o) {
        out += o->m_Name;
        out += " - ";
        out += TypeStringsExtended[o->m_Type];
        switch (o->m_Type) {
            case JSon_Node:
                out += '{';
                stack.push_back({o, 0});
                break;
            case JSon_Array:
                out += " of type ";
                out += TypeStringsExtended[o->m_ArrayType];
                out += '[';
                stack.push_back({o, 0});
                break;
            case JSon_Bool:
                out += o->m_Long != 0 ? " = TRUE" : " = FALSE";
                break;
            case JSon_Int:
            case JSon_Long:
                out += " = ";
                AppendInt(out, o->m_Long);
                break;
            case JSon_String:
                out += " = \"";
                out += o->m_String;
                out += '"';
                break;
            case JSon_Float:
                out += " = ";
                AppendDecimal(out, static_cast<float>(o->m_Double));
                break;
            case JSon_Double:
                out += " = ";
                AppendDecimal(out, o->m_Double);
                break;
            case JSon_Vector2:
                out += " = ";
                components(o, 2);
                break;
            case JSon_Vector3:
                out += " = ";
                components(o, 3);
                break;
            case JSon_Quaternion:
                out += " = ";
                components(o, 4);
                break;
            default:
                break;
        }
    };
    head(this);
    while (!stack.empty()) {
        Open& top = stack.back();
        if (top.next < top.obj->m_ObjectList.size()) {
            const BasicJSon* child = top.obj->m_ObjectList[top.next++].get();
            head(child);
        } else {
            out += top.obj->IsNode() ? '}' : ']';
            stack.pop_back();
        }
    }
}
