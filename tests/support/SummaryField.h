// Reading one field of the runner's summary line.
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

}  // namespace test
