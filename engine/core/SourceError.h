// What is wrong with a piece of outside data (a map, a save, a script, a table) and where.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {

// Every reader of outside data reports its refusals as one of these, so callers read the parts
// instead of parsing a formatted message back.
struct SourceError {
    // The file or resource as the reader names it; "" when the reader was given text only.
    std::string File;
    // 1-based; 0 when unknown or when the fault is the file as a whole.
    int Line = 0;
    int Column = 0;
    // The element to blame, without brackets ("layer"); "" when no element is.
    std::string Element;
    std::string Message;

    // "file:line:column: <element>: message" with the unknown parts left out; without a file a
    // known line reads "line N: message".
    std::string ToString() const;

    // Sets the message (and the line when given) and answers false, for readers that return false.
    bool Set(std::string message, int line = 0);

    // The error of a line of a file (0: the file as a whole).
    static SourceError At(std::string file, int line, std::string message);
};

// Prints ToString(), for test failures.
std::ostream& operator<<(std::ostream& out, const SourceError& error);

}  // namespace engine
