// Data roots: defaults from the build, run-time overrides, confined lookups.
#include "engine/core/DataRoots.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#ifndef CELLBREAK_SOURCE_DIR
// Turns content paths into files by searching an ordered list of folders. The setters change one
// process-wide state, and All rebuilds the search order from it for each lookup or listing, so a
// change shows at the next call. Resolve checks the path's text first and then where the found
// file really lies, because a well-formed path can still pass through a link. ListFiles gathers
// from every root instead of stopping at the first match. Replacing the source or generated root
// also unloads resources, while bundle changes only advance the generation.
#define CELLBREAK_SOURCE_DIR "."
#endif
#ifndef CELLBREAK_GENERATED_DIR
// Adjacent literals join here, so CELLBREAK_SOURCE_DIR must be a string literal; "." gives
// "./build/generated".
#define CELLBREAK_GENERATED_DIR CELLBREAK_SOURCE_DIR "/build/generated"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
struct RootsState {
    std::string source;
    std::string generated;
    std::vector<std::string> bundles;
    // Starts at 1, so a caller can keep 0 for "nothing seen yet".
    uint64_t generation = 1;
};
RootsState& State() {
    static RootsState s;
    return s;
}

// A variable that is set but empty counts as unset.
std::string FromEnvOr(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    return v && *v ? std::string(v) : std::string(fallback);
}

// True when path lies inside root once links and dots are resolved.
bool Inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    // canonical fails for a path that does not exist, and any failure counts as outside.
    fs::path r = fs::canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::canonical(path, ec);
    if (ec) return false;
    auto rs = r.native();
    auto ps = p.native();
    // The closing slash makes the prefix end at a folder boundary: without it root "/data" would
    // also accept "/database/x".
    if (!rs.empty() && rs.back() != '/') rs += '/';
    return ps.compare(0, rs.size(), rs) == 0;
}
}  // namespace

std::vector<std::string> DataRoots::All() {
    std::vector<std::string> out{GetSourceRoot(), GetGeneratedRoot()};
    for (const std::string& b : State().bundles) {
        // A bundle equal to the source or generated root keeps that earlier, higher place. The
        // comparison is by exact text.
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

void DataRoots::SetSourceRoot(std::string path) {
    State().source = std::move(path);
    ++State().generation;
    Resources::UnloadAll();
}

std::string DataRoots::GetSourceRoot() {
    const RootsState& s = State();
    return s.source.empty() ? FromEnvOr("CELLBREAK_DATA_ROOT", CELLBREAK_SOURCE_DIR "/data") : s.source;
}

void DataRoots::SetGeneratedRoot(std::string path) {
    State().generated = std::move(path);
    ++State().generation;
    Resources::UnloadAll();
}

std::string DataRoots::GetGeneratedRoot() {
    const RootsState& s = State();
    return s.generated.empty() ? FromEnvOr("CELLBREAK_GENERATED_ROOT", CELLBREAK_GENERATED_DIR) : s.generated;
}

void DataRoots::AddBundleRoot(std::string path) {
    auto& b = State().bundles;
    if (path.empty() || std::find(b.begin(), b.end(), path) != b.end()) return;
    b.push_back(std::move(path));
    // Reached only on a real change; an empty or repeated path returns above and leaves the
    // generation alone.
    ++State().generation;
}

void DataRoots::RemoveBundleRoot(const std::string& path) {
    auto& b = State().bundles;
    auto it = std::find(b.begin(), b.end(), path);
    if (it == b.end()) return;
    b.erase(it);
    ++State().generation;
}

void DataRoots::ClearBundleRoots() {
    if (State().bundles.empty()) return;
    State().bundles.clear();
    ++State().generation;
}

uint64_t DataRoots::Generation() {
    return State().generation;
}

bool DataRoots::IsSafeRelativePath(std::string_view path, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = "content path \"" + std::string(path) + "\" refused: " + why;
        return false;
    };
    if (path.empty()) return fail("empty");
    if (path.front() == '/') return fail("absolute paths are not allowed");
    if (path.find('\\') != std::string_view::npos) return fail("backslashes are not allowed");
    if (path.find('\0') != std::string_view::npos) return fail("NUL characters are not allowed");
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" the second pass starts at 2, the size, and
    // finds an empty part. For "a/b" start ends at 4, past the size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return fail("empty path parts are not allowed");
        if (part == "." || part == "..") return fail("\".\" and \"..\" parts are not allowed");
        start = end + 1;
    }
    return true;
}

std::optional<std::string> DataRoots::Resolve(std::string_view relative,
                                              std::span<const std::string> extensions) {
    std::string error;
    if (!IsSafeRelativePath(relative, &error)) {
        Log::Error(error);
        return std::nullopt;
    }
    // Static because the span below only points at it.
    static const std::string kAsIs;
    std::span<const std::string> exts =
        extensions.empty() ? std::span<const std::string>(&kAsIs, 1) : extensions;
    // Roots are the outer loop, so root order beats extension order: with ".png" then ".jpg", a
    // .jpg in the first root wins over a .png in the second.
    for (const std::string& root : All()) {
        for (const std::string& ext : exts) {
            fs::path p = fs::path(root) / (std::string(relative) + ext);
            std::error_code ec;
            if (!fs::is_regular_file(p, ec)) continue;
            if (!Inside(root, p)) {
                Log::Error("content file \"" + p.string() + "\" leaves its root \"" + root + "\"; ignored");
                // A refused file does not end the search; a later extension or root may still
                // supply one.
                continue;
            }
            return p.string();
        }
    }
    return std::nullopt;
}

std::vector<std::string> DataRoots::ListFiles(std::string_view folder) {
    // Trailing slashes go first because the path check refuses them. "Maps/" becomes "Maps", and
    // "/" becomes empty, which lists whole roots.
    std::string base(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string error;
    if (!base.empty() && !IsSafeRelativePath(base, &error)) {
        Log::Error(error);
        return {};
    }
    // The set both sorts and merges a path found in several roots.
    std::set<std::string> found;
    for (const std::string& root : All()) {
        fs::path dir = base.empty() ? fs::path(root) : fs::path(root) / base;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        size_t files = 0;
        bool tooDeep = false;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // Direct children have depth 0. An entry at the limit is still listed, but not
            // entered.
            if (it.depth() >= kMaxListDepth) {
                tooDeep = true;
                it.disable_recursion_pending();
            }
            // Folders count towards the limit too. The break ends this root only; its earlier
            // finds stay and the next root is still walked.
            if (++files > kMaxListFiles) {
                Log::Error(dir.string() + ": more than " + std::to_string(kMaxListFiles) +
                           " entries; the rest is not listed");
                break;
            }
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            // relative resolves links on both sides, so a file linked from outside the root comes
            // out with a leading ".." and the check below drops it.
            std::string rel = fs::relative(it->path(), root, typeError).generic_string();
            if (typeError || !IsSafeRelativePath(rel)) continue;
            found.insert(std::move(rel));
        }
        if (tooDeep)
            Log::Error(dir.string() + ": folders nested deeper than " + std::to_string(kMaxListDepth) +
                       " levels are not listed");
    }
    return {found.begin(), found.end()};
}

}  // namespace engine
