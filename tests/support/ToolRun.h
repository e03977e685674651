// Files and programs for tests: whole-file reads, golden files, programs of the build folder.
#pragma once

#include <string>

namespace test {

// A file's bytes; "" when it cannot be read.
std::string ReadFile(const std::string& path);

// Byte-exact comparison with tests/fixtures/<fixture>. CELLBREAK_UPDATE_GOLDEN=1 rewrites the
// golden; on a mismatch the actual bytes are written next to it as <fixture>.actual.
void ExpectGolden(const std::string& fixture, const std::string& actual);

// What a program printed and the code it ended with (-1 when it did not exit normally).
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs "./<commandLine>" through the shell from the build folder (the tests' working directory).
ToolRun RunProgram(const std::string& commandLine);
// RunProgram("cellbreak-tool " + args).
ToolRun RunTool(const std::string& args);

}  // namespace test
