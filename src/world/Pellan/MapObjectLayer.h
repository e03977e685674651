// A layer of map objects (the editor's object group): shapes, tile objects and markers.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "world/Pellan/Layer.h"
#include "world/Pellan/MapObject.h"

namespace Pellan {

class MapObjectLayer final : public Layer {
public:
    LayerKind Kind() const override { return LayerKind::Object; }

    // In file order.
    std::vector<std::unique_ptr<MapObject>> Objects;
    // The layer's scene object (null when the map was read without building its objects).
    engine::Ref<engine::GameObject> LayerGameObject;
    // The editor's colour of the layer; grey when the file gives none.
    engine::Color Color = engine::Color::grey();

    // Reads the element and its objects, scaled from pixels by unitX and unitY per map unit, and
    // names them: layer name + "_" + name in the file + running number from 1. In a layer whose
    // "Jumpable" is true every object gets the property "Height" holding its name in the file.
    // The layer's Name must be final (made unique) before the objects are named: see Rename.
    bool Read(pugi::xml_node node, int depth, float unitX, float unitY, ReadError& error);
    // Gives the layer its final name and names the objects after it.
    void Rename(const std::string& name);

private:
    std::vector<std::string> m_FileNames;  // the objects' names in the file, parallel to Objects
};

}  // namespace Pellan
