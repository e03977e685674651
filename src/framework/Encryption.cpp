// Byte scrambler, map-text XOR and their configuration.
#include "framework/Encryption.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlDocument.h"
#include "framework/PRNG.h"

namespace {

constexpr const char* kSettingsResource = "Config/Scrambler";

bool ParseNumber(std::string_view text, uint32_t max, uint32_t& out) {
    text = engine::XmlConvert::Trim(text);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    uint32_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}

Encryption::Settings LoadSettings() {
    Encryption::Settings settings;
    auto path = engine::Resources::ResolveFile(kSettingsResource, {".xml"});
    if (!path) {
        engine::Log::Error(std::string("the scrambler configuration \"") + kSettingsResource +
                           "\" is missing; using the built-in constants");
        return settings;
    }
    std::string text;
    std::string error;
    Encryption::Settings read;
    if (!engine::Files::ReadText(*path, text, &error) || !Encryption::ParseSettings(text, read, error)) {
        engine::Log::Error(*path + ": " + error + "; using the built-in scrambler constants");
        return settings;
    }
    return read;
}

// The scrambler's shift for n bytes (n > 0): the first draw with a non-zero low byte.
uint8_t Shift(uint32_t n) {
    PRNG prng(n, Encryption::StartPosition(n));
    // Every walk over n >= 1 meets a draw with a non-zero low byte within n + 1 draws (the value 1
    // or n itself); the bound only guards against a broken table.
    for (uint64_t i = 0; i <= static_cast<uint64_t>(n) + 1; ++i) {
        const uint8_t low = static_cast<uint8_t>(prng.GetNextRandom() & 0xFF);
        if (low != 0) return low;
    }
    return 1;
}

// ---------------------------------------------------------------- UTF-16 units of UTF-8 text

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// UTF-8 to UTF-16 units. Three-byte forms of surrogates are read as those units (XOR writes them),
// anything else that is not UTF-8 reads as U+FFFD, one byte at a time.
std::u16string ToUnits(std::string_view text, bool& bad) {
    std::u16string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && IsContinuation(at(1))) {
            out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (at(1) & 0x3F)));
            i += 2;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && i + 2 < n && IsContinuation(at(1)) && IsContinuation(at(2)) &&
            (c != 0xE0 || at(1) >= 0xA0)) {
            out.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F)));
            i += 3;
            continue;
        }
        if (c >= 0xF0 && c <= 0xF4 && i + 3 < n && IsContinuation(at(1)) && IsContinuation(at(2)) &&
            IsContinuation(at(3)) && (c != 0xF0 || at(1) >= 0x90) && (c != 0xF4 || at(1) < 0x90)) {
            const char32_t cp = (static_cast<char32_t>(c & 0x07) << 18) | ((at(1) & 0x3F) << 12) |
                                ((at(2) & 0x3F) << 6) | (at(3) & 0x3F);
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
            i += 4;
            continue;
        }
        out.push_back(u'\uFFFD');
        bad = true;
        ++i;
    }
    return out;
}

// A pair of surrogates becomes one four-byte form; every other unit (a lone surrogate included)
// its own one- to three-byte form.
std::string FromUnits(const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * 3);
    const size_t n = units.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            ++i;
        } else if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

}  // namespace

const Encryption::Settings& Encryption::GetSettings() {
    static const Settings settings = LoadSettings();
    return settings;
}

bool Encryption::ParseSettings(std::string_view xml, Settings& out, std::string& error) {
    engine::XmlDocument doc;
    if (engine::SourceError xmlError; !doc.LoadString(std::string(xml), kSettingsResource, xmlError)) {
        error = xmlError.ToString();
        return false;
    }
    pugi::xml_node root = doc.DocumentElement();
    if (std::string_view(root.name()) != "Scrambler") {
        error = "the root element must be <Scrambler>";
        return false;
    }
    Settings s;
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        uint32_t v = 0;
        bool ok = true;
        if (name == "version") {
            ok = ParseNumber(a.value(), 1, v) && v == 1;
        } else if (name == "byteMask") {
            ok = ParseNumber(a.value(), 0xFF, v);
            s.byteMask = static_cast<uint8_t>(v);
        } else if (name == "mapTextKey") {
            ok = ParseNumber(a.value(), 0xFFFF, v) && IsValidMapTextKey(v);
            s.mapTextKey = static_cast<uint16_t>(v);
        } else if (name == "startNumerator") {
            ok = ParseNumber(a.value(), 0xFFFF, v);
            s.startNumerator = v;
        } else if (name == "startDenominator") {
            ok = ParseNumber(a.value(), 0xFFFF, v) && v > 0;
            s.startDenominator = v;
        } else {
            error = "unknown attribute \"" + std::string(name) + "\" on <Scrambler>";
            return false;
        }
        if (!ok) {
            error = "bad " + std::string(name) + " \"" + a.value() + "\"";
            return false;
        }
    }
    if (s.startNumerator >= s.startDenominator) {
        error = "startNumerator must be below startDenominator";
        return false;
    }
    out = s;
    return true;
}

bool Encryption::IsValidMapTextKey(uint32_t key) {
    if (key < 0x80 || key > 0xFFFF) return false;
    const uint32_t asciiImage = key & 0xFF80;
    return !(asciiImage >= 0xD800 && asciiImage <= 0xDFFF) && asciiImage != 0xFE80;
}

uint32_t Encryption::StartPosition(uint32_t n) {
    const Settings& s = GetSettings();
    return static_cast<uint32_t>(static_cast<uint64_t>(n) * s.startNumerator / s.startDenominator);
}

std::vector<uint8_t> Encryption::EncryptData(std::string_view Data) {
    std::vector<uint8_t> b(Data.begin(), Data.end());
    const size_t n = b.size();
    if (n == 0) return b;
    const uint8_t s = Shift(static_cast<uint32_t>(n));
    const uint8_t mask = GetSettings().byteMask;
    for (uint8_t& v : b) v = static_cast<uint8_t>((v + s) ^ mask);
    for (size_t i = n - 1; i-- > 0;) b[i] = static_cast<uint8_t>(b[i] + b[i + 1]);
    return b;
}

std::string Encryption::DecryptData(std::vector<uint8_t>& Data) {
    const size_t n = Data.size();
    if (n == 0) return {};
    const uint8_t s = Shift(static_cast<uint32_t>(n));
    const uint8_t mask = GetSettings().byteMask;
    for (size_t i = 0; i + 1 < n; ++i) Data[i] = static_cast<uint8_t>(Data[i] - Data[i + 1]);
    for (uint8_t& v : Data) v = static_cast<uint8_t>((v ^ mask) - s);
    return std::string(Data.begin(), Data.end());
}

std::string Encryption::XOR(std::string_view Data) {
    bool bad = false;
    std::u16string units = ToUnits(Data, bad);
    if (bad) engine::Log::Warning("map text: bytes that are not UTF-8 were read as U+FFFD");
    const char16_t key = static_cast<char16_t>(GetSettings().mapTextKey);
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ key);
    return FromUnits(units);
}

bool Encryption::IsDataEncrypted(std::string_view Data) {
    // Read as a fragment so that text outside the root and further roots, which pugixml would
    // otherwise skip, can be refused as XML does.
    pugi::xml_document doc;
    const unsigned flags = pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration;
    if (!doc.load_buffer(Data.data(), Data.size(), flags, pugi::encoding_utf8)) return true;
    int elements = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return true;
        if (n.type() == pugi::node_element) ++elements;
    }
    if (elements != 1) return true;
    std::vector<pugi::xml_node> stack{doc.document_element()};
    std::vector<std::string_view> names;
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        names.clear();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            if (std::find(names.begin(), names.end(), std::string_view(a.name())) != names.end()) return true;
            names.push_back(a.name());
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) stack.push_back(c);
        }
    }
    return false;
}

bool Encryption::IsFileEncrypted(const std::string& File) {
    std::string text;
    std::string error;
    if (!engine::Files::ReadText(File, text, &error)) return true;
    return IsDataEncrypted(text);
}

bool Encryption::CreateEncryptedFile(const std::string& FilePath, bool OverwriteSource) {
    std::string text;
    if (!engine::Files::ReadText(FilePath, text)) return false;
    const std::string target = OverwriteSource ? FilePath : GetEncryptedFileName(FilePath);
    return engine::Files::WriteText(target, XOR(text));
}

std::string Encryption::GetEncryptedFileName(const std::string& FilePath) {
    const size_t slash = FilePath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = FilePath.find('.', nameStart);
    if (dot == std::string::npos) return FilePath + ENCRYPTED_SUFFIX;
    return FilePath.substr(0, dot) + ENCRYPTED_SUFFIX + FilePath.substr(dot);
}

bool Encryption::DeleteEncryptedFile(const std::string& FilePath) {
    const std::string path = GetEncryptedFileName(FilePath);
    if (!engine::Files::Exists(path)) return true;
    return engine::Files::Delete(path);
}
