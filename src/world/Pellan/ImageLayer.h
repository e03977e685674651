// A layer showing one picture (the editor's image layer).
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "world/Pellan/Layer.h"

namespace Pellan {

class ImageLayer final : public Layer {
public:
    LayerKind Kind() const override { return LayerKind::Image; }

    // The picture as the file names it; "" for a layer without one.
    std::string ImageSource;
    // The picture's size in pixels as the file gives it; 0 when it does not.
    int ImageWidth = 0;
    int ImageHeight = 0;
    // The layer's offset from the map's top-left corner, in map units.
    engine::Vector2 Offset;
    // The loaded picture; null until loaded or when missing.
    std::shared_ptr<engine::Texture> Image;
    engine::Ref<engine::GameObject> LayerGameObject;

    bool Read(pugi::xml_node node, int depth, float unitX, float unitY, ReadError& error);
};

}  // namespace Pellan
