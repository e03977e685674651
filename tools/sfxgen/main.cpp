// sfxgen: synthesises the project's sounds and music at build time. Usage: sfxgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int failures = 0;
    for (const sfxgen::SoundDef& def : sfxgen::Sounds()) {
        std::error_code ec;
        std::filesystem::create_directories(out / def.folder, ec);
        std::string error;
        // The game reads a .wav before an .ogg of the same name: only one of them may exist.
        const std::filesystem::path wav = out / def.folder / (def.name + ".wav");
        const std::filesystem::path ogg = out / def.folder / (def.name + ".ogg");
        std::filesystem::remove(def.vorbis ? wav : ogg, ec);
        const bool ok = def.vorbis ? sfxgen::WriteOgg(ogg.string(), def.make(), error)
                                   : sfxgen::WriteWav(wav.string(), def.make(), error);
        if (!ok) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
