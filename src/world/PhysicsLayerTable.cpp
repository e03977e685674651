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
// Loads the project's physics layer names from an XML resource and sets which layers ignore each
// other. Load finds and reads the file, Parse turns it into checked entries, and FloorLayers picks
// out the groups that form floors. Only then does Load change the engine's layer names and
// collision rules, so a file that cannot be read or parsed leaves both as they were.
constexpr const char* kResource = "Config/PhysicsLayers";
}

// The table may not rename these slots. Slot 3 is not among them, so an entry can claim it.
bool PhysicsLayerTable::IsEngineLayer(int index) {
    return index == 0 || index == 1 || index == 2 || index == 4 || index == 5;
}

// Two kinds of failure are kept apart. A broken document, wrong root or wrong version returns
// false through error; a bad row only adds to problems and is left out, and reading goes on. True
// therefore does not mean that every row was accepted.
bool PhysicsLayerTable::Parse(std::string_view xml, std::vector<Entry>& entries,
                              std::vector<engine::SourceError>& problems, engine::SourceError& error) {
    engine::XmlDocument doc;
    if (!doc.LoadString(std::string(xml), kResource, error)) return false;
    pugi::xml_node root = doc.DocumentElement();
    if (std::string_view(root.name()) != "PhysicsLayers")
        return error.Set("the root element must be <PhysicsLayers>");
    if (std::string_view(root.attribute("version").as_string()) != "1")
        return error.Set("version \"" + std::string(root.attribute("version").as_string()) + "\" is not 1");
    std::set<int> slots;
    std::set<std::string, std::less<>> names;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        // Comments and stray text between the elements are passed over without a problem.
        if (n.type() != pugi::node_element) continue;
        auto problem = [&](std::string message) {
            problems.push_back({.Line = doc.LineOf(n), .Message = std::move(message)});
        };
        if (std::string_view(n.name()) != "Layer") {
            problem("unknown element <" + std::string(n.name()) + ">");
            continue;
        }
        Entry e;
        e.name = n.attribute("name").as_string();
        if (!engine::XmlConvert::TryParse(std::string_view(n.attribute("index").as_string()), e.index) ||
            e.index < 0 || e.index >= engine::LayerMask::kLayerCount) {
            problem(std::string("index \"") + n.attribute("index").as_string() + "\" is not 0..31");
            continue;
        }
        if (IsEngineLayer(e.index)) {
            problem("slot " + std::to_string(e.index) + " is the engine's own");
            continue;
        }
        if (e.name.empty()) {
            problem("a layer without a name");
            continue;
        }
        // insert both records the slot and tells whether it was new, so the first row to claim a
        // slot keeps it and later ones are reported.
        if (!slots.insert(e.index).second) {
            problem("slot " + std::to_string(e.index) + " is named twice");
            continue;
        }
        if (!names.insert(e.name).second) {
            problem("the name \"" + e.name + "\" is given twice");
            continue;
        }
        entries.push_back(std::move(e));
    }
    return true;
}

// A floor is recognised by names alone: an entry counts when the table also has its name plus
// "Triggers" and its name plus "NPCWalkable". With A at 8, ATriggers at 9 and ANPCWalkable at 10,
// the result is {8, 9, 10}. An entry lacking either partner is no floor. Load relies on this order
// when it uses f[0] and f[2].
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
    std::string text, readError;
    if (!engine::Files::ReadText(*path, text, &readError)) {
        engine::Log::Error(*path + ": " + readError);
        return false;
    }
    std::vector<Entry> entries;
    std::vector<engine::SourceError> problems;
    if (engine::SourceError error; !Parse(text, entries, problems, error)) {
        engine::Log::Error(*path + ": " + error.ToString());
        return false;
    }
    for (const auto& p : problems) engine::Log::Error(*path + ": " + p.ToString() + " (skipped)");
    // If slot 9 already has a name that the table gives to slot 8, slot 9 is blanked before slot 8
    // takes the name.
    for (const Entry& e : entries) {
        // A name given to a slot of the engine's table elsewhere must not answer for two slots.
        if (const int old = engine::LayerMask::NameToLayer(e.name); old >= 0 && old != e.index)
            engine::LayerMask::SetLayerName(old, "");
        engine::LayerMask::SetLayerName(e.index, e.name);
    }
    const std::vector<std::vector<int>> floors = FloorLayers(entries);
    // Characters of a floor walk through its NPC-walkable colliders (doors); the player's layer
    // still collides with them.
    for (const std::vector<int>& f : floors) engine::Physics2D::IgnoreLayerCollision(f[0], f[2], true);
    // Separates the floors from each other. Starting b at a + 1 visits each pair once and never
    // pairs a floor with itself, so collisions within a floor are not changed here. Three floors
    // make 3 pairs of 9 layer combinations, 27 calls. Layers outside the floor groups are not
    // touched.
    for (size_t a = 0; a < floors.size(); ++a) {
        for (size_t b = a + 1; b < floors.size(); ++b) {
            for (int la : floors[a]) {
                for (int lb : floors[b]) engine::Physics2D::IgnoreLayerCollision(la, lb, true);
            }
        }
    }
    return true;
}
