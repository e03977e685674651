// "profile": prints the player's profile (the scrambled ExtendedSave.xml) as XML.
#include <cstdio>

#include "ToolCommand.h"
#include "engine/core/Files.h"
#include "engine/xml/XmlDocument.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"

namespace {

// Reads the scrambled profile, from the given file or the game's own save path, unscrambles it and
// prints it to stdout. Parsing serves only as a check: what is printed is the unscrambled text
// itself, not the parsed document written out again.
const char* const kUsage = "usage: cellbreak-tool profile dump [FILE]\n";

int RunProfile(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2 || args[0] != "dump") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string path = args.size() == 2 ? args[1] : ExtendedSave::SaveFilePath();
    std::vector<uint8_t> bytes;
    std::string error;
    // The read is capped at the XML document's own size limit.
    if (!engine::Files::ReadBytes(path, bytes, engine::XmlDocument::kMaxBytes, &error)) {
        std::fprintf(stderr, "cellbreak-tool profile: %s\n", error.c_str());
        return 1;
    }
    std::string text = Encryption::DecryptData(bytes);
    pugi::xml_document doc;
    // Checked before anything is printed, so an unreadable profile puts nothing on stdout.
    if (!ExtendedSave::ParseProfileText(text, doc, error)) {
        std::fprintf(stderr, "cellbreak-tool profile: \"%s\" is not a readable profile: %s\n", path.c_str(),
                     error.c_str());
        return 1;
    }
    // Ends the output with a line break without doubling one already there.
    if (text.empty() || text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

TOOL_COMMAND(profile, "profile",
             "  profile dump [FILE]      the profile's XML (default: ExtendedSave.xml in the data folder)\n",
             RunProfile)
