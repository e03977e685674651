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
        const std::string path = (out / def.folder / (def.name + ".wav")).string();
        if (!sfxgen::WriteWav(path, def.make(), error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
