// An extra prison's content: a folder with the data layout, read as one of the data roots.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Resources.h"

// The folder is added to the data roots while the bundle exists (bundles add files but never
// replace the game's own, see engine::DataRoots). Load finds a resource only when this bundle is
// the root that holds it.
class ContentBundle {
public:
    explicit ContentBundle(std::string root);
    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& Root() const { return m_Root; }
    // The folder exists (a missing one is logged when the bundle is made and holds nothing).
    bool IsOpen() const { return m_bOpen; }

    // The resource of this bundle at the path (relative to its Resources/ folder), typed; null
    // (logged) when the path is unsafe, the bundle does not hold it, or the game's own data
    // holds the same path.
    template <class T>
    T* Load(std::string_view path) const {
        return Holds(path, typeid(T)) ? engine::Resources::Load<T>(path) : nullptr;
    }
    bool Holds(std::string_view path, const std::type_info& type) const;

private:
    std::string m_Root;
    bool m_bOpen = false;
};
