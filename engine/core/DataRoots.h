// The ordered folders the game's content is read from, and the rule confining paths to them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every root has the layout of the source data/ folder (Scenes/, Resources/, Maps/...). A content
// path names the same file in each root and the first root holding it wins, so an artist's file
// in data/ overrides the one generated at build time, and content bundles add files but never
// replace the game's own.
//   1. the source root: SetSourceRoot, else $CELLBREAK_DATA_ROOT, else <source tree>/data
//   2. the generated root: SetGeneratedRoot, else $CELLBREAK_GENERATED_ROOT, else the build's
//      generated/ folder (art and sounds drawn at build time)
//   3. content bundle roots, in the order added
class DataRoots {
public:
    static std::vector<std::string> All();

    // "" restores the default. Both invalidate every loaded resource (see Resources::UnloadAll):
    // meant for start-up and tests.
    static void SetSourceRoot(std::string path);
    static std::string GetSourceRoot();
    static void SetGeneratedRoot(std::string path);
    static std::string GetGeneratedRoot();
    // A root already listed is not added twice. Adding or removing bundles keeps what is loaded.
    static void AddBundleRoot(std::string path);
    static void RemoveBundleRoot(const std::string& path);
    static void ClearBundleRoots();
    // Bumped whenever the list changes.
    static uint64_t Generation();

    // A content path is relative and "/"-separated: no leading "/", no "." or ".." part, no empty
    // part, no backslash and no NUL. Anything else is refused and never looked up.
    static bool IsSafeRelativePath(std::string_view path, std::string* error = nullptr);

    // The filesystem path of the first root holding relative + one of the extensions (each root
    // tries them in the given order; "" means the path as is). nullopt for an unsafe path (an
    // error is logged), a missing file, or a file that leaves its root through a link.
    static std::optional<std::string> Resolve(std::string_view relative,
                                              std::span<const std::string> extensions);

    // Regular files below folder (recursively) in every root, as content paths relative to the
    // roots, sorted, each listed once. An unsafe folder logs an error and yields nothing. Folders
    // deeper than kMaxListDepth below it are not entered, and a root holding more than
    // kMaxListFiles files there is listed only that far; both are logged.
    static constexpr int kMaxListDepth = 32;
    static constexpr size_t kMaxListFiles = 100'000;
    static std::vector<std::string> ListFiles(std::string_view folder);
};

}  // namespace engine
