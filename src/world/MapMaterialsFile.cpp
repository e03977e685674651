// Material description files.
#include "world/MapMaterialsFile.h"

#include <cstring>

#include "engine/core/FieldCodec.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/xml/XmlDocument.h"

namespace {

// Turns a ".mat" file into a material in two stages: the function here reads the file's text, then
// Parse checks the XML and builds the material. It is registered with the engine's resource
// system, so Load only asks for a path and takes the material out of the resource it gets. A
// failure at either stage comes back as null with the reason in error.
std::unique_ptr<MapMaterialsFile> LoadFile(const engine::ResourceFile& file, std::string& error) {
    std::string text;
    if (!engine::Files::ReadText(file.filePath, text, &error)) return nullptr;
    auto material = MapMaterialsFile::Parse(text, file.filePath, error);
    return material ? std::make_unique<MapMaterialsFile>(std::move(material)) : nullptr;
}

// Nothing reads this flag; its initialiser does the registering during static initialisation,
// which has to happen before the first Load.
[[maybe_unused]] const bool s_Loader =
    engine::Resources::RegisterLoader<MapMaterialsFile>({".mat"}, &LoadFile);

}  // namespace

std::shared_ptr<engine::Material> MapMaterialsFile::Load(std::string_view resourcePath) {
    const MapMaterialsFile* file = engine::Resources::Load<MapMaterialsFile>(resourcePath);
    return file ? file->GetMaterial() : nullptr;
}

std::shared_ptr<engine::Material> MapMaterialsFile::Parse(const std::string& text,
                                                          const std::string& sourceName, std::string& error) {
    engine::XmlDocument doc;
    if (engine::SourceError xmlError; !doc.LoadString(text, sourceName, xmlError)) {
        error = xmlError.ToString();
        return nullptr;
    }
    pugi::xml_node root = doc.DocumentElement();
    auto fail = [&](const std::string& why) {
        error = doc.Where(root) + ": " + why;
        return nullptr;
    };
    if (std::strcmp(root.name(), "Material") != 0)
        return fail(std::string("expected <Material>, found <") + root.name() + ">");
    // A missing version counts as kVersion and passes; with kVersion 1, version="2" is refused.
    if (root.attribute("version").as_int(kVersion) > kVersion)
        return fail("a newer material version than this game reads");
    const engine::Shader* shader = engine::Shader::Default();
    // Every attribute name is checked before the material is made, so a misspelt one such as
    // "colour" fails the file instead of being silently dropped.
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name == "shader") {
            shader = engine::Shader::Find(a.value());
            if (!shader) return fail(std::string("unknown shader \"") + a.value() + "\"");
        } else if (name != "version" && name != "color" && name != "tintColor") {
            return fail("unknown attribute \"" + std::string(name) + "\"");
        }
    }
    auto material = engine::Material::Create(shader, sourceName);
    for (const auto& [attribute, property] :
         {std::pair{"color", "_Color"}, std::pair{"tintColor", "_TintColor"}}) {
        pugi::xml_attribute a = root.attribute(attribute);
        // An absent attribute leaves that property as Material::Create set it.
        if (!a) continue;
        engine::Color c;
        if (!engine::detail::ParseColor(a.value(), c)) {
            return fail(std::string("\"") + attribute + "\" is not a colour: \"" + a.value() + "\"");
        }
        material->SetColor(property, c);
    }
    return material;
}
