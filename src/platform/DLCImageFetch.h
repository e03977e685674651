// Where the preview pictures of delivered extra prisons come from.
#pragma once

#include <string>

#include "engine/render/Image.h"

// Asked from a routine, one frame after the request; false with `error` set when nothing came.
class DLCImageFetch {
public:
    virtual ~DLCImageFetch() = default;
    virtual bool Fetch(const std::string& url, engine::Image& picture, std::string& error) = 0;
};

// The desktop's: no set has an address and the game goes to no network, so it fetches nothing.
class NoDLCImageFetch : public DLCImageFetch {
public:
    bool Fetch(const std::string& url, engine::Image& picture, std::string& error) override {
        (void)url;
        picture = {};
        error = "pictures are not downloaded on this platform";
        return false;
    }
};
