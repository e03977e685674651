// Spawning the scene objects a map object's spawn entries name, and placing them.
#include <string>
#include <string_view>
#include <vector>

#include "characters/Character.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/LoadingManager.h"
#include "framework/Saveable.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"

namespace Pellan {
namespace {

namespace MP = MapProperties;

std::string Describe(const Pellan::MapObject& obj) {
    return "map object \"" + obj.Name + "\"";
}

// Reads one property of entry n by building its name, hashing it and looking it up. A missing
// property comes back as "", which the callers take as "not given", or as the end of the entries
// for the prefab name.
std::string EntryText(const Pellan::MapObject& obj, int n, std::string_view suffix) {
    return obj.GetPropertyAsString(PropertyCollection::Hash(MP::SpawnEntryName(n, suffix)));
}

// The tags whose spawned objects get character info and animations in SpawnMapObjects. The match
// is exact, so "guard" is no character.
bool IsCharacterTag(const std::string& tag) {
    return tag == "Inmate" || tag == "Guard" || tag == "Survivor" || tag == "Zombie" || tag == "ZombieGuard";
}

// Every "(Clone)" removed, with the blank the engine puts before it.
std::string WithoutClone(std::string name) {
    // The spaced form goes first: with "(Clone)" first, "Bed (Clone)" would keep its trailing
    // blank. Each search starts again from the front, so repeated marks all go:
    // "Bed(Clone)(Clone)" becomes "Bed".
    for (std::string_view clone : {std::string_view(" (Clone)"), std::string_view("(Clone)")}) {
        for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
            name.erase(at, clone.size());
    }
    return name;
}

// Some component of the object or of a descendant (inactive ones included) registered the message.
bool HandlesMessage(engine::GameObject* go, std::string_view name) {
    // Depth first: the object's own components, then each child's subtree, ending at the first
    // component found.
    for (engine::Component* c : go->GetComponentList()) {
        if (engine::MessageRegistry::Find(c, name)) return true;
    }
    for (engine::Transform* child : go->GetTransform()->GetChildren()) {
        if (HandlesMessage(child->GetGameObject(), name)) return true;
    }
    return false;
}

void MoveToLayer(engine::GameObject* go, const std::string& name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // A negative index means the name is no known layer; the object then keeps the layer it
    // already has.
    if (layer >= 0) {
        go->SetLayer(layer);
    } else {
        engine::Log::Warning("unknown physics layer \"" + name + "\" for a spawned object", go->GetName());
    }
}

// Messages n "-prefab sendmessage " m, m = 0, 1, ... up to the first empty one: a registered
// method name, "|" and its text, broadcast to the object and its descendants. The spawned objects
// are inactive while the map loads (its root is), so inactive objects receive them too.
void SendSpawnMessages(const Pellan::MapObject& obj, int n, engine::GameObject* go) {
    const std::string prefix = MP::SpawnEntryName(n, MP::SpawnSuffix::SendMessage);
    for (int m = 0;; ++m) {
        const std::string text =
            obj.GetPropertyAsString(PropertyCollection::Hash(prefix + std::to_string(m)));
        // The first empty message ends the list, so numbers must have no gap: with messages 0 and
        // 2 but no 1, only 0 is sent.
        if (text.empty()) break;
        const size_t bar = text.find('|');
        // Exactly one bar is accepted. "Open|3" calls Open with "3" and "Open|" calls it with an
        // empty text, while "Open" and "Open|3|4" are reported and left out.
        if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos) {
            engine::Log::Warning(Describe(obj) + ": message \"" + text +
                                     "\" is not a method name and one argument separated by \"|\"; not sent",
                                 go->GetName());
            // A malformed message costs only itself; the next number is still read.
            continue;
        }
        const std::string method = text.substr(0, bar);
        if (!HandlesMessage(go, method)) {
            engine::Log::Warning(Describe(obj) +
                                     ": no component of the spawned object handles the message \"" + method +
                                     "\"; not sent",
                                 go->GetName());
            continue;
        }
        // The argument goes out as text even when it looks like a number, so a handler has to
        // accept a string.
        engine::BroadcastMessage(go, method, text.substr(bar + 1), true);
    }
}
}  // namespace

// Works through the object's spawn entries 0, 1, ... until one has no prefab name. A refused path,
// a missing template or a failed copy skips just that entry. The copy is placed, layered and named
// before the manager and character steps receive it, and messages come near the end, when the
// components have had their setup.
void Map::SpawnMapObjects(const Pellan::MapObject& obj, const std::string& sortingLayer, int materialSetIndex,
                          int materialIndex, engine::GameObject* colliderObject, bool is2D,
                          bool /*addTileName*/, engine::GameObject* parentLayerObject,
                          engine::GameObject* managers) {
    engine::GameObject* root = MapObject.Get();
    for (int n = 0;; ++n) {
        const std::string templateName = EntryText(obj, n, MP::SpawnSuffix::Prefab);
        // Entries must be numbered without gaps, since the first empty name ends the loop and
        // hides later ones.
        if (templateName.empty()) break;
        // Tested only once an entry exists, so objects that spawn nothing raise no error on a map
        // without a root.
        if (!root) {
            engine::Log::Error(Describe(obj) + ": the map has no root object to spawn under");
            return;
        }
        // 1. The template, by a path that must stay inside the data folders.
        const std::string path = EntryText(obj, n, MP::SpawnSuffix::Path) + templateName;
        // The folder and the name are joined with no separator, so the folder text has to end in
        // its own slash: "Props/" and "Bed" give "Props/Bed". The check below runs on the joined
        // text because either part could lead outside.
        std::string why;
        if (!engine::DataRoots::IsSafeRelativePath(path, &why)) {
            engine::Log::Error(Describe(obj) + ": the template path \"" + path + "\" is refused (" + why +
                               "); entry " + std::to_string(n) + " skipped");
            continue;
        }
        const engine::Template* source = engine::Resources::Load<engine::Template>(path);
        if (!source) {
            engine::Log::Warning(Describe(obj) + ": no template \"" + path + "\"; entry " +
                                 std::to_string(n) + " skipped");
            continue;
        }
        // 2, 6. The copy, under the layer object (or the root) at the object's centre.
        engine::InstantiateOptions options;
        // Parenting happens in the instantiation itself, so the local position set below is
        // already relative to the final parent.
        options.parent = (parentLayerObject ? parentLayerObject : root)->GetTransform();
        engine::GameObject* go = engine::Instantiate(source, options);
        if (!go) continue;
        // The y is negated because map coordinates grow downwards and scene coordinates upwards: a
        // centre of (12, 5) lands at (12, -5). Without a depth property z is 0.
        const engine::Vector2 centre = obj.Bounds.center();
        go->GetTransform()->SetLocalPosition({centre.x, -centre.y,
                                              obj.GetPropertyAsFloat(PropertyCollection::Hash(
                                                  MP::SpawnEntryName(n, MP::SpawnSuffix::ZDepth)))});
        // 3. The layer's material.
        if (materialSetIndex != -1 && materialIndex != -1)
            MapMaterials::SetObjectsMaterial(go, materialSetIndex, materialIndex, true);
        // 4. The floor's physics layer in place of the generic ones.
        if (m_DefaultLayerNumber < 0) m_DefaultLayerNumber = engine::LayerMask::NameToLayer("Default");
        // Both generic layer numbers are looked up on first need and kept in members; one that is
        // still negative is looked up again at the next spawn.
        if (m_DefaultNPCWalkableLayerNumber < 0)
            m_DefaultNPCWalkableLayerNumber = engine::LayerMask::NameToLayer("NPCWalkable");
        // Only copies on one of the two generic layers move to the floor's; a template with a
        // layer of its own keeps it. The sorting layer's name doubles as the physics layer's name,
        // with "NPCWalkable" appended for the second kind.
        if (go->GetLayer() == m_DefaultLayerNumber) {
            MoveToLayer(go, sortingLayer);
        } else if (m_DefaultNPCWalkableLayerNumber >= 0 &&
                   go->GetLayer() == m_DefaultNPCWalkableLayerNumber) {
            MoveToLayer(go, sortingLayer + "NPCWalkable");
        }
        // 5. The template's name.
        go->SetName(WithoutClone(source->GetName()));
        // A name on the map object wins over the template's. It belongs to the object and not to
        // the entry, so all copies from several entries share it.
        if (std::string named = MP::ObjectName.Read(obj); !named.empty()) go->SetName(named);
        // 7. The managers.
        AddOwnerID(go, obj, managers);
        // The setup calls from here to SetupTutorialObjects run for every copy without a test
        // here; they come after naming and layering, so they see the final name and layer.
        AddToRoomManager(go, obj, managers);
        AddToDoorManager(go, obj, managers);
        SetupGuardTower(go, obj, managers);
        SetupMine(go, obj, managers);
        SetupZipWire(go, obj);
        SetupTutorialObjects(go, obj);
        // 8, 9. People.
        if (IsCharacterTag(go->GetTag())) {
            AddCharacterInfo(go, obj);
            // A character without its animations is removed at once, and the remaining steps,
            // including messages and save registration, are skipped for it.
            if (!AddCharacterAnimations(go, obj)) {
                engine::DestroyImmediate(go);
                continue;
            }
        }
        // Compares the prefab name without its folder, in exact case. It does not depend on the
        // tag, so the name is set even when the character branch above was passed over.
        if (templateName == "Reindeer") {
            const std::string name = MP::CharacterName.Read(obj);
            Character* character = go->GetComponent<Character>();
            if (!name.empty() && character) character->characterName = name;
        }
        // 10. Stocked containers.
        SetupItemInventory(go, obj, managers);
        // 11. Turn, mirror and picture.
        if (std::string d = EntryText(obj, n, MP::SpawnSuffix::Direction); !d.empty())
            TurnSpawnedObject(go, d);
        if (std::string f = EntryText(obj, n, MP::SpawnSuffix::Flip); !f.empty()) MirrorSpawnedObject(go, f);
        // Turn and flip change the transform and this changes the renderer, so one entry can use
        // all three together.
        if (std::string s = EntryText(obj, n, MP::SpawnSuffix::Sprite); !s.empty()) SetSpawnedSprite(go, s);
        // 12. The map object's collider.
        if (obj.Type != MP::kNoColliderType && obj.GetPropertyAsBoolean(PropertyCollection::Hash(
                                                   MP::SpawnEntryName(n, MP::SpawnSuffix::AddCollider)))) {
            // A null collider object copies nothing. It is reported only when the map object asks
            // for detached prefabs, where the request for a collider contradicts the detaching.
            if (colliderObject) {
                CopyCollider(obj, colliderObject, go, is2D);
            } else if (MP::DetachPrefab.Read(obj)) {
                engine::Log::Warning(
                    Describe(obj) +
                    ": \"detach prefab\" keeps the collider off the spawned objects; none copied");
            }
        }
        // 13. Messages.
        SendSpawnMessages(obj, n, go);
        // 14. Saveables wait for the loader's registration step.
        for (engine::Component* c : go->GetComponentList()) {
            // The cast gives null for components that are not saveable. Only the copy's own
            // components are looked at, not those of its children, and those that register
            // themselves are left out here.
            auto* saveable = dynamic_cast<Saveable*>(c);
            if (saveable && !saveable->RegistersItself()) LoadingManager::AddSaveRegister(saveable);
        }
    }
}

// Adds a quarter-turn multiple to the rotation the template already has, so a template standing at
// 90 and turned "left" ends at 180.
void Map::TurnSpawnedObject(engine::GameObject* go, const std::string& direction) {
    if (!go) return;
    const std::string d = engine::AsciiLower(direction);
    // "up" and unknown words both give 0 and leave the rotation alone.
    const float angle = d == "down" ? 180.0f : d == "right" ? 270.0f : d == "left" ? 90.0f : 0.0f;
    engine::Transform* t = go->GetTransform();
    t->SetLocalRotation(t->GetLocalRotation() + angle);
}

// Sets the whole local scale, so a scale the template had is replaced by 1 or -1 on each axis. An
// unknown word gives (1, 1, 1).
void Map::MirrorSpawnedObject(engine::GameObject* go, const std::string& flip) {
    if (!go) return;
    const std::string f = engine::AsciiLower(flip);
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    if (f == "vertical") {
        scale.y = -1.0f;
    } else if (f == "horizontal") {
        scale.x = -1.0f;
    }
    go->GetTransform()->SetLocalScale(scale);
}

void Map::SetSpawnedSprite(engine::GameObject* go, const std::string& path) {
    if (!go) return;
    std::string why;
    // The sprite path comes from map data like the template path and passes the same check before
    // it is used.
    if (!engine::DataRoots::IsSafeRelativePath(path, &why)) {
        engine::Log::Error("the sprite path \"" + path + "\" is refused (" + why + ")", go->GetName());
        return;
    }
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    // Only a renderer on the object itself counts; without one the entry's sprite is silently
    // ignored.
    if (!renderer) return;
    // The last slash divides atlas from sprite: "Atlases/Props/Bed" is sprite "Bed" in atlas
    // "Atlases/Props".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        engine::Log::Error("the sprite path \"" + path + "\" names no atlas (\"Atlases/Name/Sprite\")",
                           go->GetName());
        return;
    }
    // When the atlas yields no such sprite, the template's own picture stays.
    if (auto sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1)))
        renderer->SetSprite(std::move(sprite));
}

}  // namespace Pellan
