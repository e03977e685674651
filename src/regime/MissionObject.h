// An object of a prison's own escape script that the player builds up stage by stage.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// progress indexes objectives (the stages): each has its picture (on the object's own sprite
// renderer), the child objects shown with it (every other child is hidden), the item it needs, the
// sound of its delivery, its task text, hint and recipes. The stage requiredProgress completes the
// object; progress never passes it.
class MissionObject : public engine::Component {
public:
    struct Objective {
        static constexpr const char* kRecordName = "Objective";
        // The picture: a sprite of an atlas; none when either is empty.
        std::string atlas;
        std::string sprite;
        // Names of the child objects shown at this objective.
        std::vector<std::string> objectsToEnable;
        // The name of the item (its template's) the stage takes; "" takes none.
        std::string requiredItem;
        engine::AudioClip* correctItemAudio = nullptr;
        // Text key of the stage's task.
        std::string progressText;
        // The hint whose recipe helps with the stage ("" for none).
        std::string progressHint;
        // Product names of the recipes that make the stage's item.
        std::vector<std::string> progressCraftItem;

        static void DescribeFields(engine::FieldTable<Objective>& f);
    };

    int progress = 0;
    int requiredProgress = 0;
    std::string m_MissionObjectID;
    std::vector<Objective> objectives;

    bool IsValidProgress(int value) const {
        return value >= 0 && value < static_cast<int>(objectives.size());
    }
    // Shows the objective at progress; nothing (logged) when progress indexes no objective.
    void SetupFromProgress();
    // The stage's sound once, one stage on and its look; nothing once complete.
    void IncrementProgress();
    bool CheckMissionOjectWinState() const { return progress == requiredProgress; }
    // The current stage takes an item and this is one of its kind.
    bool IsCorrectItem(const engine::GameObject* item) const;
    std::string GetProgressHint() const;
    std::string GetProgressText() const;
    // One of the stage's recipes at random; "" without any.
    std::string GetProgressCraftItem() const;

    void Start() override { SetupFromProgress(); }
    static void DescribeFields(engine::FieldTable<MissionObject>& f);

private:
    const Objective* Current() const;
};
