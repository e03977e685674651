// Mission object: the look of each objective.
#include "regime/MissionObject.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemObject.h"

// Drives an object through stages: progress picks one entry of objectives, and that entry decides
// the sprite, the visible children, the wanted item, its sound, and the hint, text and recipe
// parts. Start shows the authored stage; later a delivery asks IsCorrectItem and then calls
// IncrementProgress, which steps progress and refreshes the look. Progress can run one past the
// last objective, so the code checks IsValidProgress before it indexes.
ENGINE_REGISTER_COMPONENT(MissionObject)

void MissionObject::Objective::DescribeFields(engine::FieldTable<Objective>& f) {
    ENGINE_FIELD(f, atlas);
    ENGINE_FIELD(f, sprite);
    ENGINE_FIELD(f, objectsToEnable);
    ENGINE_FIELD(f, progressText);
    ENGINE_FIELD(f, hintText);
    ENGINE_FIELD(f, hintRecipe);
    ENGINE_FIELD(f, hintHideInJournal);
    ENGINE_FIELD(f, craftFinalItem);
    ENGINE_FIELD(f, craftItemIn1);
    ENGINE_FIELD(f, craftItemIn2);
    ENGINE_FIELD(f, craftItemIn3);
    ENGINE_FIELD(f, requiredItem);
    ENGINE_FIELD(f, correctItemAudio);
}

void MissionObject::DescribeFields(engine::FieldTable<MissionObject>& f) {
    ENGINE_FIELD(f, progress);
    ENGINE_FIELD(f, requiredProgress);
    ENGINE_FIELD(f, m_MissionObjectID);
    ENGINE_FIELD(f, objectives);
}

void MissionObject::SetupFromProgress() {
    if (!IsValidProgress(progress)) {
        engine::Log::Error("progress " + std::to_string(progress) + " is no objective of the " +
                               std::to_string(objectives.size()) + " it has",
                           GetName());
        return;
    }
    const Objective& objective = objectives[static_cast<size_t>(progress)];
    // A stage without a full picture keeps the sprite of the stage before.
    if (auto* renderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
        renderer && !objective.atlas.empty() && !objective.sprite.empty()) {
        renderer->SetSprite(engine::ArtLibrary::GetSprite(objective.atlas, objective.sprite));
    }
    // Visibility is set anew for each child, not added to the last stage's: with children A and B,
    // a stage listing only B hides A, so a child that should stay visible must be named again.
    for (engine::Transform* child : GetTransform()->GetChildren()) {
        engine::GameObject* go = child->GetGameObject();
        const auto& names = objective.objectsToEnable;
        go->SetActive(std::find(names.begin(), names.end(), go->GetName()) != names.end());
    }
}

std::optional<Hint> MissionObject::GetProgressHint() const {
    if (!IsValidProgress(progress)) return std::nullopt;
    const Objective& stage = objectives[static_cast<size_t>(progress)];
    // Either part alone makes a hint; one with only a recipe goes out with an empty text key.
    if (stage.hintText.empty() && stage.hintRecipe.empty()) return std::nullopt;
    Hint hint;
    hint.m_str_key = stage.hintText;
    hint.m_recipe_given = stage.hintRecipe;
    hint.m_hide_in_journal = stage.hintHideInJournal;
    return hint;
}

std::string MissionObject::GetProgressText() const {
    return IsValidProgress(progress) ? objectives[static_cast<size_t>(progress)].progressText : std::string();
}

std::optional<ItemCrafting::ItemCombo> MissionObject::GetProgressCraftItem() const {
    if (!IsValidProgress(progress)) return std::nullopt;
    const Objective& stage = objectives[static_cast<size_t>(progress)];
    // Turns an empty name into nullopt, so a part the stage leaves alone differs from one it
    // replaces. With only craftItemIn1 set, the combo holds that name and three nullopts.
    auto part = [](const std::string& name) -> std::optional<std::string> {
        if (name.empty()) return std::nullopt;
        return name;
    };
    ItemCrafting::ItemCombo combo{part(stage.craftFinalItem), part(stage.craftItemIn1),
                                  part(stage.craftItemIn2), part(stage.craftItemIn3)};
    if (!combo.finalItem && !combo.itemIn1 && !combo.itemIn2 && !combo.itemIn3) return std::nullopt;
    return combo;
}

void MissionObject::IncrementProgress() {
    if (CheckMissionOjectWinState()) return;
    if (IsValidProgress(progress)) {
        // The sound belongs to the stage being left, so it is fetched before progress moves on.
        engine::AudioClip* clip = objectives[static_cast<size_t>(progress)].correctItemAudio;
        if (auto* source = clip ? GetComponent<engine::AudioSource>() : nullptr) source->PlayOneShot(clip);
    }
    ++progress;
    // With 3 objectives and no authored requiredProgress, the delivery at stage 2 makes progress
    // 3. That indexes nothing, so the last look stays and SetupFromProgress is not called to log
    // an error.
    if (IsValidProgress(progress)) SetupFromProgress();
}

bool MissionObject::IsCorrectItem(const engine::GameObject* item) const {
    // Both tests are needed: with requiredProgress 2 and 3 objectives, stage 2 is a valid index
    // but the object is already complete and takes nothing.
    if (!IsValidProgress(progress) || CheckMissionOjectWinState()) return false;
    const std::string& wanted = objectives[static_cast<size_t>(progress)].requiredItem;
    const ItemObject* io = item ? item->GetComponent<ItemObject>() : nullptr;
    return io && !wanted.empty() && io->sName == wanted;
}
