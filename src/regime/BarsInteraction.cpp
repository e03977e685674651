// The bars' sheet.
#include "regime/BarsInteraction.h"

#include "ai/AIBedsheetRemoval.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SaveGame.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"

// Hangs a bed sheet on the bars and takes it down again, with the item container as the source of
// what hangs there. Each change moves the item first, then sets the picture and the guards' list
// through ShowSheet, then renews the cached flag. Update copies that flag to the alternative
// context button, so the container is not searched every frame. Loading a record changes the
// contents by another path and repeats the last two steps itself.
ENGINE_REGISTER_COMPONENT(BarsInteraction)

void BarsInteraction::DescribeFields(engine::FieldTable<BarsInteraction>& f) {
    ENGINE_FIELD(f, BarsWithBedSheet);
    ENGINE_FIELD(f, m_PlainSprite);
    ENGINE_FIELD(f, m_SheetSprite);
}

ItemContainer* BarsInteraction::GetItemContainer() const {
    // The own component is looked up as a fallback, so the queries also work before Start has
    // filled BarsItems.
    if (ItemContainer* container = BarsItems.Get()) return container;
    return GetGameObject()->GetComponent<ItemContainer>();
}

bool BarsInteraction::IsFull() const {
    const ItemContainer* container = GetItemContainer();
    // Counting missing storage as full makes AddBedSheet refuse without a case of its own.
    return !container || container->IsFull();
}

bool BarsInteraction::HasBedSheet() const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return false;
    for (const auto& ref : container->Items) {
        const engine::GameObject* item = ref.Get();
        // A part of the name is enough, so "Bed Sheet 2" counts as well; empty references are
        // passed over.
        if (item && item->GetName().find("Bed Sheet") != std::string::npos) return true;
    }
    return false;
}

void BarsInteraction::Start() {
    if (!BarsItems) BarsItems = GetComponent<ItemContainer>();
    if (!m_ActivityInfo) m_ActivityInfo = GetComponent<ActivityInfo>();
    // The plain picture must be kept before ShowSheet can replace it, or taking the sheet down
    // would have nothing to restore.
    if (const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
        renderer && !InitialSprite)
        InitialSprite = renderer->GetSprite();
    if (!BarsWithBedSheet.empty() && !m_SheetPicture) {
        // Splits at the last slash: "A/B/C" gives atlas "A/B" and sprite "C". A path such as "/C"
        // or "A/" has an empty half, is not looked up and ends in the error below.
        const size_t slash = BarsWithBedSheet.rfind('/');
        if (slash != std::string::npos && slash > 0 && slash + 1 < BarsWithBedSheet.size())
            m_SheetPicture = engine::ArtLibrary::GetSprite(BarsWithBedSheet.substr(0, slash),
                                                           BarsWithBedSheet.substr(slash + 1));
        if (!m_SheetPicture)
            engine::Log::Error(
                GetGameObject()->GetName() + ": the sheet picture \"" + BarsWithBedSheet + "\" is missing",
                "Bars");
    }
    if (ObjectInteraction* interaction = GetComponent<ObjectInteraction>())
        interaction->altInteractCallback = [this](Character* c) { AltInteractionToTakeBedSheet(c); };
    // ActivityInfo starts with this flag true; it stays off until Update copies the cached state.
    if (ActivityInfo* info = m_ActivityInfo.Get()) info->AltInteractionInfoIsValid = false;
    // The cache has to be renewed first because ShowSheet takes its state from it. That call also
    // enters the bars in the guards' list, or withdraws them.
    RefreshCache();
    ShowSheet(m_CachedHasBedSheet);
}

void BarsInteraction::Update() {
    ActivityInfo* info = m_ActivityInfo.Get();
    if (!info) return;
    // Written every frame, so a value set elsewhere lasts only until the next update.
    info->AltInteractionInfoIsValid = m_CachedHasBedSheet;
    if (m_CachedHasBedSheet) info->AltInteractionLabel = "Text.UI.TouchContext.TakeSheet";
}

void BarsInteraction::ShowSheet(bool sheet) {
    if (engine::SpriteRenderer* plain = m_PlainSprite.Get()) plain->SetEnabled(!sheet);
    if (engine::SpriteRenderer* hung = m_SheetSprite.Get()) hung->SetEnabled(sheet);
    engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
    const std::shared_ptr<engine::Sprite>& picture = sheet ? m_SheetPicture : InitialSprite;
    // Without a loaded picture the renderer keeps what it shows, for bars that only switch between
    // the two authored renderers.
    if (own && picture) own->SetSprite(picture);
    if (sheet) {
        AIBedsheetRemoval::AddBedSheet(GetGameObject());
    } else {
        AIBedsheetRemoval::RemoveBedSheet(GetGameObject());
    }
}

bool BarsInteraction::AddBedSheet(engine::GameObject* bedSheetIn) {
    const ItemObject* item = bedSheetIn ? bedSheetIn->GetComponent<ItemObject>() : nullptr;
    ItemContainer* container = GetItemContainer();
    bool taken = false;
    // A negative result means that the item lacks the function. The item and container are tested
    // before they are used, and a refused item changes neither the picture nor the list.
    if (item && item->ItemHasFunctionality(ItemFunctionEnum::BedSheet) >= 0 && container && !IsFull())
        taken = container->AddItem(bedSheetIn, false, true, true);
    if (taken) ShowSheet(true);
    RefreshCache();
    return taken;
}

engine::GameObject* BarsInteraction::TakeDown(bool destroy) {
    ItemContainer* container = GetItemContainer();
    engine::GameObject* sheet = nullptr;
    bool removed = false;
    if (container) {
        for (const auto& ref : container->Items) {
            engine::GameObject* go = ref.Get();
            const ItemObject* object = go ? go->GetComponent<ItemObject>() : nullptr;
            if (object && object->ItemHasFunctionality(ItemFunctionEnum::BedSheet) >= 0) {
                // The sheet is only noted here and removed after the loop, since changing Items
                // during the range-for could invalidate its iterators.
                sheet = go;
                break;
            }
        }
        if (sheet) removed = container->RemoveItem(sheet, destroy, false);
    }
    if (removed) ShowSheet(false);
    RefreshCache();
    // A destroyed sheet is never handed back; null therefore means either that nothing was removed
    // or that the sheet is gone.
    return removed && !destroy ? sheet : nullptr;
}

engine::GameObject* BarsInteraction::RemoveBedSheet() {
    return TakeDown(false);
}

void BarsInteraction::DestroyBedSheet() {
    TakeDown(true);
}

void BarsInteraction::AltInteractionToTakeBedSheet(Character*) {
    // The take always goes to the player's pocket: only his context buttons offer it.
    if (HasBedSheet()) {
        Player* player = Player::GetInstance();
        ItemInventory* pocket = player ? player->playersInventory.Get() : nullptr;
        // Room is checked before the sheet comes down, so with a full pocket it simply stays on
        // the bars.
        if (pocket && pocket->IsFull()) {
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
        } else if (pocket) {
            // Between the two calls the sheet belongs to neither container. If the pocket refuses
            // it, it must be hung back or it would be lost to both.
            if (engine::GameObject* sheet = RemoveBedSheet(); sheet && !pocket->AddItem(sheet)) {
                engine::Log::Warning(
                    GetGameObject()->GetName() + ": the pocket refused the sheet; it hangs again", "Bars");
                AddBedSheet(sheet);
            }
        }
    }
    RefreshCache();
}

std::string BarsInteraction::GetSID() {
    // The position is the identity, so the bars must stand in the same place at loading as at
    // saving to find their record.
    const engine::Vector3 p = GetTransform()->GetPosition();
    return SaveGame::PlaceSaveID("Bars", p.x, p.y);
}

void BarsInteraction::DescribeRecord(SaveArchive& record) {
    if (ItemContainer* container = GetItemContainer()) container->DescribeContents(record, false);
}

void BarsInteraction::RecordLoaded() {
    const ItemContainer* container = GetItemContainer();
    // Loading does not pass through AddBedSheet, so the picture, the guards' list and the cache
    // are brought in line here.
    ShowSheet(container && container->Count() > 0);
    RefreshCache();
}
