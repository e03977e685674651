// Reading the runner's summary line and a scripted run's marks.
#pragma once

#include <string>

namespace test {

// The value of " name=value" in the runner's output; "(absent)" when the field is not there.
inline std::string SummaryField(const std::string& out, const std::string& name) {
    const size_t at = out.find(" " + name + "=");
    if (at == std::string::npos) return "(absent)";
    const size_t from = at + name.size() + 2;
    return out.substr(from, out.find_first_of(" \n", from) - from);
}

// The fields of the line "mark NAME: ..." a scripted run printed (with a leading blank, so
// SummaryField reads them); "" when there is none.
inline std::string MarkLine(const std::string& out, const std::string& name) {
    const std::string head = "mark " + name + ": ";
    size_t at = out.find(head);
    while (at != std::string::npos && at != 0 && out[at - 1] != '\n') at = out.find(head, at + 1);
    if (at == std::string::npos) return {};
    const size_t from = at + head.size();
    return " " + out.substr(from, out.find('\n', from) - from);
}

}  // namespace test
