// Where a map's side files (external tilesets) and pictures come from.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Pellan {

// The reader hands over paths as the map names them after its own rules (see Map): relative,
// "/"-separated, with extension, already refused when they are not a safe relative path
// (engine::DataRoots::IsSafeRelativePath), so a map can never reach outside the place its
// source confines it to.
class MapAssets {
public:
    virtual ~MapAssets() = default;
    // False with a one-line reason when the file is missing or unreadable.
    virtual bool LoadText(const std::string& path, std::string& text, std::string& error) = 0;
    // Null with a reason when the picture is missing or unreadable.
    virtual std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) = 0;
    // The picture's size without decoding it, so that a picture too large for its tileset is
    // refused unread. False when it cannot be told this way (error then says why, or is empty
    // when this source cannot tell sizes at all); the picture is then checked once loaded.
    virtual bool PeekPictureSize(const std::string& /*path*/, int& /*width*/, int& /*height*/,
                                 std::string& /*error*/) {
        return false;
    }
    // How messages name the file ("Maps/walls.tsx").
    virtual std::string Describe(const std::string& path) const = 0;
};

}  // namespace Pellan
