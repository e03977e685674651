// Reading the sorting layer table.
#include "world/SortingLayerTable.h"

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SortingLayers.h"
#include "engine/xml/XmlDocument.h"

namespace {
constexpr const char* kResource = "Config/SortingLayers";
}

// The checks run from file to text to root element, and each failure logs and returns early. The
// engine's layers are replaced in one call at the end, so a failure cannot leave them half set.
bool SortingLayerTable::Load() {
    auto path = engine::Resources::ResolveFile(kResource, {".xml"});
    if (!path) {
        engine::Log::Error(std::string("the sorting layer table \"") + kResource + "\" is missing");
        return false;
    }
    std::string text, error;
    engine::XmlDocument doc;
    engine::SourceError xmlError;
    if (!engine::Files::ReadText(*path, text, &error)) {
        engine::Log::Error(*path + ": " + error);
        return false;
    }
    if (!doc.LoadString(text, kResource, xmlError)) {
        engine::Log::Error(*path + ": " + xmlError.ToString());
        return false;
    }
    pugi::xml_node root = doc.DocumentElement();
    // A null root node has an empty name, so it fails here too.
    if (std::string_view(root.name()) != "SortingLayers") {
        engine::Log::Error(*path + ": the root element must be <SortingLayers>");
        return false;
    }
    std::vector<std::string> names;
    // Document order becomes drawing order. Other elements are passed over, while a Layer without
    // a name still adds an empty entry.
    for (pugi::xml_node n = root.child("Layer"); n; n = n.next_sibling("Layer"))
        names.emplace_back(n.attribute("name").as_string());
    engine::SortingLayers::SetSortingLayers(names);
    return true;
}
