// Item use on walls and fences: chipping a wall tile out and putting its block back, cutting
// through a fence, and the fake wall blocks and fences that hide the gaps.
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "input_ui/MessageBox.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "items/ItemUseContext.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "regime/TunnelBraceObject.h"
#include "regime/UsableFromTable.h"
#include "world/DynamicMapObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"

namespace {

// Must match the name the item registry knows, or CompleteChip gets no block to hand out.
constexpr const char* kWallBlock = "WallBlock";
constexpr const char* kReplacedWallTile = "Replaced Wall Tile";

// The first object a ray of length 1 in front meets that carries the tag; its box collider is
// the one that is cut when the tile breaks.
engine::GameObject* TaggedInFront(const ItemObject::UseContext& use, const char* tag) {
    for (const ItemObject::UseContext::Hit& hit : use.Hits()) {
        if (hit.distance > 1.0f) break;
        engine::GameObject* go = hit.object.Get();
        if (!go) continue;
        // When the use reaches up, an object without UsableFromTable is skipped even if it carries
        // the right tag.
        if (use.reachesUp && !go->GetComponent<UsableFromTable>()) continue;
        // Objects with other tags do not block: one at 0.3 is passed over for a tagged one at 0.8.
        if (go->CompareTag(tag)) return go;
    }
    return nullptr;
}

void ReportToTowers(SolitaryManager::SolitaryCause cause) {
    if (GuardTowersManager* towers = GuardTowersManager::GetInstance())
        towers->InformOfSolitaryOffense(cause);
}

}  // namespace

// Only prepares the blow. It works out beforehand whether this chip will break the tile and leaves
// the answer in members; CompleteChip then does the chipping, while DropChip takes the preparation
// back.
ItemObject::UseStep ItemObject::UseChip(const UseContext& use) {
    if (use.onSomething || !use.world) return UseStep::NotFound;
    engine::GameObject* target = TaggedInFront(use, "Chippable");
    if (!target) return UseStep::NotFound;
    if (!CheckFatigue()) return UseStep::Done;
    const engine::Vector2 facing = use.user->GetFacingTileCords();
    const Pellan::Tile* tile = use.world->GetTileAt(facing);
    // Both flags are cleared first, so nothing left from an earlier chip can hand out a block or
    // remove a hole.
    bAddWallTile = false;
    m_bChipAddedHole = false;
    if (tile && tile->IsFatalDamage(static_cast<int>(eChipValue))) {
        const ItemInventory* pocket = use.player->playersInventory.Get();
        // Room is needed only for the breaking blow, because that is the one that yields a wall
        // block. Earlier blows work with a full pocket.
        if (!pocket || pocket->IsFull()) {
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
            return UseStep::Done;
        }
        bAddWallTile = true;
        ReportToTowers(SolitaryManager::SolitaryCause::Wall);
        if (SolitaryManager* solitary = SolitaryManager::GetInstance()) {
            m_ChipHole = facing;
            // Ends up true only if the hole was absent before AddWallHole and present after it. A
            // hole that already existed gives false at once, and one that was not recorded turns
            // true into false below. DropChip therefore removes only a hole this chip added.
            m_bChipAddedHole = !solitary->IsWallHole(facing);
            solitary->AddWallHole(facing);
            m_bChipAddedHole = m_bChipAddedHole && solitary->IsWallHole(facing);
        }
    } else {
        // A blow that leaves the tile standing raises an escape attempt instead of reporting a
        // wall offence to the towers.
        RaiseEscapeAttempt();
    }
    m_ChipCol = target->GetComponent<engine::BoxCollider2D>();
    StartTimedUse(TimedUse::Chipping());
    return UseStep::Done;
}

void ItemObject::CompleteChip() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const Player* player = Player::GetInstance();
    const Character* user = player ? player->character.Get() : nullptr;
    // Taken out and cleared before the early returns, so a completion that stops halfway keeps no
    // old collider. The cast gives null if the collider is gone or is not a box.
    auto* box = dynamic_cast<engine::BoxCollider2D*>(m_ChipCol.Get());
    m_ChipCol = nullptr;
    // From here on the hole is no longer provisional: a later DropChip will leave it in place.
    m_bChipAddedHole = false;
    if (!world || !user) return;
    const engine::Vector2 facing = user->GetFacingTileCords();
    // The collider is cut only when ChipWallTile returns true; otherwise the wall keeps its
    // collision and no block is made.
    if (!world->ChipWallTile(facing, static_cast<int>(eChipValue))) return;
    world->RemoveAreaAt(box, facing);
    if (!bAddWallTile) return;
    // Cleared before the block is created, so one broken tile gives at most one block, even if a
    // step below fails.
    bAddWallTile = false;
    ItemInventory* pocket = player->playersInventory.Get();
    ItemManager* registry = ItemManager::GetInstance();
    engine::GameObject* block = registry ? registry->InstantiateItemByName(kWallBlock, false) : nullptr;
    if (!block) {
        engine::Log::Error("no \"WallBlock\" item to put in the pocket after chipping a wall", "ItemObject");
        return;
    }
    // UseChip checked for room, but the pocket may have filled during the timed use. A block that
    // finds no place is destroyed, since nobody holds it.
    if (!pocket || !pocket->AddItem(block)) {
        engine::Log::Error("the chipped wall block found no room in the pocket", "ItemObject");
        engine::Destroy(block);
    }
}

// Takes back what UseChip prepared. It uses the tile stored in m_ChipHole rather than the current
// facing, because the user may have turned since. The report to the towers is not withdrawn.
void ItemObject::DropChip() {
    bAddWallTile = false;
    m_ChipCol = nullptr;
    if (!m_bChipAddedHole) return;
    m_bChipAddedHole = false;
    // The wall still stands: its hole goes, and path finding blocks it again.
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->RemoveWallHole(m_ChipHole);
}

ItemObject::UseStep ItemObject::UseWireCutters(const UseContext& use) {
    if (use.onSomething || !use.world) return UseStep::NotFound;
    engine::GameObject* target = TaggedInFront(use, "Cuttable");
    if (!target) return UseStep::NotFound;
    if (!CheckFatigue()) return UseStep::Done;
    StartTimedUse(TimedUse::Cutting());
    const engine::Vector2 facing = use.user->GetFacingTileCords();
    // The fence is cut within this call, unlike a wall tile, which waits for CompleteChip.
    if (use.world->CutFenceTile(facing, static_cast<int>(eCutValue))) {
        if (auto* box = target->GetComponent<engine::BoxCollider2D>()) {
            use.world->RemoveAreaAt(box, facing);
            // The floor index goes along with the tile because the coordinates alone do not say
            // which floor the fence is on.
            if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance())
                fences->RemoveFence(facing, use.world->GetCurrentFloorIndex());
            ReportToTowers(SolitaryManager::SolitaryCause::Fence);
            if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->AddFenceHole(facing);
        }
    } else {
        RaiseEscapeAttempt();
    }
    return UseStep::Done;
}

// The function argument is unused: wall and fence fillers share this path, and the item's own
// DynamicMapObject decides whether it fits.
ItemObject::UseStep ItemObject::UseFillGap(const UseContext& use, ItemFunctionEnum) {
    DynamicMapObject* filler = GetComponent<DynamicMapObject>();
    if (use.onSomething || !filler) return UseStep::NotFound;
    const engine::Vector3 front = use.user->GetTilePositionInfrontOfCharacter();
    // With the third argument true this only tests the spot. A refusal ends the use with the item
    // still in the pocket.
    if (!filler->PutDownItemAsMapObject(front, use.user, true, false)) return UseStep::Done;
    ItemInventory* pocket = use.user->item_inventory.Get();
    // Removal stands between the test and the real placing, so the item cannot be on the map and
    // in the pocket at once. If it fails, nothing is placed.
    if (!pocket || !pocket->RemoveSelectedItem()) return UseStep::Done;
    PlayUseSound();
    filler->PutDownItemAsMapObject(front, use.user, false, false);
    ApplyDecay(false, false);
    use.player->UnequipItem(GetGameObject(), true);
    // The item's own object now stands on the map, so it is activated last, whatever state the
    // unequipping left it in.
    GetGameObject()->SetActive(true);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseWallBlock(const UseContext& use) {
    if (use.onSomething || !use.world) return UseStep::NotFound;
    const engine::Vector2 p = use.user->GetFacingTileCords();
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    Pellan::Tile* tile = use.world->GetTileAt(p);
    // A recorded hole is not enough, because UseChip records it before the tile breaks. The tile
    // must also have health 0, so a wall still being chipped is refused.
    if (!solitary || !solitary->IsWallHole(p) || !tile || tile->TileHealth() != 0 || !tile->Chippable())
        return UseStep::NotFound;
    GameFloor* floor = use.world->GetCurrentFloor();
    tile->RestoreTile(0.4f, floor);
    solitary->RemoveWallHole(p);
    PlayUseSound();
    engine::GameObject* layer = floor ? floor->GetChippableCollisionLayer() : nullptr;
    // Breaking the tile cut its area out of the wall's collider, so a separate object brings the
    // collision back. Without a collision layer it gets no parent and a z of 0.
    engine::GameObject* patch =
        engine::GameObject::Create(kReplacedWallTile, layer ? layer->GetTransform() : nullptr);
    // This tag is what UseChip searches for, so the restored tile can be chipped out again.
    patch->SetTag("Chippable");
    if (layer) patch->SetLayer(layer->GetLayer());
    const float z = layer ? layer->GetTransform()->GetPosition().z : 0.0f;
    patch->GetTransform()->SetPosition({p.x, p.y, z});
    patch->AddComponent<engine::BoxCollider2D>();
    RemoveSelfFromContainer(true);
    return UseStep::NotFound;
}

bool ItemObject::CanPutDownInFront(ItemFunctionEnum function) const {
    const Player* player = Player::GetInstance();
    const Character* user = player ? player->character.Get() : nullptr;
    if (!user) return false;
    if (function == ItemFunctionEnum::FillWallGap || function == ItemFunctionEnum::FillFenceGap) {
        // Asks the same test question as UseFillGap, with no user given. The cast is there because
        // this method is const while the filler is needed as non-const.
        DynamicMapObject* filler = const_cast<ItemObject*>(this)->GetComponent<DynamicMapObject>();
        return filler && filler->PutDownItemAsMapObject(user->GetTilePositionInfrontOfCharacter(), nullptr,
                                                        true, false);
    }
    // Besides the two gap fillers only the tunnel brace can be answered for; other functions get
    // false.
    if (function != ItemFunctionEnum::TunnelBrace) return false;
    const TunnelBraceObject* brace = GetComponent<TunnelBraceObject>();
    GameWorldManager* world = GameWorldManager::GetInstance();
    return brace && world &&
           brace->IsValidPositionToUse(user->GetTilePositionInfrontOfCharacter(),
                                       world->GetCurrentFloorIndex());
}
