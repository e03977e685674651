// Reading the physics layer table and naming the engine's layer slots.
#include "world/PhysicsLayerTable.h"

#include <set>

#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlDocument.h"

namespace {
constexpr const char* kResource = "Config/PhysicsLayers";
}

bool PhysicsLayerTable::IsEngineLayer(int index) {
    return index == 0 || index == 1 || index == 2 || index == 4 || index == 5;
}

bool PhysicsLayerTable::Parse(std::string_view xml, std::vector<Entry>& entries,
                              std::vector<std::string>& problems, std::string& error) {
    engine::XmlDocument doc;
    if (!doc.LoadString(std::string(xml), kResource, engine::XmlDocument::kDefaultFlags, &error))
        return false;
    pugi::xml_node root = doc.DocumentElement();
    if (std::string_view(root.name()) != "PhysicsLayers") {
        error = "the root element must be <PhysicsLayers>";
        return false;
    }
    if (std::string_view(root.attribute("version").as_string()) != "1") {
        error = "version \"" + std::string(root.attribute("version").as_string()) + "\" is not 1";
        return false;
    }
    std::set<int> slots;
    std::set<std::string, std::less<>> names;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const std::string where = "line " + std::to_string(doc.LineOf(n)) + ": ";
        if (std::string_view(n.name()) != "Layer") {
            problems.push_back(where + "unknown element <" + std::string(n.name()) + ">");
            continue;
        }
        Entry e;
        e.name = n.attribute("name").as_string();
        if (!engine::XmlConvert::TryParse(std::string_view(n.attribute("index").as_string()), e.index) ||
            e.index < 0 || e.index >= engine::LayerMask::kLayerCount) {
            problems.push_back(where + "index \"" + n.attribute("index").as_string() + "\" is not 0..31");
            continue;
        }
        if (IsEngineLayer(e.index)) {
            problems.push_back(where + "slot " + std::to_string(e.index) + " is the engine's own");
            continue;
        }
        if (e.name.empty()) {
            problems.push_back(where + "a layer without a name");
            continue;
        }
        if (!slots.insert(e.index).second) {
            problems.push_back(where + "slot " + std::to_string(e.index) + " is named twice");
            continue;
        }
        if (!names.insert(e.name).second) {
            problems.push_back(where + "the name \"" + e.name + "\" is given twice");
            continue;
        }
        entries.push_back(std::move(e));
    }
    return true;
}

std::vector<std::vector<int>> PhysicsLayerTable::FloorLayers(const std::vector<Entry>& entries) {
    auto slotOf = [&](const std::string& name) {
        for (const Entry& e : entries) {
            if (e.name == name) return e.index;
        }
        return -1;
    };
    std::vector<std::vector<int>> floors;
    for (const Entry& e : entries) {
        const int triggers = slotOf(e.name + "Triggers");
        const int walkable = slotOf(e.name + "NPCWalkable");
        if (triggers >= 0 && walkable >= 0) floors.push_back({e.index, triggers, walkable});
    }
    return floors;
}

bool PhysicsLayerTable::Load() {
    auto path = engine::Resources::ResolveFile(kResource, {".xml"});
    if (!path) {
        engine::Log::Error(std::string("the physics layer table \"") + kResource + "\" is missing");
        return false;
    }
    std::string text, error;
    std::vector<Entry> entries;
    std::vector<std::string> problems;
    if (!engine::Files::ReadText(*path, text, &error) || !Parse(text, entries, problems, error)) {
        engine::Log::Error(*path + ": " + error);
        return false;
    }
    for (const std::string& p : problems) engine::Log::Error(*path + ": " + p + " (skipped)");
    for (const Entry& e : entries) {
        // A name given to a slot of the engine's table elsewhere must not answer for two slots.
        if (const int old = engine::LayerMask::NameToLayer(e.name); old >= 0 && old != e.index)
            engine::LayerMask::SetLayerName(old, "");
        engine::LayerMask::SetLayerName(e.index, e.name);
    }
    const std::vector<std::vector<int>> floors = FloorLayers(entries);
    for (size_t a = 0; a < floors.size(); ++a) {
        for (size_t b = a + 1; b < floors.size(); ++b) {
            for (int la : floors[a]) {
                for (int lb : floors[b]) engine::Physics2D::IgnoreLayerCollision(la, lb, true);
            }
        }
    }
    return true;
}
