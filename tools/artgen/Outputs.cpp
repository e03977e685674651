// The registry of extra generated files and the atomic text writer.
#include "Outputs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace artgen {

// Keeps the list of extra outputs and writes files by filling path + ".tmp" and then renaming it
// to the target. The list is a function-local static built on the first call, so the ARTGEN_OUTPUT
// registrations that run during static initialisation find it ready whichever .cpp goes first.
// Both writers create the parent folders themselves and return false on failure.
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
    // With ec passed, a failure here does not throw; a missing folder shows up when the temporary
    // file cannot be opened.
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

bool SavePng(const std::string& path, const Canvas& c) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(c.Pixels().data()), c.Width(), c.Height(), 32,
                                           c.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return false;
    const std::string tmp = path + ".tmp";
    // The && skips the rename when the PNG was not saved, so the target keeps its earlier content.
    const bool ok = IMG_SavePNG(surf, tmp.c_str()) == 0 && std::rename(tmp.c_str(), path.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace artgen
