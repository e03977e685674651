// Item object: queries, decay, life timer, equip and floor notifications, the dropped-item image.
#include "items/ItemObject.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/DraggedItemImage.h"
#include "input_ui/UICameraHelper.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Carries an item through equipping, wear, ageing, dropping and removal. The notification methods
// set flags, colliders and timers, and Update reads them each frame to move the drop image, fire
// the life timer and take a broken item out of its container. A non-negative m_GraphicHandle means
// an image is flying, and a non-empty LifeHitThresholdCB means the timer runs.
// ItemDroppedFromPlayer hides the sprite renderer and ReleaseFlyingImage shows it again, so every
// way of ending a flight on a living item must go through the latter.
engine::Event<engine::GameObject*> ItemObject::itemFlushed;

std::string ItemObject::LocalisedName() const {
    std::string name = sLocaliseName.empty() ? sName : sLocaliseName;
    // Works on a copy, so sName keeps its blanks: "Metal Key" gives "MetalKey". Only the space
    // character goes; tabs would stay.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

float ItemObject::GetOpinionValue() const {
    const ItemManager* registry = ItemManager::GetInstance();
    const float multiplier = registry ? registry->itemGiftValueMultiplier : 10.0f;
    // The grade's numeric enum value is the factor, so renumbering GiftValueEnum changes opinions:
    // value 3 gives 30 with the fallback multiplier.
    return static_cast<float>(static_cast<int>(eGiftValue)) * multiplier;
}

int ItemObject::GetPurchaseValue() const {
    const MapData* map = MapsConfiguration::CurrentMapData();
    const float modifier = map ? map->m_PriceModifier : 1.0f;
    // A price of 15 with a modifier of 0.5 is 7.5 and becomes 7.
    return static_cast<int>(std::trunc(static_cast<float>(iPurchaseValue) * modifier));
}

bool ItemObject::IsTrackedItem() const {
    // Either form is enough, the live reference or the stored SID; NotifyDestroyed accepts both.
    return trackedItemContainer.Get() || !trackedItemContainerSID.empty();
}

void ItemObject::SetParentContainer(ItemContainer* containerIN) {
    // Must run before the overwrite. Adding the item again to the container it is already in keeps
    // the history: after A, B, B the previous one is still A.
    if (ParentContainer.Get() != containerIN) m_PreviousContainer = ParentContainer;
    ParentContainer = containerIN;
}

ItemContainer* ItemObject::GetParentContainer() const {
    return ParentContainer.Get();
}

int ItemObject::ItemHasFunctionality(ItemFunctionEnum eIn) const {
    for (size_t i = 0; i < eItemFunction.size(); ++i) {
        // With duplicates the lowest index wins. Check it against the size of
        // ItemFunctionContextLabels before using it there.
        if (eItemFunction[i] == eIn) return static_cast<int>(i);
    }
    return -1;
}

void ItemObject::ApplyDecay(bool doHealtAndRemoveCheck, bool preventMultipleDecayThisFrame) {
    if (preventMultipleDecayThisFrame) {
        if (bDecayAppliedThisFrame) return;
        if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    }
    // Health is not clamped: 10 less a decay of 25 leaves -15, which is why the checks test for 0
    // or less.
    iItemHealth -= iUsageDecay;
    // Set by unguarded calls too, so a guarded call later in the same frame is skipped.
    bDecayAppliedThisFrame = true;
    if (iItemHealth <= 0 && doHealtAndRemoveCheck) RemoveSelfFromContainer(true);
}

void ItemObject::RemoveSelfFromContainer(bool bDestroy) {
    ItemContainer* parent = ParentContainer.Get();
    if (!parent) return;
    // Unequipping comes first, while the item is still in the container; an item without a parent
    // returned above and stays equipped.
    OnItemUnEquipped(false);
    parent->RemoveItem(GetGameObject(), bDestroy, false);
}

void ItemObject::AddToParentContainer(engine::GameObject* goIN) {
    if (ItemContainer* parent = ParentContainer.Get()) parent->AddItem(goIN, false, true, true);
}

void ItemObject::SetDiggingTimer(float time, int audioRepeat) {
    fDigTimer = time;
    // A time of 2.55 with 5 repeats gives a sound every 0.51 seconds. Zero repeats would divide by
    // zero, so the interval becomes the whole time.
    fUseAudioRepeatDelay = audioRepeat != 0 ? time / static_cast<float>(audioRepeat) : time;
}

void ItemObject::ShowNextTileHighlight(bool show) {
    Player* player = Player::GetInstance();
    if (!player) return;
    for (ItemFunctionEnum e : eItemFunction) {
        // MoltenChoc bypasses the tile-targeting test and also switches the hide-when-moving
        // setting, then shares the highlight call below.
        if (e == ItemFunctionEnum::MoltenChoc) {
            player->SetTileHighlightHideWhenMoving(!show);
        } else if (!IsTileTargetingFunction(e)) {
            continue;
        }
        if (show) {
            player->EnableNextTileHighlight();
        } else {
            player->DisableNextTileHighlight();
        }
    }
}

void ItemObject::OnItemEquipped() {
    if (!bCanEquip) return;
    bIsEquipped = true;
    GetGameObject()->SetActive(true);
    ShowNextTileHighlight(true);
}

void ItemObject::OnItemUnEquipped(bool keepActive) {
    if (!bCanEquip) return;
    bIsEquipped = false;
    // A running timed use keeps the object active, since Update is what advances it.
    const bool timedUse = bItemInUse && bUseDigAnim;
    if (!keepActive && !timedUse) GetGameObject()->SetActive(false);
    ShowNextTileHighlight(false);
}

void ItemObject::OnPickupItem() {
    bIsDiscarded = false;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    // Dropping the callback lets the next StartLifeTimer through, and the zeroed age makes it
    // count from the start.
    LifeHitThresholdCB = nullptr;
    ItemLifeTimer = 0.0f;
}

void ItemObject::OnDiscardItem() {
    bIsDiscarded = true;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void ItemObject::OnItemFlushed() {
    if (itemFlushed.Count() > 0) itemFlushed.Raise(GetGameObject());
}

void ItemObject::StartLifeTimer(float AgeToAlert, ItemLifeHitThresholdCB callback) {
    if (LifeHitThresholdCB) return;
    // Only a negative age is reset. An item loaded at 30 seconds with AgeToAlert 100 fires after
    // 70 more.
    if (ItemLifeTimer < 0.0f) ItemLifeTimer = 0.0f;
    ItemLifeThreshold = AgeToAlert;
    LifeHitThresholdCB = std::move(callback);
}

void ItemObject::NotifyDestroyed() {
    ItemManager* registry = ItemManager::GetInstance();
    if (!registry) return;
    // The live reference takes precedence; the SID is looked up only when that reference is null.
    if (ItemContainer* tracked = trackedItemContainer.Get()) {
        registry->AddTrackedItemToItemContainer(tracked, sName);
    } else if (!trackedItemContainerSID.empty()) {
        if (ItemContainer* bySid = registry->GetTrackedItemsContainerBySID(trackedItemContainerSID))
            registry->AddTrackedItemToItemContainer(bySid, sName);
    }
}

void ItemObject::ItemDroppedFromPlayer(engine::Vector3 vPosDroppedFrom, std::shared_ptr<engine::Sprite> tex) {
    // A second drop during a flight frees the first image before its handle is overwritten.
    if (m_GraphicHandle >= 0) ReleaseFlyingImage();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    m_GraphicHandle = DraggedItemImage::GetImageHandle(std::move(tex));
    // Without an image the renderer has not been hidden yet, so the item simply shows where it
    // lies.
    if (m_GraphicHandle < 0) return;
    renderer->SetEnabled(false);
    DraggedItemImage::SetImagesPosition(m_GraphicHandle, vPosDroppedFrom);
    m_DropSpeed = engine::Vector3::Distance(GetTransform()->GetPosition(), vPosDroppedFrom) / 0.15f;
    m_OrriginalParent = GetTransform()->GetParent();
}

void ItemObject::UpdateFlyingImage() {
    engine::Vector3 at;
    // A changed parent means the item was moved during the flight, so the image is given up.
    const bool sameParent = m_OrriginalParent.Get() == GetTransform()->GetParent();
    if (!sameParent || !DraggedItemImage::GetImagesPosition(m_GraphicHandle, at)) {
        ReleaseFlyingImage();
        return;
    }
    const engine::Vector3 target = UICameraHelper::WorldToUIPosition(GetTransform()->GetPosition());
    const float step = engine::Application::Current().GetTime().deltaTime * m_DropSpeed;
    const engine::Vector3 delta = target - at;
    const float distance = delta.Magnitude();
    // With 10 to go and a step of 4 the image covers 0.4 of the way. Once the rest fits in a step
    // it takes target itself, so the equality test below ends the flight without overshooting.
    const engine::Vector3 next =
        distance <= step || distance == 0.0f ? target : at + delta * (step / distance);
    DraggedItemImage::SetImagesPosition(m_GraphicHandle, next);
    if (next == target) ReleaseFlyingImage();
}

void ItemObject::ReleaseFlyingImage() {
    DraggedItemImage::FreeImage(m_GraphicHandle);
    // The -1 keeps Update from moving or freeing the image again.
    m_GraphicHandle = -1;
    m_OrriginalParent = nullptr;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
}

void ItemObject::Awake() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    // An empty sName skips the icon even when sLocaliseName is set.
    if (renderer && !renderer->GetSprite() && !sName.empty())
        renderer->SetSprite(engine::ArtLibrary::GetSprite(kIconAtlas, LocalisedName()));
    if (MapData* map = MapsConfiguration::CurrentMapData()) map->SetItemSpecialism(this);
}

void ItemObject::Update() {
    if (m_GraphicHandle >= 0) UpdateFlyingImage();
    // Reopens guarded ApplyDecay calls until the next one marks the frame.
    bDecayAppliedThisFrame = false;
    if (LifeHitThresholdCB) {
        ItemLifeTimer += engine::Application::Current().GetTime().deltaTime;
        if (ItemLifeTimer >= ItemLifeThreshold) {
            // The field is emptied before the call so that the callback can itself call
            // StartLifeTimer, which ignores requests while one is pending. ItemLifeTimer keeps its
            // value.
            ItemLifeHitThresholdCB callback = std::move(LifeHitThresholdCB);
            LifeHitThresholdCB = nullptr;
            callback(GetGameObject());
        }
    }
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    if (character && (character->sentToInfirmary || character->sentToSolitary)) {
        // The drops must precede the clearing below, because these flags decide which one runs.
        if (bItemInUse && bIsDigging) DropDig();
        if (bItemInUse && bIsChipping) DropChip();
        bItemInUse = bUseDigAnim = bIsChipping = bIsDigging = bIsDamaging = false;
        fDiggingTime = 0.0f;
        // Also skips the health check, so a broken item stays in its container until the player is
        // back.
        return;
    }
    if (bItemInUse && bUseDigAnim) {
        AdvanceTimedUse();
        // Returning here keeps an item whose health ran out from being destroyed in the middle of
        // its timed use.
        return;
    }
    // Catches items broken by ApplyDecay without its check or by SetItemHealth. Without a parent
    // container nothing happens and the test repeats each frame.
    if (iItemHealth <= 0) RemoveSelfFromContainer(true);
}

void ItemObject::OnDestroy() {
    // Frees the handle directly, as the renderer of a dying object need not be shown again.
    if (m_GraphicHandle >= 0) DraggedItemImage::FreeImage(m_GraphicHandle);
    m_GraphicHandle = -1;
}

// Besides the template data the table lists iItemHealth and ItemLifeTimer. Flags such as
// bIsEquipped and references such as ParentContainer are left out, and a new member joins only
// through its own line here.
void ItemObject::DescribeFields(engine::FieldTable<ItemObject>& f) {
    ENGINE_FIELD(f, UseSound);
    ENGINE_FIELD(f, itemId);
    ENGINE_FIELD(f, questId);
    ENGINE_FIELD(f, characterId);
    ENGINE_FIELD(f, sName);
    ENGINE_FIELD(f, sLocaliseName);
    ENGINE_FIELD(f, eSpawnChance);
    ENGINE_FIELD(f, bSpawnOnPrisoners);
    ENGINE_FIELD(f, iMaxSpawnOnPrisoners);
    ENGINE_FIELD(f, bSpawnOnGuards);
    ENGINE_FIELD(f, iMaxSpawnOnGuards);
    ENGINE_FIELD(f, bSpawnInDesks);
    ENGINE_FIELD(f, iMaxSpawnInDesks);
    ENGINE_FIELD(f, iMaxItemsInWorld);
    ENGINE_FIELD(f, m_VendorChance);
    ENGINE_FIELD(f, bContraband);
    ENGINE_FIELD(f, bSolitaryable);
    ENGINE_FIELD(f, eGiftValue);
    ENGINE_FIELD(f, iPurchaseValue);
    ENGINE_FIELD(f, bOutfit);
    ENGINE_FIELD(f, eOutfitType);
    ENGINE_FIELD(f, bWeapon);
    ENGINE_FIELD(f, eWeaponDamage);
    ENGINE_FIELD(f, eArmorRating);
    ENGINE_FIELD(f, eItemFunction);
    ENGINE_FIELD(f, ItemFunctionContextLabels);
    ENGINE_FIELD(f, eHealingValue);
    ENGINE_FIELD(f, eEngeryValue);
    ENGINE_FIELD(f, eConsumeType);
    ENGINE_FIELD(f, iUsageDecay);
    ENGINE_FIELD(f, m_fUsageFatigue);
    ENGINE_FIELD(f, eDigValue);
    ENGINE_FIELD(f, eChipValue);
    ENGINE_FIELD(f, eCutValue);
    ENGINE_FIELD(f, eBindValue);
    ENGINE_FIELD(f, eDamageValue);
    ENGINE_FIELD(f, bCraftElement);
    ENGINE_FIELD(f, bCraftable);
    ENGINE_FIELD(f, iIntellectRequirementToCraft);
    ENGINE_FIELD(f, bCanEquip);
    ENGINE_FIELD(f, bForceShowHealth);
    ENGINE_FIELD(f, bJobItem);
    ENGINE_FIELD(f, SpawnOnMaps);
    ENGINE_FIELD(f, bDestroyOnCraft);
    ENGINE_FIELD(f, bCanDropUnderground);
    ENGINE_FIELD(f, m_AnimatorController);
    ENGINE_FIELD(f, DigDustPrefab);
    ENGINE_FIELD(f, iItemHealth);
    ENGINE_FIELD(f, ItemLifeTimer);
}

ENGINE_REGISTER_COMPONENT(ItemObject)
