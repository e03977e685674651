// Mission object: the look of each objective.
#include "regime/MissionObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(MissionObject)

void MissionObject::Objective::DescribeFields(engine::FieldTable<Objective>& f) {
    ENGINE_FIELD(f, atlas);
    ENGINE_FIELD(f, sprite);
    ENGINE_FIELD(f, objectsToEnable);
}

void MissionObject::DescribeFields(engine::FieldTable<MissionObject>& f) {
    ENGINE_FIELD(f, progress);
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
