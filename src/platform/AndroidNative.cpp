// The picture album bridge: nothing to save to off Android.
#include "platform/AndroidNative.h"

engine::Routine AndroidNative::SaveImage(std::string /*fileName*/, std::string /*folderName*/,
                                         std::vector<uint8_t> /*png*/) {
    co_return;
}
