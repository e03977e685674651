// A map material described in a data file, loaded by resource path ("Materials/PrisonTiles").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

// The materials a map's sorting layers name (SortingLayerInfo). A ".mat" file under Resources/:
//   <Material version="1" shader="Sprite Lit" color="1 1 1 1" tintColor="1 1 1 0.5"/>
// shader is a shader's name ("Sprite" when absent); color and tintColor ("r g b a" in 0..1 or
// "#RRGGBBAA") set "_Color" and "_TintColor" when the shader has them. Anything else, or an
// unknown shader, fails the file with its line.
class MapMaterialsFile : public engine::Resource {
public:
    static constexpr int kVersion = 1;

    // The shared material of the file; null (logged) when the file is missing or refused.
    static std::shared_ptr<engine::Material> Load(std::string_view resourcePath);
    // From text; sourceName names it in errors. Null with error set on failure.
    static std::shared_ptr<engine::Material> Parse(const std::string& text, const std::string& sourceName,
                                                   std::string& error);

    const std::shared_ptr<engine::Material>& GetMaterial() const { return m_Material; }
    explicit MapMaterialsFile(std::shared_ptr<engine::Material> material) : m_Material(std::move(material)) {}

private:
    std::shared_ptr<engine::Material> m_Material;
};
