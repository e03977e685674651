// An object of a prison's own escape script that shows how far its mission has come.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "items/Hint.h"
#include "items/ItemCrafting.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// progress indexes objectives: each objective has its picture (on the object's own sprite
// renderer) and the child objects shown with it; every other child is hidden.
class MissionObject : public engine::Component {
public:
    struct Objective {
        static constexpr const char* kRecordName = "Objective";
        // The picture: a sprite of an atlas; none when either is empty.
        std::string atlas;
        std::string sprite;
        // Names of the child objects shown at this objective.
        std::vector<std::string> objectsToEnable;
        // What the stage tells: its progress text key; its hint (the product whose recipe it
        // reveals, empty for none; hintText empty and no product: no hint); and the parts of that
        // recipe the stage replaces (empty: kept).
        std::string progressText;
        std::string hintText;
        std::string hintRecipe;
        bool hintHideInJournal = false;
        std::string craftFinalItem;
        std::string craftItemIn1;
        std::string craftItemIn2;
        std::string craftItemIn3;
        // The name of the item (its template's) the stage takes; "" takes none.
        std::string requiredItem;
        // Played once when the stage's item is delivered.
        engine::AudioClip* correctItemAudio = nullptr;

        static void DescribeFields(engine::FieldTable<Objective>& f);
    };

    int progress = 0;
    // The stage that completes the object; below 0 (not authored): past the last objective.
    int requiredProgress = -1;
    std::string m_MissionObjectID;
    std::vector<Objective> objectives;

    bool IsValidProgress(int value) const {
        return value >= 0 && value < static_cast<int>(objectives.size());
    }
    // Shows the objective at progress; nothing (logged) when progress indexes no objective.
    void SetupFromProgress();

    // At requiredProgress (past the last objective when it is not authored).
    bool CheckMissionOjectWinState() const {
        return requiredProgress >= 0 ? progress == requiredProgress
                                     : progress >= static_cast<int>(objectives.size());
    }
    // The stage's sound once, then one stage on and its look; nothing once complete.
    void IncrementProgress();
    // The current stage takes an item and this is one of its kind.
    bool IsCorrectItem(const engine::GameObject* item) const;
    // The current stage's hint; nullopt when it has none or progress indexes no stage.
    std::optional<Hint> GetProgressHint() const;
    // The current stage's progress text key; empty when progress indexes no stage.
    std::string GetProgressText() const;
    // The current stage's recipe parts; nullopt when it names none.
    std::optional<ItemCrafting::ItemCombo> GetProgressCraftItem() const;

    void Start() override { SetupFromProgress(); }
    static void DescribeFields(engine::FieldTable<MissionObject>& f);
};
