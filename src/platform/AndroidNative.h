// Saving pictures to the device's albums.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

// Only an Android device has the albums; on every other system SaveImage ends at once and no
// picture counts as saved, so the callers give their save buttons back.
class AndroidNative {
public:
    // A routine to await: the PNG saved under fileName (".png" appended when missing) in that
    // album of the device's pictures, where the platform has albums.
    static engine::Routine SaveImage(std::string fileName, std::string folderName, std::vector<uint8_t> png);
    // True once a picture has been saved.
    static bool ImageSaved() { return s_ImageSaved; }

private:
    static inline bool s_ImageSaved = false;
};
