// Side files from a folder, confined to it.
#include "world/Pellan/FolderMapAssets.h"

#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "engine/xml/XmlDocument.h"

namespace Pellan {

// Reads a map's text files and pictures from one folder. Each read first passes its path through
// the relative path check here, then Describe joins it to the folder, and only that joined path
// reaches the filesystem. Failures return false or null with the reason in error.
bool FolderMapAssets::Check(const std::string& path, std::string& error) const {
    return engine::DataRoots::IsSafeRelativePath(path, &error);
}

// Joins without checking, so a caller that opens the result must run Check first.
std::string FolderMapAssets::Describe(const std::string& path) const {
    return m_Folder.empty() ? path : engine::Files::Join(m_Folder, path);
}

bool FolderMapAssets::LoadText(const std::string& path, std::string& text, std::string& error) {
    if (!Check(path, error)) return false;
    return engine::Files::ReadText(Describe(path), text, engine::XmlDocument::kMaxBytes, &error);
}

bool FolderMapAssets::PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) {
    return Check(path, error) && engine::Image::ReadFileSize(Describe(path), width, height, error);
}

std::shared_ptr<engine::Texture> FolderMapAssets::LoadTexture(const std::string& path, std::string& error) {
    if (!Check(path, error)) return nullptr;
    const std::string file = Describe(path);
    if (!engine::Files::Exists(file)) {
        error = "no picture " + file;
        return nullptr;
    }
    // The width and height are not used; this early read makes an unreadable picture fail with a
    // specific reason, since LoadFromFile returns none.
    if (int w = 0, h = 0; !engine::Image::ReadFileSize(file, w, h, error)) return nullptr;
    auto texture = engine::Texture::LoadFromFile(file);
    if (!texture) error = "cannot read the picture " + file;
    return texture;
}

}  // namespace Pellan
