// Content loaded by resource path ("Prefabs/Items/TimberBrace"), typed and cached.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Base of everything Resources can load (text assets, templates, textures, clips...).
class Resource {
public:
    virtual ~Resource() = default;
    // The path it was loaded from; "" for resources made in code.
    const std::string& GetResourcePath() const { return m_ResourcePath; }

private:
    friend class Resources;
    std::string m_ResourcePath;
};

// A file's bytes, also readable as text (.txt, .csv, .xml, .json, .bytes; maps .tmx and tilesets .tsx).
class TextAsset : public Resource {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_Text(std::move(text)) {}
    const std::string& GetText() const { return m_Text; }
    std::span<const uint8_t> GetBytes() const {
        return {reinterpret_cast<const uint8_t*>(m_Text.data()), m_Text.size()};
    }

private:
    std::string m_Text;
};

// The file a loader is asked to read.
struct ResourceFile {
    std::string resourcePath;  // "Prefabs/Items/TimberBrace"
    std::string filePath;      // the filesystem path found in the first root holding it
};

// Resource paths are relative to the Resources/ folder of each data root (see DataRoots), "/"
// separated and without extension; the loader registered for the requested type names the
// extensions tried. An absolute path, a ".." part or a backslash is refused with an error and
// never looked up. Results are cached by (type, path) until UnloadAll, so pointers stay valid
// until then; a failed load is logged once and remembered until the data roots change.
class Resources {
public:
    using Loader = std::function<std::unique_ptr<Resource>(const ResourceFile& file, std::string& error)>;

    // Registers how to load T from files with one of the extensions (".png"), tried in that order.
    // Call once per type at start-up, e.g. at namespace scope of the type's .cpp:
    //   const bool s_Loader = engine::Resources::RegisterLoader<Texture>({".png"}, &LoadTexture);
    // where LoadTexture(const ResourceFile&, std::string& error) returns std::unique_ptr<Texture>
    // (null with error set on failure).
    template <class T, class F>
    static bool RegisterLoader(std::vector<std::string> extensions, F load) {
        static_assert(std::is_base_of_v<Resource, T>, "resources derive from engine::Resource");
        return RegisterLoaderFor(
            typeid(T), std::move(extensions),
            [load](const ResourceFile& f, std::string& error) -> std::unique_ptr<Resource> {
                return load(f, error);
            });
    }

    // Null (with an error logged) when no root holds the path, the path is refused, the loader
    // fails or no loader is registered for T.
    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadAs(typeid(T), path));
    }
    // Every T below the folder ("Prefabs/Items/" or "Prefabs/Items"; "" for all), subfolders
    // included, sorted by resource path. Files that fail to load are logged and left out.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Resource* r : LoadAllAs(typeid(T), folder)) out.push_back(static_cast<T*>(r));
        return out;
    }

    // The filesystem path of a resource file for loaders in other modules, under the same
    // confinement: the first root's Resources/<path><ext> for the first extension found.
    static std::optional<std::string> ResolveFile(std::string_view path,
                                                  std::initializer_list<std::string> extensions);
    static std::optional<std::string> ResolveFile(std::string_view path,
                                                  std::span<const std::string> extensions);

    // Forgets every cached resource; pointers handed out before become invalid.
    static void UnloadAll();
    // The extensions registered for a type; empty when none.
    static std::vector<std::string> ExtensionsOf(std::type_index type);

private:
    static bool RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load);
    static Resource* LoadAs(std::type_index type, std::string_view path);
    static std::vector<Resource*> LoadAllAs(std::type_index type, std::string_view folder);
};

}  // namespace engine
