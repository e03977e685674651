// Numbers and booleans as text in the invariant C locale, whatever the process locale is.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

class XmlConvert {
public:
    // Integers in decimal; floats in the shortest form that reads back to the same value
    // ("0.1", "1e+30", "inf", "-inf", "nan"); booleans as "true" / "false".
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string ToString(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, r.ptr);
        }
    }

    // The whole text must be the number, apart from surrounding XML whitespace; a leading '+' is
    // allowed. Out-of-range values fail. Floats also take "inf", "-inf", "nan" in any case.
    // Booleans take "true", "false", "1" and "0". On failure value is unchanged.
    template <class T>
    requires std::is_arithmetic_v<T>
    static bool TryParse(std::string_view text, T& value) {
        text = Trim(text);
        if constexpr (std::is_same_v<T, bool>) {
            if (text == "true" || text == "1") {
                value = true;
                return true;
            }
            if (text == "false" || text == "0") {
                value = false;
                return true;
            }
            return false;
        } else {
            if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
            if (text.empty()) return false;
            T parsed{};
            const char* end = text.data() + text.size();
            std::from_chars_result r;
            if constexpr (std::is_floating_point_v<T>) {
                r = std::from_chars(text.data(), end, parsed, std::chars_format::general);
            } else {
                r = std::from_chars(text.data(), end, parsed, 10);
            }
            if (r.ec != std::errc() || r.ptr != end) return false;
            value = parsed;
            return true;
        }
    }

    // Without the XML whitespace (space, tab, CR, LF) at both ends.
    static std::string_view Trim(std::string_view text) {
        auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && ws(text.front())) text.remove_prefix(1);
        while (!text.empty() && ws(text.back())) text.remove_suffix(1);
        return text;
    }
};

}  // namespace engine
