// Typed text reader: one pass over the text, positioned error reports, numbers in the C locale.
#include <algorithm>
#include <bit>
#include <charconv>

#include "framework/BasicJSon.h"
#include "framework/BasicJSonUtf16.h"

namespace {

// Entry i is the message of the ErrorTypes value i, so the order here is fixed by the enum. A new
// code needs its message at the same index, and the upper bound 22 in GetErrorTypeString has to
// grow with it.
const char* const kErrorTypesString[23] = {
    "There was no error",
    "The end of the file was reached while reading a BasicJSon's name.",
    "There is an invalid character in the BasicJSon's' name.",
    "The end of the file was reached while reading the BasicJSon's type.",
    "The BasicJSon's type is invalid.",
    "The BasicJSon's array type is invalid.",
    "The end of the file was reached while reading the BasicJSon's array type.",
    "The BasicJSon being added to an array is of a different type.",
    "The end of the file was reached while finding the start of the BasicJSon's data.",
    "The start of the BasicJSon's data could not be found.",
    "The end of the file was reached while finding the end of the BasicJSon's data.",
    "The end of the BasicJSon's data could not be found.",
    "There is an invalid character in the BasicJSon's data.",
    "The BasicJSon's data was empty.",
    "The BasicJSon's bool data is invalid, should be TRUE or FALSE.",
    "The BasicJSon's string value does not exist.",
    "The end of data character was found when not expecting it.",
    "Things are well borked",
    "The float or double is not valid",
    "The name of this data already exists in this node, must be unique or use arrays",
    "The text is larger than the 64 MiB a typed text may hold.",
    "The objects are nested deeper than the 256 levels a typed text may hold.",
    "The text holds more than the 4194304 objects a typed text may hold.",
};

// The blanks allowed between the parts of a text. TrimNumberBlanks takes two more (VT and FF), but
// only inside the braces of a number.
bool IsBlank(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Characters that may not appear in a name read from text.
bool IsReservedNameChar(char c) {
    // Wider than the set IsValidName refuses: brackets, tab, CR and LF are here too. That is why
    // the reader can hand its names to the private constructor, which takes them as already
    // checked. Bytes of multi-byte UTF-8 characters match none of these cases and pass.
    switch (c) {
        case '/':
        case '{':
        case '}':
        case '[':
        case ']':
        case ':':
        case '.':
        case '\n':
        case '\r':
        case '\t':
        case ' ':
            return true;
        default:
            return false;
    }
}

// Matches on the first character of each kind string, case included: "v" is a Vector2 and "V" a
// Vector3. The loop stops before INVALID, so the letter of that kind is refused like an unknown
// one.
BasicJSon::Types LetterToType(char c) {
    for (int t = 0; t < BasicJSon::INVALID; ++t) {
        if (BasicJSon::TypeStrings[t][0] == c) return static_cast<BasicJSon::Types>(t);
    }
    return BasicJSon::INVALID;
}

// Blanks around numbers, as number parsing commonly allows them: tab, LF, VT, FF, CR, space.
std::string_view TrimNumberBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A signed decimal 64-bit integer: blanks around it, one optional sign, digits only.
bool IntegerFromText(std::string_view s, int64_t& out) {
    // The digits are checked by hand before the conversion, so "5 6", "1.0" and "+-5" fail here.
    // What is left for from_chars to refuse is a value outside 64 bits.
    s = TrimNumberBlanks(s);
    if (s.empty()) return false;
    size_t digits = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (digits == s.size()) return false;
    for (size_t i = digits; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
    }
    // from_chars takes a leading "-" but no "+", so a plus sign is stepped over.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto r = std::from_chars(first, s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Decimal in the C locale: blanks, optional sign, digits with "," group separators, an optional
// "." fraction and an optional exponent. Out of double range is not a number.
bool DecimalFromText(std::string_view s, double& out) {
    s = TrimNumberBlanks(s);
    // The number is rebuilt without its "+" and its commas, because from_chars accepts neither:
    // "+1,234.5" becomes "1234.5".
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') clean += '-';
        ++i;
    }
    size_t digits = 0;
    // A comma counts only after a first digit, and group sizes are not checked: "1,2,3" reads as
    // 123, while ",5" stops at once with no digits and is refused.
    for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0)); ++i) {
        if (s[i] != ',') {
            clean += s[i];
            ++digits;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        // Fraction digits add to the same count, so ".5" and "5." are both numbers and a lone "."
        // is not. Commas are not taken here; "1.2,3" stops at the comma and fails the check for
        // leftover text.
        for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) clean += s[i];
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        size_t expDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits) clean += s[i];
        // An exponent mark must be followed by at least one digit: "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), out, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == clean.data() + clean.size();
}

// The bit pattern in hexadecimal, or "#" and a decimal.
bool NumberFromText(std::string_view s, double& out) {
    // The "#" decides how the digits are read. "#10" is ten, but "10" is the double whose bits are
    // 0x10, a tiny value close to zero. Blanks are trimmed only in the decimal form; the
    // hexadecimal form refuses them.
    if (!s.empty() && s[0] == '#') return DecimalFromText(s.substr(1), out);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    // Tested after the optional 0x is gone, so a bare "0x" is refused and the prefix does not
    // count towards the 16 digits. Leading zeros do count.
    if (s.empty() || s.size() > 16) return false;
    uint64_t bits = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), bits, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // The digits are the double's own bits, which lets a saved value come back exactly:
    // 3FF0000000000000 gives 1.0.
    out = std::bit_cast<double>(bits);
    return true;
}

}  // namespace

std::string BasicJSon::GetErrorTypeString(int32_t errorType) {
    if (errorType < 0 || errorType > 22) return "Error type UNKOWN - " + std::to_string(errorType);
    return kErrorTypesString[errorType];
}

double BasicJSon::GetDoubleFromString(std::string_view strValue) {
    double v = 0.0;
    if (!NumberFromText(strValue, v)) {
        // Only the error code is recorded; the error string and source error keep what the last
        // report left. A successful call does not clear an earlier code, so reset it first when
        // testing a single conversion.
        SetErrorType(InvalidNumericData);
        return 0.0;
    }
    return v;
}

float BasicJSon::GetFloatFromString(std::string_view strValue) {
    // The text holds a double's bits for a float too: 1.5 is 3FF8000000000000, not the 32-bit
    // pattern 3FC00000.
    return static_cast<float>(GetDoubleFromString(strValue));
}

std::unique_ptr<BasicJSon> BasicJSon::CreateFromText(std::string_view Text) {
    return CreateFromText(Text, ReadLimits{});
}

bool BasicJSon::AddFromText(std::string_view strText) {
    return AddFromText(strText, ReadLimits{});
}

std::unique_ptr<BasicJSon> BasicJSon::CreateFromText(std::string_view Text, const ReadLimits& limits) {
    ResetErrorString();
    BasicJSon root("TEMP");
    root.AddFromText(Text, limits);
    // A failed read is not told apart here: if one child was attached before the error, it is
    // returned. The temporary root dies on return, so the child has to be detached from it first.
    if (root.m_ObjectList.size() != 1) return nullptr;
    return root.Detach(0);
}

bool BasicJSon::AddFromText(std::string_view strText, const ReadLimits& limits) {
    // The reader keeps only a view of the caller's text. The scope clears that view on every way
    // out, so the static does not go on pointing at a buffer the caller may free.
    struct TextScope {
        explicit TextScope(std::string_view t) { BasicJSonText = t; }
        ~TextScope() { BasicJSonText = {}; }
    } scope(strText);
    // All state of the previous read is reset before the first check that can report, since
    // OutputError uses the position and text set here. An error left by an earlier read or write
    // is dropped as well.
    BasicJSonPositionInText = 0;
    BasicJSonPositionAtStartOfData = 0;
    BasicJSonErrorString.clear();
    BasicJSonLastErrorType = NoError;
    BasicJSonSourceError = {};
    if (!IsNode()) {
        OutputError(Invalid);
        return false;
    }
    if (strText.size() > limits.textBytes) {
        // The report quotes the start only: the whole text is not looked at.
        BasicJSonText = strText.substr(0, 80);
        OutputError(InvalidTextTooLarge);
        return false;
    }

    size_t& pos = BasicJSonPositionInText;
    // The tree is walked with a loop instead of recursion, so nesting costs no call stack. The
    // container pointer goes down when a node or array opens and back up through m_Parent when it
    // closes; depth follows it in step.
    BasicJSon* container = this;
    int depth = 0;
    size_t objects = 0;
    for (;;) {
        ReturnTypes r = container->ParseFindName();
        if (r == Error) return false;
        if (r == EndOfFileFound) {
            // The end of the text is a proper end only at the level where the read began.
            if (container == this) return true;
            // A container left open at the end: the text was cut short.
            container->OutputError(InvalidCouldNotFindEnd);
            return false;
        }
        if (r == EndOfDataFound) {
            // This node was not opened by the text, so a "}" at its level closes nothing. Without
            // the test the walk would climb to this node's own parent, which is null for a root.
            // ParseFindName has already passed the brace; the step back puts the report's mark on
            // it.
            if (container == this) {
                --pos;
                OutputError(InvalidFoundEndOfData);
                return false;
            }
            container = container->m_Parent;
            --depth;
            continue;
        }

        // Counted as soon as a name is found, before the object is built, so a text over the limit
        // stops without allocating the extra object. Exactly limits.objects objects are accepted.
        if (++objects > limits.objects) {
            container->OutputError(InvalidTooManyObjects);
            return false;
        }
        // A view into the text, which outlives the loop; it is copied only when the object is
        // built. The hash is worked out once here and passed on to the constructor.
        const std::string_view name = BasicJSonNameParam;
        const int32_t hash = HashName(name);
        // Names must be unique in a node because lookups return the first match. Array elements
        // may share a name.
        if (container->IsNode() && container->FindChild(name) >= 0) {
            container->OutputError(InvalidNameAlreadyExists);
            return false;
        }
        if (container->ParseType() == Error) return false;
        // Has to run between ParseType and the checks below: it may turn the kind just read into
        // an element kind, and those checks compare the final pair.
        IsDataAnArray();
        if (container->IsArray() && BasicJSonTypeParam != container->m_ArrayType) {
            container->OutputError(InvalidArrayContents);
            return false;
        }
        if (BasicJSonTypeParam == JSon_Array && BasicJSonArrayTypeParam == INVALID) {
            // "A" without "[": an array with no element kind could never be written back.
            container->OutputError(InvalidArrayType);
            return false;
        }

        const bool opens = BasicJSonTypeParam == JSon_Node || BasicJSonTypeParam == JSon_Array;
        // Only nodes and arrays count as levels. With a limit of 2, a node inside a top-level node
        // is accepted, and so are the plain values in it, but a third container is refused.
        if (opens && depth + 1 > limits.depth) {
            container->OutputError(InvalidNestedTooDeep);
            return false;
        }
        if (opens) ++depth;
        if (BasicJSonTypeParam == JSon_Node) {
            // A node still has its "{" ahead and must consume it here. An array needs no such
            // step, as IsDataAnArray has already taken its "[".
            if (container->ParseToStartOfContents() == Error) return false;
            auto node =
                std::unique_ptr<BasicJSon>(new BasicJSon(std::string(name), hash, JSon_Node, INVALID));
            // The container is attached while still empty and filled afterwards, so its parent
            // link is there for the way back up. It also means a text that fails later leaves the
            // part already read in the tree.
            container = container->Attach(node);
        } else if (BasicJSonTypeParam == JSon_Array) {
            auto array = std::unique_ptr<BasicJSon>(
                new BasicJSon(std::string(name), hash, JSon_Array, BasicJSonArrayTypeParam));
            container = container->Attach(array);
        } else {
            std::unique_ptr<BasicJSon> value;
            // Unlike containers, a value is attached only once it has been read in full; a failed
            // one is dropped.
            if (container->ParseValue(name, hash, value) == Error) return false;
            container->Attach(value);
        }
    }
}

void BasicJSon::ParseWhiteSpace() {
    const std::string_view text = BasicJSonText;
    size_t& pos = BasicJSonPositionInText;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsBlank(c)) {
            // Blanks and "//" comments may alternate freely, so the loop goes on until neither is
            // found. A comment runs through its line feed or to the end of the text. A single "/"
            // is left in place for the caller to refuse.
            ++pos;
        } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
            const size_t lf = text.find('\n', pos + 2);
            pos = lf == std::string_view::npos ? text.size() : lf + 1;
        } else {
            break;
        }
    }
}

BasicJSon::ReturnTypes BasicJSon::ParseFindName() {
    const std::string_view text = BasicJSonText;
    size_t& pos = BasicJSonPositionInText;
    BasicJSonNameParam = {};
    ParseWhiteSpace();
    if (pos >= text.size()) return EndOfFileFound;
    const char first = text[pos];
    // The closing mark depends on the container this runs on: "}" for a node, "]" for an array.
    // The wrong one falls through to the reserved characters and is reported as a bad name.
    if ((first == '}' && IsNode()) || (first == ']' && IsArray())) {
        ++pos;
        return EndOfDataFound;
    }
    if (IsReservedNameChar(first)) {
        OutputError(InvalidCharactersInName);
        return Error;
    }
    // The first character is already known to be allowed, so a name has at least one; ":{" is
    // refused above.
    const size_t start = pos++;
    for (;; ++pos) {
        if (pos >= text.size()) {
            OutputError(InvalidFileEndWhileGettingName);
            return Error;
        }
        const char c = text[pos];
        if (c == ':') {
            // The colon must follow the name directly, since a blank is a reserved character: "a
            // :I{5}" is an error, while "a: I{5}" is read.
            BasicJSonNameParam = text.substr(start, pos - start);
            ++pos;
            return DataFound;
        }
        if (IsReservedNameChar(c)) {
            OutputError(InvalidCharactersInName);
            return Error;
        }
    }
}

BasicJSon::ReturnTypes BasicJSon::ParseType() {
    const std::string_view text = BasicJSonText;
    size_t& pos = BasicJSonPositionInText;
    ParseWhiteSpace();
    if (pos >= text.size()) {
        OutputError(InvalidFileEndWhileGettingType);
        return Error;
    }
    const char c = text[pos++];
    BasicJSonTypeParam = INVALID;
    BasicJSonArrayTypeParam = INVALID;
    // The kind letter may be left out for nodes: "a:{" equals "a:N{", and "a:[" is an array of
    // nodes. The bracket is put back because IsDataAnArray or ParseToStartOfContents still has to
    // find it.
    if (c == '{' || c == '[') {
        BasicJSonTypeParam = JSon_Node;
        --pos;
    } else {
        BasicJSonTypeParam = LetterToType(c);
    }
    if (BasicJSonTypeParam == INVALID) {
        // Steps back so that the report marks the unknown letter instead of the character after
        // it.
        --pos;
        OutputError(InvalidType);
        return Error;
    }
    if (pos >= text.size()) {
        OutputError(InvalidFileEndWhileGettingArrayType);
        return Error;
    }
    return DataFound;
}

void BasicJSon::IsDataAnArray() {
    ParseWhiteSpace();
    size_t& pos = BasicJSonPositionInText;
    // For "a:I[" the Int just read becomes the element kind and the object itself an array.
    // Without a "[" the element kind stays INVALID, as ParseType set it, and AddFromText relies on
    // that to refuse a bare "A".
    if (pos < BasicJSonText.size() && BasicJSonText[pos] == '[') {
        ++pos;
        BasicJSonArrayTypeParam = BasicJSonTypeParam;
        BasicJSonTypeParam = JSon_Array;
    }
}

BasicJSon::ReturnTypes BasicJSon::ParseToStartOfContents() {
    const std::string_view text = BasicJSonText;
    size_t& pos = BasicJSonPositionInText;
    ParseWhiteSpace();
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) {
        OutputError(InvalidFileEndWhileFindingStart);
        return Error;
    }
    if (text[pos++] != '{') {
        --pos;
        OutputError(InvalidCouldNotFindStart);
        return Error;
    }
    return DataFound;
}

BasicJSon::ReturnTypes BasicJSon::ParseData() {
    const std::string_view text = BasicJSonText;
    size_t& pos = BasicJSonPositionInText;
    // Data is the raw text between one pair of braces. There is no escaping: the first "}" ends it
    // and a "{" inside is an error, which is why the writer refuses strings holding either. Blanks
    // and "//" inside the braces are kept as data, so a string may hold both.
    BasicJSonDataParam = {};
    ParseWhiteSpace();
    if (pos >= text.size()) {
        OutputError(InvalidFileEndWhileFindingStart);
        return Error;
    }
    if (text[pos++] != '{') {
        --pos;
        OutputError(InvalidCouldNotFindStart);
        return Error;
    }
    // Kept so that callers can move the position back here when the data turns out to be no
    // number; the report then marks its first character.
    BasicJSonPositionAtStartOfData = pos;
    for (;; ++pos) {
        if (pos >= text.size()) {
            OutputError(InvalidFileEndWhileFindingEnd);
            return Error;
        }
        const char c = text[pos];
        if (c == '{') {
            OutputError(InvalidCharacterInData);
            return Error;
        }
        if (c == '}') break;
    }
    BasicJSonDataParam = text.substr(BasicJSonPositionAtStartOfData, pos - BasicJSonPositionAtStartOfData);
    ++pos;
    // Only a String may be empty. For vectors and quaternions this applies to each component.
    if (BasicJSonDataParam.empty() && BasicJSonTypeParam != JSon_String) {
        OutputError(InvalidDataEmpty);
        return Error;
    }
    return DataFound;
}

BasicJSon::ReturnTypes BasicJSon::ParseComponent(float& out) {
    // Each component has its own braces, with blanks or comments allowed between them:
    // "p:v{#1}{#2.5}" is the Vector2 (1, 2.5).
    if (ParseData() == Error) return Error;
    double v = 0.0;
    if (!NumberFromText(BasicJSonDataParam, v)) {
        BasicJSonPositionInText = BasicJSonPositionAtStartOfData;
        OutputError(InvalidNumericData);
        return Error;
    }
    out = static_cast<float>(v);
    return DataFound;
}

BasicJSon::ReturnTypes BasicJSon::ParseValue(std::string_view name, int32_t hash,
                                             std::unique_ptr<BasicJSon>& out) {
    const Types type = BasicJSonTypeParam;
    // Built locally and moved to the result at the end, so every early return frees it and leaves
    // the caller's pointer as it was.
    auto obj = std::unique_ptr<BasicJSon>(new BasicJSon(std::string(name), hash, type, INVALID));
    switch (type) {
        case JSon_Bool:
            if (ParseData() == Error) return Error;
            // The match is exact: "true" or " TRUE" is an error. FALSE needs no assignment, as a
            // new object starts with m_Long at 0.
            if (BasicJSonDataParam == "TRUE") {
                obj->m_Long = 1;
            } else if (BasicJSonDataParam != "FALSE") {
                OutputError(InvalidBoolData);
                return Error;
            }
            break;
        case JSon_Int:
        case JSon_Long: {
            if (ParseData() == Error) return Error;
            int64_t v = 0;
            // Both kinds are parsed as 64 bits, so an Int beyond its own range is no error here:
            // 4294967301, which is 2^32 + 5, is stored as 5.
            if (!IntegerFromText(BasicJSonDataParam, v)) {
                BasicJSonPositionInText = BasicJSonPositionAtStartOfData;
                OutputError(InvalidNumericData);
                return Error;
            }
            // An Int keeps the low 32 bits.
            obj->m_Long = type == JSon_Int ? static_cast<int32_t>(static_cast<uint32_t>(v)) : v;
            break;
        }
        case JSon_String:
            if (ParseData() == Error) return Error;
            obj->m_String = std::string(BasicJSonDataParam);
            break;
        case JSon_Float:
        case JSon_Double: {
            if (ParseData() == Error) return Error;
            double v = 0.0;
            if (!NumberFromText(BasicJSonDataParam, v)) {
                BasicJSonPositionInText = BasicJSonPositionAtStartOfData;
                OutputError(InvalidNumericData);
                return Error;
            }
            // A Float is rounded to float precision before it is widened for storage, so "#0.1"
            // holds the float nearest to 0.1, not the double.
            obj->m_Double = type == JSon_Float ? static_cast<double>(static_cast<float>(v)) : v;
            break;
        }
        case JSon_Vector2:
        case JSon_Vector3:
        case JSon_Quaternion: {
            const int n = type == JSon_Vector2 ? 2 : type == JSon_Vector3 ? 3 : 4;
            // The components are read in the order X, Y, Z, W. A Vector2 or Vector3 stops early
            // and leaves the rest at 0.
            float* parts[4] = {&obj->m_X, &obj->m_Y, &obj->m_Z, &obj->m_W};
            for (int i = 0; i < n; ++i) {
                if (ParseComponent(*parts[i]) == Error) return Error;
            }
            break;
        }
        default:
            // Nodes and arrays are handled by AddFromText and do not come this way.
            OutputError(Invalid);
            return Error;
    }
    out = std::move(obj);
    return DataFound;
}

// Every report is recorded too, so a caller that tests WasThereAnError sees the failure.
void BasicJSon::OutputError(ErrorTypes errorType) const {
    SetErrorType(errorType);
    const std::string_view text = BasicJSonText;
    // The whole text is converted to count its units, so a report takes time in proportion to the
    // text. A read makes at most one, because every error ends it.
    const std::u16string units = BasicJSonUtf16::ToUtf16(text);
    const size_t n = units.size();
    const size_t p = BasicJSonUtf16::Length(text.substr(0, std::min(BasicJSonPositionInText, text.size())));

    std::string report = GetErrorTypeString(errorType);
    report += "\nCharacter ";
    report += std::to_string(p);
    report += " of ";
    report += std::to_string(n);
    report += "\n\n";

    // Up to 40 units before the position and 40 from it on. At position 100 of 1000 the excerpt
    // covers units 60 to 139, with unit 100 between the arrows.
    const size_t from = p >= 40 ? p - 40 : 0;
    const size_t to = std::min(n, p + 40);
    std::u16string excerpt = units.substr(from, std::min(p, to) - from);
    if (p < to) {
        excerpt += u"-->";
        excerpt += units[p];
        excerpt += u"<--";
        excerpt += units.substr(p + 1, to - p - 1);
    } else {
        // The position is at the end of the text, so there is no unit to mark and the arrow just
        // points back at the last one.
        excerpt += u"<--";
    }
    report += '\n';
    report += BasicJSonUtf16::ToUtf8(excerpt);
    report += "\n\n";
    // The path is that of the object this was called on. In a read that is the container, so the
    // path stops above the child that failed.
    report += GetPathAndName();
    BasicJSonErrorString = std::move(report);

    const size_t at = std::min(BasicJSonPositionInText, text.size());
    const std::string_view before = text.substr(0, at);
    const size_t lastLf = before.rfind('\n');
    BasicJSonSourceError = {};
    BasicJSonSourceError.Line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    BasicJSonSourceError.Column =
        1 + static_cast<int>(lastLf == std::string_view::npos ? at : at - lastLf - 1);
    BasicJSonSourceError.Message = GetErrorTypeString(errorType);
}
