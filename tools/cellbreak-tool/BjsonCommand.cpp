// "bjson": reads a typed-text file and prints it back in one line, or as the readable dump.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "ToolCommand.h"
#include "engine/core/Files.h"
#include "framework/BasicJSon.h"

namespace {

const char* const kUsage = "usage: cellbreak-tool bjson print|tree FILE|-\n";

// Standard input is read to its end. Empty input still counts as read: it gives an empty text and
// true.
bool ReadAll(const std::string& path, std::string& out) {
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        out = ss.str();
        return !std::cin.bad();
    }
    return engine::Files::ReadText(path, out);
}

int RunBjson(const std::vector<std::string>& args) {
    // Wrong usage exits with 2, while input that cannot be read, parsed or printed exits with 1.
    if (args.size() != 2 || (args[0] != "print" && args[0] != "tree")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string text;
    if (!ReadAll(args[1], text)) {
        std::fprintf(stderr, "cellbreak-tool bjson: cannot read \"%s\"\n", args[1].c_str());
        return 1;
    }
    // Read like CreateFromText, but keep the root so the count of top-level objects can be told.
    BasicJSon root("TEMP");
    root.AddFromText(text);
    if (BasicJSon::WasThereAnError()) {
        std::fprintf(stderr, "%s\n", BasicJSon::GetErrorString().c_str());
        return 1;
    }
    const BasicJSon::ObjectList* top = root.GetNodesChildren("");
    // Two objects side by side are refused rather than printing just the first, and none at all is
    // refused too, which is what makes index 0 below valid.
    if (top->size() != 1) {
        std::fprintf(stderr, "cellbreak-tool bjson: \"%s\" holds %zu top-level objects, expected 1\n",
                     args[1].c_str(), top->size());
        return 1;
    }
    // Only "print" and "tree" get this far, so false here means the tree dump.
    std::string out = (*top)[0]->OutputText(args[0] == "print");
    if (out.empty()) {
        std::fprintf(stderr, "%s\n", BasicJSon::GetErrorString().c_str());
        return 1;
    }
    // Added after the test for empty output, which it would otherwise defeat.
    out += '\n';
    // Writes by length, so a zero byte in the text would not cut the output short.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

TOOL_COMMAND(bjson, "bjson",
             "  bjson print FILE|-   typed text back in its one-line form\n"
             "  bjson tree FILE|-    the readable dump of a typed-text file\n",
             RunBjson)
