// Resource cache and typed loaders; text assets.
#include "engine/core/Resources.h"

#include <map>
#include <set>

#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Loads content by path on demand and keeps one cached object per type and path. Loaders register
// in one table; LoadAs checks the path, consults the cache, resolves a file through DataRoots,
// runs the type's loader and records success or failure. LoadAllAs turns a file listing into
// resource paths and sends each through LoadAs, so single and bulk loads share the cache. The
// cache owns the objects, and callers get plain pointers.
constexpr std::string_view kFolder = "Resources/";

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};
// A function-local static is built on first use, so a loader registered by another source file's
// static initializer finds the map ready whatever the initialization order.
std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

struct CacheEntry {
    std::unique_ptr<Resource> resource;
    bool loading = false;
    uint64_t failedAt = 0;  // roots generation of a remembered failure; 0 = none
};
using CacheKey = std::pair<std::type_index, std::string>;
std::map<CacheKey, CacheEntry>& Cache() {
    static std::map<CacheKey, CacheEntry> cache;
    return cache;
}

std::string Prefixed(std::string_view path) {
    std::string full(kFolder);
    full += path;
    return full;
}

std::unique_ptr<TextAsset> LoadText(const ResourceFile& file, std::string& error) {
    std::string text;
    if (!Files::ReadText(file.filePath, text, &error)) return nullptr;
    return std::make_unique<TextAsset>(std::move(text));
}
[[maybe_unused]] const bool s_TextLoader = Resources::RegisterLoader<TextAsset>(
    {".txt", ".csv", ".xml", ".json", ".bytes", ".tmx", ".tsx"}, &LoadText);
}  // namespace

bool Resources::RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load) {
    // emplace keeps the existing entry on a duplicate type, so the first registration wins and the
    // second is dropped.
    auto [it, added] = Loaders().emplace(type, LoaderEntry{std::move(extensions), std::move(load)});
    if (!added) Log::Error(std::string("a resource loader is registered twice for ") + type.name());
    return added;
}

std::vector<std::string> Resources::ExtensionsOf(std::type_index type) {
    auto it = Loaders().find(type);
    return it == Loaders().end() ? std::vector<std::string>{} : it->second.extensions;
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  std::initializer_list<std::string> extensions) {
    return ResolveFile(path, std::span<const std::string>(extensions.begin(), extensions.size()));
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  std::span<const std::string> extensions) {
    std::string error;
    if (!DataRoots::IsSafeRelativePath(path, &error)) {
        Log::Error(error);
        return std::nullopt;
    }
    return DataRoots::Resolve(Prefixed(path), extensions);
}

Resource* Resources::LoadAs(std::type_index type, std::string_view path) {
    std::string error;
    if (!DataRoots::IsSafeRelativePath(path, &error)) {
        Log::Error("Resources.Load: " + error);
        return nullptr;
    }
    auto& cache = Cache();
    CacheKey key{type, std::string(path)};
    if (auto it = cache.find(key); it != cache.end()) {
        CacheEntry& e = it->second;
        if (e.resource) return e.resource.get();
        // The flag is set before the loader runs, so a resource that directly or indirectly loads
        // itself arrives here instead of recursing without end.
        if (e.loading) {
            Log::Error("Resources.Load: \"" + key.second + "\" refers to itself while loading");
            return nullptr;
        }
        // A remembered failure returns null without logging again. One recorded at generation 3
        // holds while the generation is 3; at 4 the code falls through and tries the file again.
        if (e.failedAt == DataRoots::Generation()) return nullptr;
    }
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        Log::Error(std::string("Resources.Load: no loader for the type of \"") + key.second + "\" (" +
                   type.name() + ")");
        return nullptr;
    }
    // The entry is created only after a loader was found, so a missing loader is not remembered
    // and is reported on every call.
    CacheEntry& entry = cache[key];
    std::optional<std::string> file = DataRoots::Resolve(Prefixed(path), loader->second.extensions);
    if (!file) {
        entry.failedAt = DataRoots::Generation();
        Log::Error("Resources.Load: no resource \"" + key.second + "\" in any data root");
        return nullptr;
    }
    entry.loading = true;
    // The loader may load other resources (a template naming a sprite), so the cache may grow.
    Loader load = loader->second.load;
    std::unique_ptr<Resource> loaded = load(ResourceFile{key.second, *file}, error);
    // Looked up again because the loader ran arbitrary code in between; indexing also recreates
    // the entry if it was erased meanwhile.
    CacheEntry& after = cache[key];
    after.loading = false;
    if (!loaded) {
        after.failedAt = DataRoots::Generation();
        Log::Error("Resources.Load: \"" + key.second + "\" failed: " + (error.empty() ? *file : error));
        return nullptr;
    }
    loaded->m_ResourcePath = key.second;
    after.failedAt = 0;
    after.resource = std::move(loaded);
    return after.resource.get();
}

std::vector<Resource*> Resources::LoadAllAs(std::type_index type, std::string_view folder) {
    std::vector<Resource*> out;
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        Log::Error(std::string("Resources.LoadAll: no loader for ") + type.name());
        return out;
    }
    // Trailing slashes are cut before the path check: "Prefabs/Items/" becomes "Prefabs/Items",
    // while "/" becomes empty and so lists everything.
    std::string base(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string error;
    if (!base.empty() && !DataRoots::IsSafeRelativePath(base, &error)) {
        Log::Error("Resources.LoadAll: " + error);
        return out;
    }
    const auto& exts = loader->second.extensions;
    // The set sorts the paths and merges files that differ only in extension: a.txt and a.json
    // both give "a", which is loaded once.
    std::set<std::string> paths;
    for (const std::string& rel : DataRoots::ListFiles(base.empty() ? "Resources" : Prefixed(base))) {
        std::string_view r(rel);
        // The prefix is cut by length without comparing it, which relies on each listed path
        // starting with kFolder.
        r.remove_prefix(kFolder.size());
        for (const std::string& ext : exts) {
            // The strict size test skips a file named just ".txt", which would leave an empty
            // resource path.
            if (r.size() > ext.size() && r.ends_with(ext)) {
                paths.emplace(r.substr(0, r.size() - ext.size()));
                break;
            }
        }
    }
    for (const std::string& p : paths) {
        if (Resource* res = LoadAs(type, p)) out.push_back(res);
    }
    return out;
}

void Resources::UnloadAll() {
    // Destroying a resource may release others it holds; move the cache out first.
    auto dying = std::move(Cache());
    // A moved-from map is valid but unspecified, so clear() guarantees it is empty. A resource
    // destructor that calls back into Resources then works on this map, not on the one being torn
    // down.
    Cache().clear();
    dying.clear();
}

}  // namespace engine
