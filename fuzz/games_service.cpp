// The local games service's file on random bytes: never crashes, and every file it accepts writes
// back to a text that reads back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "platform/LocalGamesService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string once;
    if (!LocalGamesService::RoundTrip(std::string(reinterpret_cast<const char*>(data), size), once)) return 0;
    std::string twice;
    if (!LocalGamesService::RoundTrip(once, twice) || twice != once) {
        std::fprintf(stderr, "games_service fuzz: a written file reads back differently\n%s\n---\n%s\n",
                     once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
