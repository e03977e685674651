// ASCII case folding: only 'A'..'Z' and 'a'..'z' change, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr char AsciiToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A copy with 'A'..'Z' lowered; every other byte (UTF-8 included) kept as it is.
inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiToLower(c);
    return out;
}

// Same length and the same bytes once ASCII letters are lowered.
constexpr bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
    }
    return true;
}

}  // namespace engine
