// Mission object: the stages and their looks.
#include "regime/MissionObject.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(MissionObject)

void MissionObject::Objective::DescribeFields(engine::FieldTable<Objective>& f) {
    ENGINE_FIELD(f, atlas);
    ENGINE_FIELD(f, sprite);
    ENGINE_FIELD(f, objectsToEnable);
    ENGINE_FIELD(f, requiredItem);
    ENGINE_FIELD(f, correctItemAudio);
    ENGINE_FIELD(f, progressText);
    ENGINE_FIELD(f, progressHint);
    ENGINE_FIELD(f, progressCraftItem);
}

void MissionObject::DescribeFields(engine::FieldTable<MissionObject>& f) {
    ENGINE_FIELD(f, progress);
    ENGINE_FIELD(f, requiredProgress);
    ENGINE_FIELD(f, m_MissionObjectID);
    ENGINE_FIELD(f, objectives);
}

const MissionObject::Objective* MissionObject::Current() const {
    return IsValidProgress(progress) ? &objectives[static_cast<size_t>(progress)] : nullptr;
}

void MissionObject::SetupFromProgress() {
    if (!IsValidProgress(progress)) {
        engine::Log::Error("progress " + std::to_string(progress) + " is no objective of the " +
                               std::to_string(objectives.size()) + " it has",
                           GetName());
        return;
    }
    const Objective& objective = objectives[static_cast<size_t>(progress)];
    if (auto* renderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
        renderer && !objective.atlas.empty() && !objective.sprite.empty()) {
        renderer->SetSprite(engine::ArtLibrary::GetSprite(objective.atlas, objective.sprite));
    }
    for (engine::Transform* child : GetTransform()->GetChildren()) {
        engine::GameObject* go = child->GetGameObject();
        const auto& names = objective.objectsToEnable;
        go->SetActive(std::find(names.begin(), names.end(), go->GetName()) != names.end());
    }
}

void MissionObject::IncrementProgress() {
    if (CheckMissionOjectWinState() || progress + 1 >= static_cast<int>(objectives.size())) return;
    if (const Objective* stage = Current(); stage && stage->correctItemAudio) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(stage->correctItemAudio);
    }
    ++progress;
    SetupFromProgress();
}

bool MissionObject::IsCorrectItem(const engine::GameObject* item) const {
    const Objective* stage = Current();
    const ItemObject* io = item ? item->GetComponent<ItemObject>() : nullptr;
    return stage && io && !stage->requiredItem.empty() && io->sName == stage->requiredItem;
}

std::string MissionObject::GetProgressHint() const {
    const Objective* stage = Current();
    return stage ? stage->progressHint : std::string();
}

std::string MissionObject::GetProgressText() const {
    const Objective* stage = Current();
    return stage ? stage->progressText : std::string();
}

std::string MissionObject::GetProgressCraftItem() const {
    const Objective* stage = Current();
    if (!stage || stage->progressCraftItem.empty()) return {};
    const int n = static_cast<int>(stage->progressCraftItem.size());
    return stage->progressCraftItem[static_cast<size_t>(engine::Random::Range(0, n))];
}
