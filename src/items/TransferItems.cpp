// Item transfers: the use by the player or an AI worker, and the context button each frame.
#include "items/TransferItems.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "hud/UIInventoryItem.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"

// Moves items of listed kinds between a map object's container and whoever interacts with it, and
// keeps the context button in step with what such a use could do. Start hooks
// OnCharacterInteraction into the object's ObjectInteraction; that method picks one of four
// single-item moves by direction and by player or AI, and repeats it until a Step result or the
// count ends the use. Update works separately each frame, reading the same kinds, container and
// player selection without moving anything.
ENGINE_REGISTER_COMPONENT(TransferItems)

void TransferItems::DescribeFields(engine::FieldTable<TransferItems>& f) {
    ENGINE_FIELD(f, transferType);
    ENGINE_FIELD(f, itemTypePrefabs);
    ENGINE_FIELD(f, randomItemType);
    ENGINE_FIELD(f, numberToTransfer);
    ENGINE_FIELD(f, usableOutsideOfJobTime);
    ENGINE_FIELD(f, takeSound);
    ENGINE_FIELD(f, giveSound);
}

void TransferItems::Start() {
    if (auto* interaction = GetComponent<ObjectInteraction>()) {
        // The callback holds a Ref instead of a raw this, so a call that arrives after this
        // component is gone does nothing.
        engine::Ref<TransferItems> self(this);
        interaction->interactCallback = [self](Character* user) {
            if (TransferItems* point = self.Get()) point->OnCharacterInteraction(user);
        };
    }
    ownersContainer = GetComponent<ItemContainer>();
    if (engine::GameObject* player = engine::GameObject::Find("Player"))
        m_players_inventory = player->GetComponent<ItemInventory>();
    m_AcInfo = GetComponent<ActivityInfo>();
}

bool TransferItems::IsUsableNow() const {
    return usableOutsideOfJobTime || RoutineManager::ActiveRoutineType() == RoutineManager::Routines::JobTime;
}

// Returns the inventory found in Start, or looks it up through the Player instance while there is
// none. The result can still be null, and callers check for it.
ItemInventory* TransferItems::PlayersInventory() {
    if (!m_players_inventory) {
        // A player made after this point started.
        if (Player* player = Player::GetInstance())
            m_players_inventory = player->GetGameObject()->GetComponent<ItemInventory>();
    }
    return m_players_inventory.Get();
}

bool TransferItems::Lists(const std::string& name) const {
    for (const engine::Template* kind : itemTypePrefabs) {
        if (kind && kind->GetName() == name) return true;
    }
    return false;
}

// The kind order outranks the container order: with kinds A, B and contents B, A the item A is
// returned. A use tries kinds in the same order, so the button pictures the kind that would be
// handed out first.
engine::GameObject* TransferItems::FirstListedItem() const {
    const ItemContainer* own = ownersContainer.Get();
    if (!own) return nullptr;
    for (const engine::Template* kind : itemTypePrefabs) {
        if (!kind) continue;
        for (const auto& ref : own->GetContents()) {
            if (engine::GameObject* go = ref.Get(); go && go->GetName() == kind->GetName()) return go;
        }
    }
    return nullptr;
}

const engine::Sprite* TransferItems::SpriteOf(const engine::GameObject* item) {
    // The art library keeps the picture alive.
    return UIInventoryItem::PictureOf(item).get();
}

// ---------------------------------------------------------------- the context button

void TransferItems::Update() {
    ActivityInfo* info = m_AcInfo.Get();
    if (!info) return;
    const char* icon = "";
    const char* label = "";
    const engine::Sprite* sprite = nullptr;
    if (!itemTypePrefabs.empty() && IsUsableNow()) {
        const engine::GameObject* item = nullptr;
        if (transferType == TransferTypeEnum::Give) {
            item = FirstListedItem();
            label = kGiveLabel;
        } else {
            const engine::GameObject* selected = PlayersSelectedItem();
            // An item of an unlisted kind counts as no item, which hides the button below.
            if (selected && Lists(selected->GetName())) item = selected;
            label = kTakeLabel;
        }
        if (item) {
            icon = kIcon;
            sprite = SpriteOf(item);
        } else {
            // The empty label is the sign for "nothing to offer": it makes InteractionInfoIsValid
            // false further down.
            label = "";
        }
    }
    info->InteractionInfoIsValid = *label != '\0';
    // Written only when they change: no text is made each frame.
    if (info->InteractionIcon != icon) info->InteractionIcon = icon;
    if (info->InteractionLabel != label) info->InteractionLabel = label;
    info->InteractionIcon2 = sprite;
}

// ---------------------------------------------------------------- the use

void TransferItems::OnCharacterInteraction(Character* user) {
    if (!user || itemTypePrefabs.empty() || !IsUsableNow()) return;
    ItemContainer* own = ownersContainer.Get();
    if (!own) {
        // Logged once per instance, however often the point is used.
        if (!m_ReportedNoContainer)
            engine::Log::Error("the transfer point has no item container", GetGameObject()->GetName());
        m_ReportedNoContainer = true;
        return;
    }
    const bool isPlayer = user->GetGameObject()->CompareTag("Player");
    int moved = 0;
    bool wrongItem = false;
    bool stop = false;
    // Each pass of this loop is one sweep over the kinds. With numberToTransfer 3, kinds A and B,
    // and a dispenser holding two A and one B, the first sweep moves A and B, the second moves A,
    // and the count of 3 ends the use.
    while (moved < numberToTransfer && !stop) {
        bool sweepMoved = false;
        for (const engine::Template* kind : itemTypePrefabs) {
            if (moved >= numberToTransfer || stop) break;
            if (!kind) continue;
            Step step;
            if (transferType == TransferTypeEnum::Take) {
                step = isPlayer ? TakeFromPlayer(kind->GetName(), *own)
                                : TakeFromAI(*user, kind->GetName(), *own);
            } else {
                step = isPlayer ? GiveToPlayer(*user, kind->GetName(), *own)
                                : GiveToAI(*user, kind->GetName(), *own);
            }
            switch (step) {
                case Step::Moved:
                    ++moved;
                    sweepMoved = true;
                    break;
                // Does not stop the sweep, because a later kind may match: with kinds A and B and
                // B selected, A reports WrongItem and B then moves.
                case Step::WrongItem:
                    wrongItem = true;
                    break;
                // An empty selection would fail for every other kind too, so the sweep ends here.
                case Step::NothingOffered:
                    wrongItem = true;
                    stop = true;
                    break;
                case Step::Stop:
                    stop = true;
                    break;
                case Step::NoMatch:
                    break;
            }
        }
        // A sweep without a move would only repeat itself, and the loop would not end.
        if (!sweepMoved) break;
    }
    // Only TakeFromPlayer reports the results that set wrongItem, so AI uses and dispensers do not
    // raise the event. The check on moved drops mismatches met on the way to a successful move.
    if (wrongItem && moved == 0) FailedTransfer.Raise();
}

engine::GameObject* TransferItems::PlayersSelectedItem() {
    const Player* player = Player::GetInstance();
    const ItemInventory* inventory = PlayersInventory();
    // The fist counts as an empty hand, even if the inventory still has a selected slot.
    if (!inventory || (player && player->bFistSelected)) return nullptr;
    return inventory->GetSelectedItem();
}

// Moves the selected item into the container. A full container is checked first and gives Stop, so
// a full drop-off is not reported as a wrong item.
TransferItems::Step TransferItems::TakeFromPlayer(const std::string& kind, ItemContainer& own) {
    if (own.IsFull()) return Step::Stop;
    ItemInventory* inventory = PlayersInventory();
    engine::GameObject* selected = PlayersSelectedItem();
    // Nothing (more) to offer ends the use.
    if (!selected) return Step::NothingOffered;
    if (selected->GetName() != kind) return Step::WrongItem;
    // Asked before the item leaves the inventory, since this path has no step that would put it
    // back.
    if (!own.CanItemBeAdded(selected)) return Step::Stop;
    Player* player = Player::GetInstance();
    if (player && player->character) PlayForPlayer(*player->character, giveSound);
    // The inventory cannot be null here: PlayersSelectedItem returns null without one, which has
    // already ended the use.
    inventory->RemoveSelectedItem();
    if (player) player->UnequipItem(selected, true);
    own.AddItem(selected, false, true, true);
    return Step::Moved;
}

TransferItems::Step TransferItems::TakeFromAI(Character& user, const std::string& kind, ItemContainer& own) {
    if (own.IsFull()) return Step::Stop;
    ItemContainer* pockets = user.inventory.Get();
    engine::GameObject* item = pockets ? pockets->RemoveItemByName(kind, false, false) : nullptr;
    if (!item) return Step::NoMatch;
    if (!own.AddItem(item, false, true, true)) {
        // The item had to leave the pockets before the container could refuse it, so a refusal
        // returns it and ends the use.
        pockets->AddItem(item, true, true, true);
        return Step::Stop;
    }
    return Step::Moved;
}

TransferItems::Step TransferItems::GiveToPlayer(Character& user, const std::string& kind,
                                                ItemContainer& own) {
    ItemInventory* inventory = PlayersInventory();
    if (!inventory) return Step::Stop;
    // Checked before each item and before looking into the dispenser. With one free slot and
    // numberToTransfer 3, the first item moves, then the box appears and the use stops; a full
    // player sees the box even at an empty dispenser.
    if (inventory->IsFull()) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
        return Step::Stop;
    }
    engine::GameObject* item = own.RemoveItemByName(kind, false, false);
    if (!item) return Step::NoMatch;
    if (!inventory->AddItem(item)) {
        // Refused although not full: back where it was, so nothing is lost.
        own.AddItem(item, true, true, true);
        return Step::Stop;
    }
    PlayForPlayer(user, takeSound);
    return Step::Moved;
}

TransferItems::Step TransferItems::GiveToAI(Character& user, const std::string& kind, ItemContainer& own) {
    ItemContainer* pockets = user.inventory.Get();
    // Room is checked before anything leaves the container; a full worker ends the use without a
    // message.
    if (!pockets || pockets->IsFull()) return Step::Stop;
    engine::GameObject* item = own.RemoveItemByName(kind, false, false);
    if (!item) return Step::NoMatch;
    if (!pockets->AddItem(item, false, true, true)) {
        // Refused although not full: the item returns to the container it came from.
        own.AddItem(item, true, true, true);
        return Step::Stop;
    }
    return Step::Moved;
}

// Plays through the character's own AudioSource; a missing clip or source just means silence.
void TransferItems::PlayForPlayer(Character& user, engine::AudioClip* clip) {
    if (!clip) return;
    if (auto* source = user.GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, kSoundVolume);
}
