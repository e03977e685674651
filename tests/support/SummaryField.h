// Reading the runner's summary line and a scripted run's marks.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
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

// The number a field's VALUE holds (NAME says which field, for the message). An absent value or one
// that is not a number fails the test with a message and gives NaN, which no comparison passes.
inline double Number(const std::string& value, const std::string& name = "the field") {
    char* end = nullptr;
    errno = 0;
    const double n = std::strtod(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size() || errno == ERANGE) {
        ADD_FAILURE() << name << " is not a number: \"" << value << "\"";
        return std::nan("");
    }
    return n;
}

// The number of " name=value" in FIELDS (a mark's fields or the summary line), as Number reads it.
inline double FieldNumber(const std::string& fields, const std::string& name) {
    return Number(SummaryField(fields, name), name);
}

}  // namespace test
