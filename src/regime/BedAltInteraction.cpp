// What a bed holds, how it looks and taking things out of it.
#include "regime/BedAltInteraction.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"

// Lets a bed's picture and buttons follow the items in its container. A change only raises
// m_bRefreshSprites, through the container's observer or directly, and the next Update redraws
// once however many changes came before. InitBed finds the container and the item registry and
// must run before Restock, which does nothing without both. The looks are handed in through the
// sprite setters, and taking things out works in the same order of items as the button that offers
// them.
ENGINE_REGISTER_COMPONENT(BedAltInteraction)

namespace {
constexpr const char* kLog = "Beds";

bool HasFunction(const engine::GameObject* item, ItemFunctionEnum function) {
    const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
    // The lookup gives a negative number when the item lacks the function, so index 0 counts as
    // having it.
    return object && object->ItemHasFunctionality(function) >= 0;
}
}  // namespace

void BedAltInteraction::DescribeFields(engine::FieldTable<BedAltInteraction>& f) {
    ENGINE_FIELD(f, BedsItems);
}

void BedAltInteraction::Start() {
    if (!m_ActivityInfo) m_ActivityInfo = GetComponent<ActivityInfo>();
    if (ObjectInteraction* interaction = GetComponent<ObjectInteraction>())
        interaction->altInteractCallback = [this](Character* c) { AltInteraction(c); };
    // Makes the first Update draw the bed even if its contents never change.
    m_bRefreshSprites = true;
}

void BedAltInteraction::OnDestroy() {
    // The observer captures this object, so a container that outlives it must not keep the
    // callback. m_Observing tells whether a key was ever given out, which the initial key 0
    // cannot.
    if (ItemContainer* container = BedsItems.Get(); container && m_Observing)
        container->UnRegisterObservingALL(m_ObserverKey);
    m_Observing = false;
}

void BedAltInteraction::Update() {
    if (m_bRefreshSprites) RefreshBedSprite();
}

void BedAltInteraction::InitBed() {
    // A later call finds BedsItems set and so does not register a second observer.
    if (!BedsItems) {
        BedsItems = GetComponent<ItemContainer>();
        if (ItemContainer* container = BedsItems.Get()) {
            m_ObserverKey = container->RegisterObservingALL(
                [this](engine::GameObject* item, bool added, ItemContainer* from) {
                    ContentsChanged(item, added, from);
                });
            m_Observing = true;
        } else if (!m_LoggedNoContainer) {
            // InitBed may be called again for the same bed; the flag keeps the error to one entry.
            m_LoggedNoContainer = true;
            engine::Log::Error(GetGameObject()->GetName() + ": a bed without an item container holds nothing",
                               kLog);
        }
    }
    if (!ItemMan) {
        // The registry on "Managers" comes first and the global instance is the fallback. While
        // neither exists, each further call tries again.
        engine::GameObject* managers = engine::GameObject::Find("Managers");
        ItemMan = managers ? managers->GetComponent<ItemManager>() : nullptr;
        if (!ItemMan) ItemMan = ItemManager::GetInstance();
    }
}

void BedAltInteraction::ContentsChanged(engine::GameObject*, bool, ItemContainer*) {
    // The arguments are not needed, because the redraw reads the whole container afresh.
    m_bRefreshSprites = true;
}

ItemContainer* BedAltInteraction::GetItemContainer() const {
    if (ItemContainer* container = BedsItems.Get()) return container;
    return GetGameObject()->GetComponent<ItemContainer>();
}

bool BedAltInteraction::Holds(std::string_view namePart) const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return false;
    for (const auto& ref : container->Items) {
        const engine::GameObject* item = ref.Get();
        // A part of the name is enough. "BedDummy" has no space, so a dummy is not mistaken for a
        // "Bed Sheet".
        if (item && item->GetName().find(namePart) != std::string::npos) return true;
    }
    return false;
}

bool BedAltInteraction::Take(engine::GameObject* item) {
    ItemContainer* container = GetItemContainer();
    // Does not check what the item is; that is up to the callers. After false the caller still has
    // to deal with the item, as Restock does by destroying it.
    if (!container || !container->AddItem(item, false, true, true)) return false;
    m_bRefreshSprites = true;
    return true;
}

bool BedAltInteraction::AddBedSheet(engine::GameObject* bedSheetIn) {
    // Take comes last because it moves the item; a wrong item or a second sheet is turned away
    // before anything changes.
    return HasFunction(bedSheetIn, ItemFunctionEnum::BedSheet) && !HasBedSheet() && Take(bedSheetIn);
}

bool BedAltInteraction::AddPillow(engine::GameObject* pillowIn) {
    return HasFunction(pillowIn, ItemFunctionEnum::Pillow) && !HasPillow() && Take(pillowIn);
}

bool BedAltInteraction::AddDummy(engine::GameObject* bedDummyIn) {
    // A bed with a pillow but no sheet refuses the dummy, and so does one with a sheet but no
    // pillow.
    return bedDummyIn && bedDummyIn->CompareTag("GameItem") && bedDummyIn->GetName() == kBedDummy &&
           HasPillow() && HasBedSheet() && Take(bedDummyIn);
}

void BedAltInteraction::Restock() {
    ItemContainer* container = BedsItems.Get();
    ItemManager* items = ItemMan.Get();
    // Reads the references that InitBed fills, without the fallback of GetItemContainer, so an
    // uninitialised bed is left alone.
    if (!container || !items) return;
    for (const char* name : {kPillow, kBedSheet}) {
        // Each item is checked by itself: a bed that still has its pillow gets only a new sheet.
        if (Holds(name)) continue;
        engine::GameObject* item = items->InstantiateItemByName(name, true);
        if (!item) continue;
        if (!Take(item)) {
            engine::Log::Warning(GetGameObject()->GetName() + ": no room for a new \"" + name + "\"", kLog);
            // An item that no container took would otherwise stay behind in the world.
            engine::Destroy(item);
        }
    }
}

bool BedAltInteraction::IsStaffBed() const {
    const std::string& name = GetGameObject()->GetName();
    // The whole name is compared, not a part of it as for the contents.
    return name == "Bed_Medi" || name == "Bed_Solitary";
}

void BedAltInteraction::AltInteraction(Character* character) {
    // A null character is let through; only one who is already interacting is held back.
    if ((character && character->isInteracting()) || IsStaffBed()) return;
    // The take always goes to the player's pocket: only his context buttons offer it.
    Player* player = Player::GetInstance();
    ItemInventory* pocket = player ? player->playersInventory.Get() : nullptr;
    ItemContainer* container = GetItemContainer();
    if (!pocket || !container) return;
    if (pocket->IsFull()) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
        return;
    }
    // One use takes one item, so a bed with all three needs three uses. The dummy goes first,
    // which keeps the rule that it lies only on a bed with sheet and pillow.
    for (const char* name : {kBedDummy, kBedSheet, kPillow}) {
        engine::GameObject* item = container->RemoveItemByName(name, false, false);
        if (!item) continue;
        if (!pocket->AddItem(item)) {
            engine::Log::Warning(
                GetGameObject()->GetName() + ": the pocket refused \"" + name + "\"; it stays", kLog);
            // The item has already left the bed, so it is put back through the same path that
            // hides it and asks for a redraw.
            Take(item);
        }
        m_bRefreshSprites = true;
        return;
    }
}

std::shared_ptr<engine::Sprite> BedAltInteraction::CurrentSprite() const {
    const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->GetSprite() : nullptr;
}

void BedAltInteraction::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(sprite);
}

void BedAltInteraction::SetHasBedSheetSprite(std::shared_ptr<engine::Sprite> sprite) {
    // Null stands for the picture shown right now, so the setters must run before a redraw has
    // changed the bed's look. The other four work the same way.
    HasSheet = sprite ? std::move(sprite) : CurrentSprite();
}
void BedAltInteraction::SetNoBedSheetSprite(std::shared_ptr<engine::Sprite> sprite) {
    NoSheet = sprite ? std::move(sprite) : CurrentSprite();
}
void BedAltInteraction::SetNoPillowBedSprite(std::shared_ptr<engine::Sprite> sprite) {
    NoPillow = sprite ? std::move(sprite) : CurrentSprite();
}
void BedAltInteraction::SetHasBedDummySprite(std::shared_ptr<engine::Sprite> sprite) {
    HasBedDummy = sprite ? std::move(sprite) : CurrentSprite();
}
void BedAltInteraction::SetBedSheetNoPillowSprite(std::shared_ptr<engine::Sprite> sprite) {
    BedSheetNoPillow = sprite ? std::move(sprite) : CurrentSprite();
}

const engine::Sprite* BedAltInteraction::GetContextIcon(const std::string& itemName) const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return nullptr;
    for (const auto& ref : container->Items) {
        const engine::GameObject* item = ref.Get();
        // The whole name must match here, unlike in Holds.
        if (!item || item->GetName() != itemName) continue;
        const engine::SpriteRenderer* renderer = item->GetComponent<engine::SpriteRenderer>();
        // The pointer owns nothing; it relies on the item's renderer keeping its sprite. The
        // redraw after an item leaves replaces it in the button.
        return renderer ? renderer->GetSprite().get() : nullptr;
    }
    return nullptr;
}

void BedAltInteraction::RefreshBedSprite() {
    // Lowered before the work, so a change reported during the redraw is kept for the next frame.
    m_bRefreshSprites = false;
    ActivityInfo* info = m_ActivityInfo.Get();
    constexpr const char* kTakeIcon = "Context_Collect";
    constexpr const char* kTake = "Text.UI.Take";
    constexpr const char* kSleepIcon = "Context_Sleep";
    constexpr const char* kSleep = "Text.BedRest";
    if (HasDummy()) {
        ShowSprite(HasBedDummy);
        if (info) {
            info->SetContextAltInteractions(kTakeIcon, kTake, GetContextIcon(kBedDummy));
            // A dummy takes the sleeper's place, so sleeping is not offered until it has been
            // taken out.
            info->InvalidateContextInteractions();
        }
    } else {
        const bool sheet = HasBedSheet();
        const bool pillow = HasPillow();
        // Sheet and pillow give HasSheet, a sheet alone BedSheetNoPillow, a pillow alone NoSheet,
        // and an empty bed NoPillow.
        ShowSprite(sheet ? (pillow ? HasSheet : BedSheetNoPillow) : (pillow ? NoSheet : NoPillow));
        if (info) {
            info->SetContextInteractions(kSleepIcon, kSleep, nullptr);
            // The sheet comes before the pillow, as in AltInteraction, so the button shows the
            // item that the next use will take.
            if (sheet) {
                info->SetContextAltInteractions(kTakeIcon, kTake, GetContextIcon(kBedSheet));
            } else if (pillow) {
                info->SetContextAltInteractions(kTakeIcon, kTake, GetContextIcon(kPillow));
            } else {
                info->InvalidateContextAltInteractions();
            }
        }
    }
    // Must stay last, because it withdraws the take button that the branches above may just have
    // set.
    if (info && IsStaffBed()) info->InvalidateContextAltInteractions();
}

std::string BedAltInteraction::GetSID() {
    // The record is found by position, so a bed that moved between saving and loading would ask
    // for another one.
    const engine::Vector3 p = GetTransform()->GetPosition();
    return SaveGame::PlaceSaveID("Bed", p.x, p.y);
}

void BedAltInteraction::DescribeRecord(SaveArchive& record) {
    // Both forms hold the contents; older XML saves have no bed record and keep the restocked bed.
    if (ItemContainer* container = GetItemContainer()) container->DescribeContents(record, false);
    // The same code serves saving and loading, but only loading can change the contents.
    if (record.IsReading()) m_bRefreshSprites = true;
}
