// Formatting errors of outside data.
#include "engine/core/SourceError.h"

#include <ostream>
#include <utility>

namespace engine {

std::string SourceError::ToString() const {
    std::string s = File;
    if (!File.empty()) {
        if (Line > 0) s += ":" + std::to_string(Line);
        if (Line > 0 && Column > 0) s += ":" + std::to_string(Column);
    } else if (Line > 0) {
        s = "line " + std::to_string(Line);
    }
    if (!Element.empty()) s += (s.empty() ? "<" : ": <") + Element + ">";
    return s.empty() ? Message : s + ": " + Message;
}

bool SourceError::Set(std::string message, int line) {
    Message = std::move(message);
    // Without a line, one set earlier stays.
    if (line > 0) Line = line;
    return false;
}

SourceError SourceError::At(std::string file, int line, std::string message) {
    SourceError error;
    error.File = std::move(file);
    error.Line = line;
    error.Message = std::move(message);
    return error;
}

std::ostream& operator<<(std::ostream& out, const SourceError& error) {
    return out << error.ToString();
}

}  // namespace engine
