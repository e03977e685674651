// The scripted tutorial level; so far the question every subsystem asks of it and its object registry.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// The stage machine and its panels come with the tutorial.
class TutorialLevelMan {
public:
    // The selected map is the tutorial prison (its settings record is marked IsTutorial). It
    // depends only on the selected map, so it can be asked before the level exists; false when
    // no map is selected.
    static bool IsTutorialLevel();
    // Whether the tutorial lets the player drop items now; the stages that forbid it come with the
    // tutorial, so far it always does.
    static bool CanDropItems() { return true; }
    // The stage where the player carries a desk to DeskTargetPosition; never before the stage
    // machine exists.
    static bool IsAtMoveDeskStage() { return false; }
    static engine::Vector3 DeskTargetPosition() { return {}; }

    // Registers a map object under a key while the map loads; the first registration of a key
    // wins. An entry whose object has been destroyed (a previous level's) counts as absent.
    // Null objects and empty keys are ignored.
    static void AddItem(const std::string& key, engine::GameObject* obj);
    // The object registered under the key, or null.
    static engine::GameObject* GetItem(const std::string& key);
    static void ClearItems();

private:
    static std::map<std::string, engine::Ref<engine::GameObject>> s_Items;
};
