// Item use: whether the selected item has a use in front of the player, the dispatch of its
// functions, the short uses, and the timed use every long use runs through.
#include <array>
#include <span>
#include <string_view>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "items/ItemUseContext.h"
#include "regime/ActivityInfo.h"
#include "regime/BarsInteraction.h"
#include "regime/BedAltInteraction.h"
#include "regime/CleanableItem.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"
#include "regime/UsableFromTable.h"
#include "regime/VentCover.h"
#include "world/DigDirection.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/LocationManager.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/Tile.h"
#include "world/VedudevedaPhysics2D.h"

using Fn = ItemFunctionEnum;

namespace {

constexpr const char* kPlace = "Text.UI.TouchContext.Place";

bool IsPerson(const engine::GameObject* go) {
    return go->CompareTag("Inmate") || go->CompareTag("Guard");
}

bool IsMapObjectNamed(const engine::GameObject* go, std::string_view name) {
    return go->CompareTag("MapObjects") && go->GetName() == name;
}

// This must follow the same rule as the direction UseDig picks, or the use would be offered for
// one direction and tried in another.
DigDirection CurrentDigDirection(GameWorldManager* world) {
    return world && world->GetCurrentFloorIndex() == 0 ? DigDirection::Floor : DigDirection::Down;
}

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

// ---------------------------------------------------------------- the ray in front

namespace {

// The objects a ray of that length in front of the user hits, nearest first, that the accept
// test takes; the first one, or null. Hits without a collider or object do not count.
template <class Accept>
engine::GameObject* FirstHit(const ItemObject::UseContext& use, float length, Accept&& accept);

}  // namespace

// Gathers what the rules and uses share, so that they judge the same situation. The ray is not
// cast here but on the first call of Hits. Without a user the context comes back early, and
// callers must test use.user before going on.
ItemObject::UseContext ItemObject::MakeUseContext() const {
    UseContext use;
    use.player = Player::GetInstance();
    use.user = use.player ? use.player->character.Get() : nullptr;
    if (!use.user) return use;
    use.world = GameWorldManager::GetInstance();
    use.onSomething = use.user->IsCharacterStandingOnSomething(false);
    GameFloor* floor = use.world ? use.world->GetCurrentFloor() : nullptr;
    // Standing on something under a peekable floor turns the reach upwards: on floor 1 the mask
    // then comes from floor 2. If there is no floor above, the current floor's mask is kept, but
    // reachesUp still limits which objects FirstHit takes.
    if (floor && use.onSomething && floor->IsFloorAbovePeekable()) {
        use.reachesUp = true;
        if (GameFloor* above = use.world->GetFloor(use.world->GetCurrentFloorIndex() + 1)) floor = above;
    }
    use.mask = floor ? floor->GetLayerMask(true, true) : 0;
    return use;
}

// The ray is cast once per context, at its longest length, and shorter reaches are cut from the
// stored distances. A negative hitCount means not cast yet; zero means cast with nothing hit, so
// an empty result is not cast again.
std::span<const ItemObject::UseContext::Hit> ItemObject::UseContext::Hits() const {
    if (hitCount < 0) {
        const int n = user->CastRayInFacingDirection(kLongestRay, mask);
        hitCount = 0;
        for (int i = 0; i < n; ++i) {
            // The hits are copied because RaycastHitList is shared and a later cast, such as the
            // one for climbing, overwrites it. A hit without a collider is stored with a null
            // object.
            const engine::RaycastHit2D& hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)];
            hits[static_cast<size_t>(hitCount++)] = {hit.collider ? hit.collider->GetGameObject() : nullptr,
                                                     hit.distance};
        }
    }
    return {hits.data(), static_cast<size_t>(hitCount)};
}

// Hits without an object count here, unlike in FirstHit, and the limit is inclusive: distances
// 0.4, 1.0 and 1.3 with a length of 1.0 give 2.
int ItemObject::UseContext::CountHits(float length) const {
    int n = 0;
    for (const Hit& hit : Hits()) n += hit.distance <= length;
    return n;
}

namespace {

template <class Accept>
engine::GameObject* FirstHit(const ItemObject::UseContext& use, float length, Accept&& accept) {
    for (const ItemObject::UseContext::Hit& hit : use.Hits()) {
        // Stopping at the first hit that is too far relies on the hits being ordered nearest
        // first; without that order a closer one later in the list would be missed.
        if (hit.distance > length) break;
        engine::GameObject* go = hit.object.Get();
        if (!go) continue;
        // When the user reaches up from what he stands on, objects without UsableFromTable are
        // passed over before the accept test sees them.
        if (use.reachesUp && !go->GetComponent<UsableFromTable>()) continue;
        if (accept(go)) return go;
    }
    return nullptr;
}

// A person in front whose character is not knocked out (or, with knockedOut, lies knocked out
// and is not bound).
Character* PersonInFront(const ItemObject::UseContext& use, float length, bool knockedOut) {
    // The state is part of the accept test, so a person in the wrong state does not end the
    // search. With knockedOut false, somebody lying at 0.5 is skipped and somebody awake at 0.9 is
    // found.
    engine::GameObject* go = FirstHit(use, length, [&](engine::GameObject* hit) {
        if (!IsPerson(hit)) return false;
        const Character* c = hit->GetComponent<Character>();
        return c && (knockedOut ? c->isKnockedOut && !c->isBound : !c->isKnockedOut);
    });
    return go ? go->GetComponent<Character>() : nullptr;
}

engine::GameObject* CleanableInFront(const ItemObject::UseContext& use, eCleanable kind) {
    return FirstHit(use, 0.999f, [&](engine::GameObject* hit) {
        const CleanableItem* mess =
            hit->CompareTag("MapObjects") ? hit->GetComponent<CleanableItem>() : nullptr;
        return mess && mess->isType(kind);
    });
}

// The condition is a plain function pointer, so callers can pass lambdas without captures. A bed
// that fails it is skipped, and the search goes on to the next hit.
engine::GameObject* BedInFront(const ItemObject::UseContext& use, bool (*wanted)(const BedAltInteraction&)) {
    return FirstHit(use, 1.0f, [&](engine::GameObject* hit) {
        const BedAltInteraction* bed =
            IsMapObjectNamed(hit, "Bed") ? hit->GetComponent<BedAltInteraction>() : nullptr;
        return bed && wanted(*bed);
    });
}

}  // namespace

// ---------------------------------------------------------------- validity

bool ItemObject::IsUseFunctionalityValid() {
    m_ContextLabel.clear();
    m_ContextIcon.clear();
    const UseContext use = MakeUseContext();
    if (!use.user) return false;
    for (size_t i = 0; i < eItemFunction.size(); ++i) {
        // The item's own label is set before the rule runs, so a rule that writes a label replaces
        // it. It is kept for functions such as MedicalKit, whose rule sets none.
        if (i < ItemFunctionContextLabels.size() && !ItemFunctionContextLabels[i].empty())
            m_ContextLabel = ItemFunctionContextLabels[i];
        // The order of eItemFunction decides which function is shown: the first whose rule holds
        // ends the loop, leaving its label and icon in place.
        if (UseRuleHolds(eItemFunction[i], use)) return true;
    }
    return false;
}

// Many rules write the label before they know the result, so label and icon mean something only
// when true comes back. The use methods repeat these conditions themselves, so a reach changed
// here, such as 0.999 for the plunger, must be changed there too.
bool ItemObject::UseRuleHolds(ItemFunctionEnum function, const UseContext& use) {
    Character* user = use.user;
    GameWorldManager* world = use.world;
    const bool free = !use.onSomething;
    switch (function) {
        case Fn::Dig:
            m_ContextLabel = "Text.UI.TouchContext.Dig";
            // Fatigue, braces and pocket room are left out here on purpose of the message: UseDig
            // checks them when the item is used and tells the player why it refuses.
            return free && !user->isCarryingObject && world &&
                   world->CanDigAtPosition(Flat(user->GetTilePositionInfrontOfCharacter()),
                                           CurrentDigDirection(world));
        case Fn::Climbup:
        case Fn::Climbdown: {
            const bool up = function == Fn::Climbup;
            engine::Vector3 offset;
            // The offset is thrown away, as just the yes or no matters here. CanPlayerClimb casts
            // its own ray instead of reading the context's hits, and UseClimb looks for the edge
            // again.
            if (!free || !CanPlayerClimb(user, up, offset)) return false;
            m_ContextLabel = "Text.UI.TouchContext.Climb";
            m_ContextIcon = up ? "Context_Climb" : "Context_ClimbDown";
            return true;
        }
        case Fn::MoltenChoc:
            return free && PersonInFront(use, 1.5f, false);
        case Fn::Plunger:
            m_ContextLabel = "Text.UI.TouchContext.Repair";
            return free && FirstHit(use, 0.999f, [](engine::GameObject* hit) {
                       const ToiletInteraction* toilet =
                           IsMapObjectNamed(hit, "Toilet") ? hit->GetComponent<ToiletInteraction>() : nullptr;
                       return toilet && toilet->IsBlocked();
                   });
        case Fn::CombShiv:
        case Fn::ToothbrushShiv:
            m_ContextLabel = "Text.UI.TouchContext.Sharpen";
            return free && FirstHit(use, 1.0f, [](engine::GameObject* hit) {
                       // The text may stand anywhere in the name, so an object called
                       // CollisionLayer_2 matches as well.
                       return hit->GetName().find("CollisionLayer") != std::string::npos;
                   });
        case Fn::Mop:
            m_ContextLabel = "Text.UI.TouchContext. Clean";
            m_ContextIcon = "dirty_floor";
            return free && !user->isInteracting() && CleanableInFront(use, eCleanable::DirtyFloor);
        case Fn::Rake:
            if (!free || user->isInteracting() || !CleanableInFront(use, eCleanable::Weeds)) return false;
            m_ContextLabel = "Text.UI.TouchContent. Remove";
            m_ContextIcon = "weeds";
            return true;
        case Fn::WireCutters:
            m_ContextLabel = "Text.UI.TouchContext.Cut";
            return free &&
                   FirstHit(use, 1.0f, [](engine::GameObject* hit) { return hit->CompareTag("Cuttable"); });
        case Fn::BindCharacter:
            m_ContextLabel = "Text.UI.TouchContext.Tie";
            return free && PersonInFront(use, 0.999f, true);
        case Fn::Chip:
            m_ContextLabel = "Text.UI.TouchContext.Chip";
            // While this item's own timed use is running, another chip is not offered.
            return free && !(bItemInUse && bUseDigAnim) &&
                   FirstHit(use, 1.0f, [](engine::GameObject* hit) { return hit->CompareTag("Chippable"); });
        case Fn::FillWallGap:
        case Fn::FillFenceGap:
        case Fn::TunnelBrace:
            m_ContextLabel = kPlace;
            return free && CanPutDownInFront(function);
        case Fn::WallBlock: {
            m_ContextLabel = kPlace;
            const SolitaryManager* solitary = SolitaryManager::GetInstance();
            if (!free || !solitary || !world) return false;
            const engine::Vector2 facing = user->GetFacingTileCords();
            const Pellan::Tile* tile = world->GetTileAt(facing);
            // A recorded wall hole is not enough: the tile must be worn down to health 0 and still
            // be of a chippable kind. A tile with health 5 cannot be blocked.
            return solitary->IsWallHole(facing) && tile && tile->TileHealth() == 0 && tile->Chippable();
        }
        case Fn::MedicalKit:
            return true;
        case Fn::VentBreaking:
            return DamageSomethingInFacingDirection(user, Fn::VentBreaking, static_cast<int>(eDigValue),
                                                    true);
        case Fn::FillVentGap:
            m_ContextLabel = kPlace;
            return FirstHit(use, 1.0f, [](engine::GameObject* hit) {
                const VentCover* cover = hit->GetComponent<VentCover>();
                return cover && cover->CanWePlaceFakeVent();
            });
        case Fn::FillDugHole: {
            m_ContextLabel = kPlace;
            const SolitaryManager* solitary = SolitaryManager::GetInstance();
            const int floorIndex = world ? world->GetCurrentFloorIndex() : -1;
            if (!free || !solitary || (floorIndex != 0 && floorIndex != 1)) return false;
            const engine::Vector2 facing = user->GetFacingTileCords();
            GameFloor* prison = world->GetFloor(1);
            GameFloor* under = world->GetFloor(0);
            // The lambda uses world unchecked, so it may be called only after the floor test
            // above, which a missing world fails with index -1.
            const auto tileOf = [&](GameFloor* floor) {
                const engine::Vector2 t = world->WorldPointToTileIndex(facing);
                return floor ? floor->GetTile({static_cast<int>(t.x), static_cast<int>(t.y)}) : nullptr;
            };
            if (!solitary->IsHoleAtPos(facing) || !tileOf(prison)) return false;
            // From floor 1 the recorded hole and its tile are enough. From floor 0 the tile of the
            // tunnel at the same index must also exist and be walkable.
            if (floorIndex == 1) return true;
            const Pellan::Tile* below = tileOf(under);
            return below && below->GetProperty(Pellan::MapProperties::Walkable.Hash) != 0;
        }
        case Fn::BedSheet: {
            m_ContextLabel = kPlace;
            if (!free) return false;
            bool bars = false;
            const engine::GameObject* target = FirstHit(use, 1.0f, [&](engine::GameObject* hit) {
                if (IsMapObjectNamed(hit, "Bars")) {
                    const BarsInteraction* b = hit->GetComponent<BarsInteraction>();
                    // The flag tells afterwards which kind of target was accepted. Full bars set
                    // it back to false and the search continues, so a bare bed behind them gets
                    // the ordinary place label and not the one for hanging sheets.
                    bars = b && !b->IsFull();
                    return bars;
                }
                const BedAltInteraction* bed =
                    IsMapObjectNamed(hit, "Bed") ? hit->GetComponent<BedAltInteraction>() : nullptr;
                return bed && !bed->HasBedSheet();
            });
            if (target && bars) m_ContextLabel = "Text.UI.TouchContext.HangBedSheets";
            return target != nullptr;
        }
        case Fn::BedDummy: {
            m_ContextLabel = kPlace;
            const ItemContainer* pocket = user->inventory.Get();
            if (!free || !pocket) return false;
            return FirstHit(use, 1.0f, [&](engine::GameObject* hit) {
                if (!IsMapObjectNamed(hit, "Bed")) return false;
                const ItemContainer* beds = hit->GetComponent<ItemContainer>();
                const BedAltInteraction* bed = hit->GetComponent<BedAltInteraction>();
                // The bed must share its owner ID with the user's inventory, and it needs both
                // sheet and pillow before a dummy can go in.
                return beds && bed && beds->GetOwnerID() == pocket->GetOwnerID() && !bed->HasDummy() &&
                       bed->HasBedSheet() && bed->HasPillow();
            });
        }
        case Fn::Stinger: {
            m_ContextLabel = kPlace;
            const LocationManager* locations = LocationManager::GetInstance();
            // One hit within reach is tolerated, two are not: hits at 0.3 and 0.8 forbid placing,
            // while 0.3 and 1.2 allow it.
            return free && locations && locations->GetPlayersLocation() == LocationTypeEnum::Outdoors &&
                   use.CountHits(1.0f) <= 1;
        }
        case Fn::Pillow:
            m_ContextLabel = kPlace;
            return free && BedInFront(use, [](const BedAltInteraction& bed) { return !bed.HasPillow(); });
        case Fn::CoverCamera: {
            const engine::GameObject* camera =
                free ? FirstHit(use, 1.0f,
                                [](engine::GameObject* hit) { return IsMapObjectNamed(hit, "Camera"); })
                     : nullptr;
            if (!camera) return false;
            // The camera's own ActivityInfo supplies label and icon; without it, what was set
            // before this rule stays.
            if (const ActivityInfo* info = camera->GetComponent<ActivityInfo>()) {
                m_ContextLabel = info->InteractionLabel;
                m_ContextIcon = info->InteractionIcon;
            }
            return true;
        }
        case Fn::EngeryBoost:
            m_ContextLabel = "Text.UI.Eat";
            return true;
        case Fn::None:
        case Fn::Key:
        case Fn::ContrabandPouch:
            return false;
    }
    return false;
}

// ---------------------------------------------------------------- use

void ItemObject::UseFunctionality() {
    const UseContext use = MakeUseContext();
    if (!use.user) return;
    // A destroyed item stays in memory until the end of the frame; the handle still tells.
    const engine::Ref<ItemObject> self(this);
    // The loop runs over a copy, so a use that changes or removes the item cannot disturb the
    // iteration.
    const std::vector<ItemFunctionEnum> functions = eItemFunction;
    for (ItemFunctionEnum function : functions) {
        // A use may remove the item and still return GoOn, as the medical kit does. This test
        // keeps the next function from running on an item that is gone.
        if (!self) return;
        const bool timedBefore = bItemInUse && bUseDigAnim;
        const UseStep step = TryUse(function, use);
        // A timed use that has just started ends the loop whatever it returned; a climb returns
        // GoOn and stops here. If one was already running before the call, the returned step alone
        // decides.
        if (!timedBefore && bItemInUse && bUseDigAnim) return;
        if (step == UseStep::Done) return;
    }
}

// NotFound and GoOn both let the caller move to the next function; NotFound says nothing suitable
// was there, GoOn that this one took effect. Done stops the loop.
ItemObject::UseStep ItemObject::TryUse(ItemFunctionEnum function, const UseContext& use) {
    switch (function) {
        case Fn::Dig:
            return UseDig(use);
        case Fn::Climbup:
            return UseClimb(use, true);
        case Fn::Climbdown:
            return UseClimb(use, false);
        case Fn::MoltenChoc:
            return UseMoltenChoc(use);
        case Fn::Plunger:
            return UsePlunger(use);
        case Fn::CombShiv:
            return UseSharpen(use, "Comb Shiv");
        case Fn::ToothbrushShiv:
            return UseSharpen(use, "Toothbrush Shiv");
        case Fn::Mop:
            return UseCleaning(use, static_cast<int>(eCleanable::DirtyFloor));
        case Fn::Rake:
            return UseCleaning(use, static_cast<int>(eCleanable::Weeds));
        case Fn::WireCutters:
            return UseWireCutters(use);
        case Fn::BindCharacter:
            return UseBinding(use);
        case Fn::Chip:
            return UseChip(use);
        case Fn::FillWallGap:
        case Fn::FillFenceGap:
            return UseFillGap(use, function);
        case Fn::TunnelBrace:
            return UseTunnelBrace(use);
        case Fn::WallBlock:
            return UseWallBlock(use);
        case Fn::MedicalKit:
            return UseMedicalKit(use);
        case Fn::VentBreaking:
            return UseVentBreaking(use);
        case Fn::FillVentGap:
            return UseFillVentGap(use);
        case Fn::FillDugHole:
            return UseFillDugHole(use);
        case Fn::BedSheet:
            return UseBedSheet(use);
        case Fn::BedDummy:
            return UseBedDummy(use);
        case Fn::Stinger:
            return UseStinger(use);
        case Fn::Pillow:
            return UsePillow(use);
        case Fn::CoverCamera:
            return UseCoverCamera(use);
        case Fn::EngeryBoost:
            return UseEnergyBoost(use);
        case Fn::None:
        case Fn::Key:
        case Fn::ContrabandPouch:
            return UseStep::NotFound;
    }
    return UseStep::NotFound;
}

// The item must have an AudioSource of its own, or nothing sounds. The player's source stands in
// just when the item's exists but is inactive.
void ItemObject::PlayUseSound() {
    if (!UseSound) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // An item in the pocket is switched off and its own source cannot sound; the player holding
    // it stands where it is.
    if (!source->IsActiveAndEnabled()) {
        const Player* player = Player::GetInstance();
        source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    }
    if (source && source->IsActiveAndEnabled()) source->PlayOneShot(UseSound);
}

// ---------------------------------------------------------------- the short uses

ItemObject::UseStep ItemObject::UseMoltenChoc(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* hit = FirstHit(
        use, 1.5f, [](engine::GameObject* go) { return IsPerson(go) && go->GetComponent<Character>(); });
    Character* target = hit ? hit->GetComponent<Character>() : nullptr;
    if (!target) return UseStep::NotFound;
    // Someone already down ends the use with no sound, no decay and no count, and no further
    // function is tried.
    if (target->isKnockedOut) return UseStep::Done;
    PlayUseSound();
    target->LoseConsciousness();
    ApplyDecay(false, false);
    if (bCraftable && !bJobItem) {
        if (CharacterStats* stats = use.user->stats.Get()) stats->IncrementNumberOfUsedItems();
    }
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UsePlunger(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* hit = FirstHit(use, 0.999f, [](engine::GameObject* go) {
        return IsMapObjectNamed(go, "Toilet") && go->GetComponent<ToiletInteraction>();
    });
    if (!hit) return UseStep::NotFound;
    // No null test is needed, because the accept test above took the object only with this
    // component on it.
    hit->GetComponent<ToiletInteraction>()->FixBlockedToilet();
    PlayUseSound();
    ApplyDecay(false, false);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseSharpen(const UseContext& use, const char* shivName) {
    if (use.onSomething) return UseStep::NotFound;
    const engine::GameObject* hit = FirstHit(use, 1.0f, [](engine::GameObject* go) {
        return go->GetName().find("CollisionLayer") != std::string::npos;
    });
    if (!hit) return UseStep::NotFound;
    PlayUseSound();
    // The old item goes at the end of the frame; the shiv takes its place in the same container.
    const engine::Ref<ItemObject> self(this);
    // The old item leaves first, so that its slot is free for the shiv even when the container was
    // full.
    RemoveSelfFromContainer(true);
    ItemManager* registry = ItemManager::GetInstance();
    engine::GameObject* shiv = registry ? registry->InstantiateItemByName(shivName, false) : nullptr;
    if (shiv) {
        AddToParentContainer(shiv);
    } else {
        engine::Log::Error(std::string("no \"") + shivName + "\" item to sharpen \"" + sName + "\" into",
                           "ItemObject");
    }
    if (self) OnItemUnEquipped(false);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseCleaning(const UseContext& use, int cleanable) {
    if (use.onSomething || use.user->isInteracting()) return UseStep::NotFound;
    Character* user = use.user;
    // The accept test has an effect: it registers the object as the user's interaction. That call
    // must stay last in the condition, so that it runs for a matching mess alone, and a refusal
    // lets the search continue.
    engine::GameObject* mess = FirstHit(use, 0.999f, [&](engine::GameObject* go) {
        const CleanableItem* spot =
            go->CompareTag("MapObjects") ? go->GetComponent<CleanableItem>() : nullptr;
        return spot && spot->isType(static_cast<eCleanable>(cleanable)) &&
               user->SetObjectInteractionHandler(go, "CleaningUpState", nullptr, nullptr);
    });
    if (!mess) return UseStep::NotFound;
    PlayUseSound();
    // Both steps rely on the handler registered during the search, so they must come after the
    // check that a mess was accepted. The cleaning then goes on in the character, not in a timed
    // use of the item.
    user->autoClearInteractionHandler = true;
    user->Interact(false);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseBinding(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    Character* target = PersonInFront(use, 0.999f, true);
    if (!target) return UseStep::NotFound;
    PlayUseSound();
    target->BindCharacter(static_cast<float>(static_cast<int>(eBindValue)));
    RemoveSelfFromContainer(true);
    return UseStep::Done;
}

// There is no test for standing on something, in line with the rule for this function, which holds
// for any user.
ItemObject::UseStep ItemObject::UseMedicalKit(const UseContext& use) {
    PlayUseSound();
    use.user->GiveHealth(static_cast<float>(static_cast<int>(eHealingValue)));
    RemoveSelfFromContainer(true);
    return UseStep::GoOn;
}

ItemObject::UseStep ItemObject::UseStinger(const UseContext& use) {
    const LocationManager* locations = LocationManager::GetInstance();
    if (use.onSomething || !locations || locations->GetPlayersLocation() != LocationTypeEnum::Outdoors ||
        use.CountHits(1.0f) > 1)
        return UseStep::NotFound;
    PlayUseSound();
    ItemInventory* inventory = use.player->playersInventory.Get();
    // The item is put down, not used up: the selected item is discarded by the character, this one
    // is unequipped, and switching it on last makes it present in the world.
    if (engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr)
        use.user->DiscardItem(selected);
    use.player->UnequipItem(GetGameObject(), false);
    GetGameObject()->SetActive(true);
    return UseStep::GoOn;
}

ItemObject::UseStep ItemObject::UseEnergyBoost(const UseContext& use) {
    PlayUseSound();
    if (CharacterStats* stats = use.user->stats.Get())
        stats->ReduceFatigue(static_cast<float>(static_cast<int>(eEngeryValue)), true);
    RemoveSelfFromContainer(true);
    return UseStep::GoOn;
}

// ---------------------------------------------------------------- the timed use

ItemObject::TimedUse ItemObject::TimedUse::Digging() {
    TimedUse use;
    use.bIsDigging = true;
    use.startAnimation = "StartDigging";
    return use;
}

ItemObject::TimedUse ItemObject::TimedUse::Chipping() {
    TimedUse use;
    use.bIsChipping = true;
    use.startAnimation = "StartChipping";
    return use;
}

ItemObject::TimedUse ItemObject::TimedUse::Cutting() {
    TimedUse use;
    // Cutting shares the digging flag. CompleteTimedUse also asks for the Dig function before it
    // digs, so cutters without that function do not damage the ground.
    use.bIsDigging = true;
    use.startAnimation = "StartCutting";
    return use;
}

ItemObject::TimedUse ItemObject::TimedUse::VentBreaking() {
    TimedUse use;
    // The animation is the one for chipping, but the damaging flag leads to CompleteDamage at the
    // end instead of CompleteChip.
    use.bIsDamaging = true;
    use.startAnimation = "StartChipping";
    return use;
}

ItemObject::TimedUse ItemObject::TimedUse::Climbing() {
    TimedUse use;
    use.bIsDigging = true;
    use.fDigTimer = 0.5f;
    // The delay equals the duration and both clocks start at 0, so the sound plays once, in the
    // same step that completes the climb.
    use.fUseAudioRepeatDelay = 0.5f;
    use.startAnimation = "StartRoping";
    use.stopAnimation = "StopRoping";
    return use;
}

// Takes over the settings of one use and starts its clocks; AdvanceTimedUse then runs it to its
// end. Without a player or character nothing starts.
void ItemObject::StartTimedUse(const TimedUse& use) {
    Player* player = Player::GetInstance();
    Character* user = player ? player->character.Get() : nullptr;
    if (!user) return;
    // All three kinds are overwritten together, since CompleteTimedUse does not clear them and a
    // leftover flag would trigger the wrong completion.
    bIsDigging = use.bIsDigging;
    bIsChipping = use.bIsChipping;
    bIsDamaging = use.bIsDamaging;
    // Climbing is reset here, so UseClimb must set it after this call; set earlier, it would be
    // lost.
    bIsClimbing = false;
    bItemInUse = true;
    bUseDigAnim = true;
    fDigTimer = use.fDigTimer;
    fUseAudioRepeatDelay = use.fUseAudioRepeatDelay;
    fDiggingTime = 0.0f;
    fDiggingSoundTime = 0.0f;
    // The name must not be null, as its first character is read; an empty name means no start
    // animation.
    if (*use.startAnimation) user->SetThenClearAnimationParameter(use.startAnimation);
    m_strAnimToStop = use.stopAnimation;
    // These three locks hold the player in place during the use, and CompleteTimedUse releases the
    // same three. A lock added here needs its release there.
    player->DisableInput();
    player->DisableNextTileHighlight();
    player->SetForceStationary(true);
    // Fatigue is charged at the start, so a use that is broken off has still cost it.
    user->IncreaseFatigue(m_fUsageFatigue);
}

// This only checks the energy; StartTimedUse spends it. A missing player or character is treated
// like a tired one, so the message appears and the use is refused.
bool ItemObject::CheckFatigue() {
    const Player* player = Player::GetInstance();
    const Character* user = player ? player->character.Get() : nullptr;
    if (user && user->HasEnoughEnergyForTask(m_fUsageFatigue)) return true;
    MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.Fatigued");
    return false;
}

// The towers are optional, and the event is raised without them too. Its object is null when there
// is no player.
void ItemObject::RaiseEscapeAttempt() {
    if (GuardTowersManager* towers = GuardTowersManager::GetInstance()) towers->InformOfShootableOffense();
    const Player* player = Player::GetInstance();
    AIWorldEventMan::TriggerEscapeAttempt(player ? player->GetGameObject() : nullptr);
}

// Each call adds one frame's time to both clocks, so it belongs in a once-per-frame update while a
// timed use runs.
void ItemObject::AdvanceTimedUse() {
    Player* player = Player::GetInstance();
    Character* user = player ? player->character.Get() : nullptr;
    if (!user) return;
    // Being knocked out or asleep breaks the use off: digging and chipping undo what they had
    // prepared, and neither decay nor a completion follows.
    if (user->isKnockedOut || user->isAsleep) {
        if (bIsDigging) DropDig();
        if (bIsChipping) DropChip();
        bItemInUse = bUseDigAnim = false;
        fDiggingTime = 0.0f;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    fDiggingTime += dt;
    fDiggingSoundTime += dt;
    // The sound clock restarts at 0 and drops what is over. With a delay of 0.5 and frames of 0.2
    // it fires at 0.6, and the extra 0.1 is not carried into the next interval.
    if (fDiggingSoundTime >= fUseAudioRepeatDelay) {
        fDiggingSoundTime = 0.0f;
        GameWorldManager* world = GameWorldManager::GetInstance();
        engine::Vector3 centre;
        // Dust needs a prefab and a tile centre in front; the sound below plays whether or not
        // dust appears.
        if (DigDustPrefab && world &&
            world->GetTileCentreAtWorldPos(user->GetTilePositionInfrontOfCharacter(), centre)) {
            engine::InstantiateOptions options;
            options.position = centre;
            options.rotation = 0.0f;
            engine::Instantiate(DigDustPrefab, options);
        }
        PlayUseSound();
    }
    // Completion is tested after the sound, so a beat that falls on the last frame is still heard.
    if (fDiggingTime >= fDigTimer) CompleteTimedUse(user);
}

void ItemObject::CompleteTimedUse(Character* user) {
    bItemInUse = bUseDigAnim = false;
    fDiggingTime = 0.0f;
    if (Player* player = Player::GetInstance()) {
        player->EnableInput();
        player->EnableNextTileHighlight();
        player->SetForceStationary(false);
    }
    // Decay is applied once for each completed use, however long it took.
    ApplyDecay(false, false);
    if (!m_strAnimToStop.empty()) {
        user->SetThenClearAnimationParameter(m_strAnimToStop);
        // Forgetting the name keeps a later completion from stopping an animation that is no
        // longer playing.
        m_strAnimToStop.clear();
    }
    // The digging flag alone is not enough, because cutting and climbing set it too. A climb is
    // stopped by bIsClimbing, and an item without the Dig function by the negative index, even if
    // the flag is set.
    if (bIsDigging && !bIsClimbing && ItemHasFunctionality(Fn::Dig) >= 0) CompleteDig();
    bIsClimbing = false;
    // The chip completes only if its collider is still there and the item can chip; otherwise it
    // is dropped like an interrupted one.
    if (bIsChipping && ItemHasFunctionality(Fn::Chip) >= 0 && m_ChipCol) {
        CompleteChip();
    } else if (bIsChipping) {
        DropChip();
    }
    if (bIsDamaging && ItemHasFunctionality(eTypeOfDamage) >= 0) CompleteDamage();
    // This follows CompleteDig, so the soil appears after the tile has been dug. The flag comes
    // from the forecast made in UseDig.
    if (bAddDirtAfterDig) AddSoilAfterDig();
    // If the item is no longer equipped when its time is up, its unequip step is run now, after
    // the completions that still need its state.
    if (!bIsEquipped) OnItemUnEquipped(false);
}
