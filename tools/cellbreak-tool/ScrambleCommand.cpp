// "scramble": the byte scrambler of saves and the profile, and the map-text XOR, on whole files.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <sstream>

#include "ToolCommand.h"
#include "engine/core/Files.h"
#include "framework/Encryption.h"

namespace {

// The whole input is held in memory, passed through one Encryption call chosen by the first
// argument, and written out in one go. A wrong argument list returns 2 before anything is read. A
// failed read or write returns 1, and since reading comes first, the output is left alone when the
// input cannot be read.
const char* const kUsage = "usage: cellbreak-tool scramble encrypt|decrypt|xor IN|- OUT|-\n";

bool ReadInput(const std::string& path, std::string& out) {
    if (path == "-") {
        std::ostringstream ss;
        // An empty standard input sets the fail bit on ss, not on std::cin, so it comes out as an
        // empty string and counts as read.
        ss << std::cin.rdbuf();
        out = ss.str();
        return !std::cin.bad();
    }
    std::string error;
    if (engine::Files::ReadText(path, out, &error)) return true;
    std::fprintf(stderr, "cellbreak-tool scramble: %s\n", error.c_str());
    return false;
}

bool WriteOutput(const std::string& path, std::string_view data) {
    // The length is passed along, so zero bytes in scrambled data do not cut the output short.
    if (path == "-") return std::fwrite(data.data(), 1, data.size(), stdout) == data.size();
    std::string error;
    if (engine::Files::WriteText(path, data, &error)) return true;
    std::fprintf(stderr, "cellbreak-tool scramble: %s\n", error.c_str());
    return false;
}

int RunScramble(const std::vector<std::string>& args) {
    // The count is tested first, so args[0] exists when it is compared.
    if (args.size() != 3 || (args[0] != "encrypt" && args[0] != "decrypt" && args[0] != "xor")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string in;
    if (!ReadInput(args[1], in)) return 1;
    std::string out;
    if (args[0] == "encrypt") {
        std::vector<uint8_t> bytes = Encryption::EncryptData(in);
        out.assign(bytes.begin(), bytes.end());
    } else if (args[0] == "decrypt") {
        std::vector<uint8_t> bytes(in.begin(), in.end());
        out = Encryption::DecryptData(bytes);
    } else {
        out = Encryption::XOR(in);
    }
    return WriteOutput(args[2], out) ? 0 : 1;
}

}  // namespace

TOOL_COMMAND(scramble, "scramble",
             "  scramble encrypt IN OUT   scramble a text as saves and the profile are stored\n"
             "  scramble decrypt IN OUT   the text of a scrambled save or profile\n"
             "  scramble xor IN OUT       scramble or unscramble a map text (the same operation)\n"
             "                            (IN or OUT may be - for standard input or output)\n",
             RunScramble)
