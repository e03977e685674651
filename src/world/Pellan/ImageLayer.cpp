// Image layers.
#include "world/Pellan/ImageLayer.h"

#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Reads an image layer from its XML node: the shared layer part first, then the offset, then the
// picture's source and size, giving up at the first attribute that fails.
bool ImageLayer::Read(pugi::xml_node node, int depth, float unitX, float unitY, ReadError& error) {
    if (!ReadCommon(node, depth, error)) return false;
    float ox = 0.0f, oy = 0.0f;
    if (!TmxAttributes::Float(node, "offsetx", ox, error) ||
        !TmxAttributes::Float(node, "offsety", oy, error)) {
        return false;
    }
    // The units are pixels per map unit and must not be zero: an offsetx of 48 with unitX 16 gives
    // 3.
    Offset = {ox / unitX, oy / unitY};
    pugi::xml_node image = node.child("image");
    ImageSource = image.attribute("source").as_string();
    return TmxAttributes::Int(image, "width", ImageWidth, error) &&
           TmxAttributes::Int(image, "height", ImageHeight, error);
}

}  // namespace Pellan
