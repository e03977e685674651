// A give-or-take point on a map object with an item container: a dispenser that hands out items of
// listed kinds, or a drop-off that accepts them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class Sprite;
class Template;
}  // namespace engine

class ActivityInfo;
class Character;
class ItemContainer;
class ItemInventory;

// Kinds are item templates matched by the template's name, exactly. A use moves items one at a
// time, trying the kinds in list order and starting again after the last, until numberToTransfer
// have moved or a whole sweep moves nothing. Outside the job period a point with
// usableOutsideOfJobTime false neither acts nor offers anything.
//
// A use that moved nothing because the player offered a wrong item or nothing raises
// FailedTransfer once; a use that moved something never does. An item the player's inventory
// refuses goes back into the dispenser silently. Each frame the object's ActivityInfo gets the
// context button: "Take" with the picture of an item the dispenser holds, "Place" with the
// picture of the player's selected item when the drop-off takes it.
class TransferItems : public engine::Component {
public:
    using FailedTransfer_CB = engine::Event<>;
    enum class TransferTypeEnum : int { Give = 0, Take = 1 };

    FailedTransfer_CB FailedTransfer;
    TransferTypeEnum transferType = TransferTypeEnum::Give;
    std::vector<engine::Template*> itemTypePrefabs;
    // Authored; nothing reads it.
    bool randomItemType = false;
    int numberToTransfer = 1;
    bool usableOutsideOfJobTime = true;
    // Played for the player at kSoundVolume: an item comes to him (take) or goes from him (give).
    engine::AudioClip* takeSound = nullptr;
    engine::AudioClip* giveSound = nullptr;
    engine::Ref<ActivityInfo> m_AcInfo;
    engine::Ref<ItemContainer> ownersContainer;
    engine::Ref<ItemInventory> m_players_inventory;

    static constexpr float kSoundVolume = 0.75f;
    static constexpr const char* kGiveLabel = "Text.UI.Take";
    static constexpr const char* kTakeLabel = "Text.UI.TouchContext.Place";
    static constexpr const char* kIcon = "Context_Collect";

    // The use, by the player (tagged "Player") or an AI worker.
    void OnCharacterInteraction(Character* user);
    // The routine allows a use now.
    bool IsUsableNow() const;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<TransferItems>& f);

private:
    // NoMatch: the kind is not there; WrongItem: the player offers another item; NothingOffered:
    // his selected slot is empty (the use ends).
    enum class Step { Moved, NoMatch, WrongItem, NothingOffered, Stop };

    Step TakeFromPlayer(const std::string& kind, ItemContainer& own);
    Step TakeFromAI(Character& user, const std::string& kind, ItemContainer& own);
    Step GiveToPlayer(Character& user, const std::string& kind, ItemContainer& own);
    Step GiveToAI(Character& user, const std::string& kind, ItemContainer& own);
    ItemInventory* PlayersInventory();
    // The item of his selected slot; null while he has the fist chosen.
    engine::GameObject* PlayersSelectedItem();
    void PlayForPlayer(Character& user, engine::AudioClip* clip);
    // The first held item named exactly after a listed kind, kinds in list order; null for none.
    engine::GameObject* FirstListedItem() const;
    bool Lists(const std::string& name) const;
    static const engine::Sprite* SpriteOf(const engine::GameObject* item);

    bool m_ReportedNoContainer = false;
};

ENGINE_ENUM_NAMES(TransferItems::TransferTypeEnum, Give, Take)
