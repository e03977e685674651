// The registry of extra generated files and the atomic text writer.
#include "Outputs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace artgen {

std::vector<OutputDef>& Outputs() {
    static std::vector<OutputDef> outputs;
    return outputs;
}

bool RegisterOutput(OutputDef def) {
    Outputs().push_back(std::move(def));
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
