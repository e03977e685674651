// The picture album bridge: nothing to save to off Android.
#include "platform/AndroidNative.h"

// An empty routine: awaiting it goes on at once, and no coroutine frame is made.
engine::Routine AndroidNative::SaveImage(std::string /*fileName*/, std::string /*folderName*/,
                                         std::vector<uint8_t> /*png*/) {
    return {};
}
