// Content bundles as data roots.
#include "platform/ContentBundle.h"

#include <filesystem>

#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"

// Adds a content folder to the shared data roots for as long as the object lives. The constructor
// does so just when the folder exists, and the destructor undoes it under the same flag.
ContentBundle::ContentBundle(std::string root) : m_Root(std::move(root)) {
    std::error_code ec;
    m_bOpen = !m_Root.empty() && std::filesystem::is_directory(m_Root, ec);
    if (!m_bOpen) {
        engine::Log::Error("content bundle \"" + m_Root + "\" is no folder");
        return;
    }
    engine::DataRoots::AddBundleRoot(m_Root);
}

ContentBundle::~ContentBundle() {
    if (m_bOpen) engine::DataRoots::RemoveBundleRoot(m_Root);
}

bool ContentBundle::Holds(std::string_view path, const std::type_info& type) const {
    const std::vector<std::string> extensions = engine::Resources::ExtensionsOf(type);
    auto found = engine::Resources::ResolveFile(path, extensions);
    if (found) {
        for (const std::string& ext : extensions) {
            const std::filesystem::path own =
                std::filesystem::path(m_Root) / "Resources" / (std::string(path) + ext);
            std::error_code ec;
            // ResolveFile may answer from another root, so the found file must be the same file on
            // disk as this bundle's own. With ec, a missing candidate counts as no match instead
            // of throwing.
            if (std::filesystem::equivalent(own, *found, ec)) return true;
        }
    }
    engine::Log::Error("content bundle \"" + m_Root + "\" holds no resource \"" + std::string(path) + "\"");
    return false;
}
