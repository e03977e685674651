// Every benchmark binary plays with user folders of its own, made before main and removed at exit,
// so a run never overwrites the player's saves or settings, nor another run's.
#include <cstdio>
#include <cstdlib>

#include "support/OwnUserFolders.h"

namespace {

struct BenchUserFolders {
    test::OwnUserFolders folders;
    BenchUserFolders() {
        if (folders.Root().empty()) {
            std::fprintf(stderr, "cellbreak: benchmarks need a temporary folder and could not make one\n");
            std::exit(1);
        }
    }
};

const BenchUserFolders g_folders;

}  // namespace
