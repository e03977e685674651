// A cell's toilet: its item container, flushing and refilling, blocking and the flood.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine
class Character;
class ItemContainer;
class ToiletWaterFloodManager;

// Beside the toilet's item container, whose owner is the toilet's owner. A flush destroys the
// contents and refills for 50 s; a flush with items may block the toilet instead: the items stay
// and water spreads from it until the toilet is fixed.
class ToiletInteraction : public engine::Component {
public:
    // Chance in [0, 1] that a flush with items blocks the toilet.
    float fBlockChance = 0.0f;
    // The flood template (carries a ToiletWaterFloodManager).
    engine::Template* ToiletWaterFloodTemplate = nullptr;
    engine::AudioClip* flushSound = nullptr;
    float flushSoundVolume = 1.0f;
    engine::Ref<ToiletWaterFloodManager> ToiletWaterFloodManagerInstance;
    float m_ToiletRefillThreshold = 50.0f;

    // The owner id of the container; none without a container.
    std::optional<std::string> GetOwnerID() const;
    ItemContainer* GetItemContainer() const;
    // Nothing without a container, while blocked or while refilling.
    void Flush(Character* flusher);
    // Blocks with probability fBlockChance when the toilet holds an item (statistic 1011 + 1).
    void TryBlockToilet();
    void BlockToilet();
    bool IsBlocked() const { return bToiletBlocked; }
    bool IsToiletRefilling() const { return m_bToiletRefilling; }
    // The refill's progress in [0, 1]; 1 when not refilling.
    float GetToiletRefillPercentage() const;
    // From a save: blocks (a new flood) or unblocks; nothing when already so.
    void SetBlocked(bool bBlocked);
    // A blocked toilet is unblocked (its flood destroyed) and emptied (its items destroyed);
    // nothing when not blocked.
    void FixBlockedToilet();
    // Every item in the container destroyed.
    void EmptyToilet();

    // Registers with the solitary manager, which restores toilets after a solitary stay.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<ToiletInteraction>& f);

private:
    // Tells every item it was flushed, then destroys them.
    void FlushItems();

    bool bToiletBlocked = false;
    bool m_bToiletRefilling = false;
    float m_ToiletRefillProgress = 0.0f;
};
