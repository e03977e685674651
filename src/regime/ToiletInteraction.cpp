// Toilet: owner, container, flushing, blocking and the flood.
#include "regime/ToiletInteraction.h"

#include "ai/AIToiletHandler.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletWaterFloodManager.h"

// Runs a toilet on two independent flags, blocked and refilling, either of which stops a flush.
// Flush starts the refill, lets TryBlockToilet draw for a blockage, and destroys the items only if
// none came. BlockToilet and FixBlockedToilet are a pair that keeps the flag, the flood object and
// the AI's list of blocked toilets in step, so a change of state should go through them. Update
// ends the refill by game time.
ENGINE_REGISTER_COMPONENT(ToiletInteraction)

namespace {
constexpr int kStatToiletsFlooded = StatSystem::ToiletFlooded;
}

void ToiletInteraction::DescribeFields(engine::FieldTable<ToiletInteraction>& f) {
    ENGINE_FIELD(f, fBlockChance);
    ENGINE_FIELD(f, ToiletWaterFloodTemplate);
    ENGINE_FIELD(f, flushSound);
    ENGINE_FIELD(f, flushSoundVolume);
    ENGINE_FIELD(f, m_ToiletRefillThreshold);
}

ItemContainer* ToiletInteraction::GetItemContainer() const {
    return GetGameObject()->GetComponent<ItemContainer>();
}

std::optional<std::string> ToiletInteraction::GetOwnerID() const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return std::nullopt;
    return container->GetOwnerID();
}

void ToiletInteraction::Flush(Character* /*flusher*/) {
    if (!GetItemContainer() || bToiletBlocked || m_bToiletRefilling) return;
    // The refill starts before the draw for a blockage, so it also runs on a flush that blocks. A
    // toilet fixed before the time is up still refuses a flush until then.
    m_bToiletRefilling = true;
    m_ToiletRefillProgress = 0.0f;
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->Play("ToiletFlush");
    if (flushSound) {
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>())
            source->PlayOneShot(flushSound, flushSoundVolume);
    }
    // The items learn they were flushed only when they go: a blocked toilet keeps them.
    TryBlockToilet();
    if (!bToiletBlocked) FlushItems();
}

void ToiletInteraction::TryBlockToilet() {
    const ItemContainer* container = GetItemContainer();
    const float draw = engine::Random::Value();
    // A draw up to and including the chance blocks: at 0.25, a draw of 0.2 blocks and 0.3 does
    // not. The draw is taken even when the toilet is empty.
    if (!container || container->GetItems().empty() || draw > fBlockChance) return;
    BlockToilet();
    // Counted here and not in BlockToilet, so a blockage restored through SetBlocked does not
    // raise the statistic.
    if (StatSystem* stats = StatSystem::TheInstance()) stats->IncStat(kStatToiletsFlooded, 1.0f);
}

void ToiletInteraction::BlockToilet() {
    bToiletBlocked = true;
    // A flood that still exists is kept, so there is never a second one. With no template the
    // toilet is blocked without water.
    if (!ToiletWaterFloodManagerInstance && ToiletWaterFloodTemplate) {
        engine::InstantiateOptions o;
        o.position = GetTransform()->GetPosition();
        engine::GameObject* flood = engine::Instantiate(ToiletWaterFloodTemplate, o);
        if (auto* manager = flood ? flood->GetComponent<ToiletWaterFloodManager>() : nullptr) {
            ToiletWaterFloodManagerInstance = manager;
            manager->Init(GetTransform()->GetPosition(), GetTransform());
        } else if (flood) {
            engine::Log::Error("the flood template has no ToiletWaterFloodManager",
                               GetGameObject()->GetName());
            // Without its manager the flood would not be remembered, and FixBlockedToilet could
            // not remove it later. The toilet still counts as blocked.
            engine::Destroy(flood);
        }
    }
    AIToiletHandler::AddBlockedToilet(GetGameObject());
}

float ToiletInteraction::GetToiletRefillPercentage() const {
    // The threshold test also guards the division below; 20 seconds into a refill of 50 the result
    // is 0.4.
    if (!m_bToiletRefilling || m_ToiletRefillThreshold <= 0.0f) return 1.0f;
    return m_ToiletRefillProgress / m_ToiletRefillThreshold;
}

void ToiletInteraction::FixBlockedToilet() {
    if (!bToiletBlocked) return;
    if (ToiletWaterFloodManager* flood = ToiletWaterFloodManagerInstance.Get()) {
        // Switched off first, so the water goes at once whenever the destruction itself takes
        // effect.
        flood->GetGameObject()->SetActive(false);
        engine::Destroy(flood->GetGameObject());
    }
    ToiletWaterFloodManagerInstance = nullptr;
    bToiletBlocked = false;
    // The items left by the blocked flush go without OnItemFlushed, unlike those in FlushItems.
    EmptyToilet();
    AIToiletHandler::RemoveBlockedToilet(GetGameObject());
}

void ToiletInteraction::SetBlocked(bool bBlocked) {
    // Without this test a repeated call would enter the toilet in the AI's list again.
    if (bBlocked == bToiletBlocked) return;
    if (bBlocked) {
        BlockToilet();
    } else {
        FixBlockedToilet();
    }
    bToiletBlocked = bBlocked;
}

void ToiletInteraction::FlushItems() {
    ItemContainer* container = GetItemContainer();
    if (!container) return;
    // The items are told while the container still holds them; removing them has to wait until the
    // loop over its list is done.
    for (engine::GameObject* item : container->GetItems())
        if (auto* object = item->GetComponent<ItemObject>()) object->OnItemFlushed();
    container->RemoveAllItems(true);
}

void ToiletInteraction::EmptyToilet() {
    if (ItemContainer* container = GetItemContainer()) container->RemoveAllItems(true);
}

void ToiletInteraction::Start() {
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->AddToiletInteraction(this);
}

void ToiletInteraction::Update() {
    if (!m_bToiletRefilling) return;
    m_ToiletRefillProgress += engine::Time::DeltaTime();
    // Clears the progress along with the flag, so the next flush starts from zero.
    if (m_ToiletRefillProgress >= m_ToiletRefillThreshold) {
        m_ToiletRefillProgress = 0.0f;
        m_bToiletRefilling = false;
    }
}

void ToiletInteraction::OnDestroy() {
    // Done whether or not it is blocked, so the AI's list does not keep an object that is going
    // away.
    AIToiletHandler::RemoveBlockedToilet(GetGameObject());
}
