// The picture album: a folder of the player's pictures folder.
#include "platform/AndroidNative.h"

#include <span>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {
// A name that stays inside its folder: no separators, not "." or "..", nothing empty.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

// Written at once: awaiting the routine goes on without a frame's wait.
engine::Routine AndroidNative::SaveImage(std::string fileName, std::string folderName,
                                         std::vector<uint8_t> png) {
    s_LastPath.clear();
    s_LastError.clear();
    if (fileName.size() < 4 || fileName.compare(fileName.size() - 4, 4, ".png") != 0) fileName += ".png";
    const std::string pictures = engine::Files::PicturesFolder();
    if (pictures.empty()) {
        s_LastError = "this device has no pictures folder";
    } else if (!IsPlainName(fileName) || !IsPlainName(folderName)) {
        s_LastError = "\"" + folderName + "/" + fileName + "\" is not a plain file name";
    } else if (const std::string album = engine::Files::Join(pictures, folderName);
               engine::Files::CreateFolders(album, &s_LastError)) {
        const std::string path = engine::Files::Join(album, fileName);
        if (engine::Files::WriteBytes(path, std::span<const uint8_t>(png), &s_LastError)) {
            s_LastPath = path;
            s_ImageSaved = true;
        }
    }
    if (s_LastPath.empty()) engine::Log::Error("The picture was not saved: " + s_LastError, "AndroidNative");
    return {};
}
