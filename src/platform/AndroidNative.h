// Saving pictures to the device's albums.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

// An album is a folder of the player's pictures folder (Files::PicturesFolder): the PNG is written
// there atomically. Where the platform has no such folder (Android, whose albums are reached
// through its own bridge, not built yet) nothing is saved and the reason says so; the callers then
// give their save buttons back.
class AndroidNative {
public:
    // A routine to await: the PNG saved under fileName (".png" appended when missing) in that
    // album. Both names must be plain file names (the callers make them safe); anything else is
    // refused.
    static engine::Routine SaveImage(std::string fileName, std::string folderName, std::vector<uint8_t> png);
    // True once a picture has been saved.
    static bool ImageSaved() { return s_ImageSaved; }
    // The last SaveImage: the file it wrote ("" when it failed) and, when it failed, why.
    static const std::string& LastSavedPath() { return s_LastPath; }
    static const std::string& LastError() { return s_LastError; }

private:
    static inline bool s_ImageSaved = false;
    static inline std::string s_LastPath;
    static inline std::string s_LastError;
};
