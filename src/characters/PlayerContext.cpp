// The player's six context slots: choosing each slot's operation, the button contents and their
// visibility, and carrying an operation out when its button is released; the NPC operations,
// the name labels and the pending interaction.
#include <cmath>
#include <limits>

#include "ai/AIChat.h"
#include "ai/AIMinion.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "characters/TimingWorkoutState.h"
#include "characters/UsingTreadmillState.h"
#include "characters/UsingWeightsState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"
#include "hud/ProfilePanelController.h"
#include "hud/TargettingPanel.h"
#include "hud/UIItemBuilder.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "hud/eStatDisplayType.h"
#include "input_ui/BasePanel.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "items/PreventDropOnGround.h"
#include "regime/ActivityInfo.h"
#include "regime/ClimbableObject.h"
#include "regime/ObjectInteraction.h"
#include "regime/ProximityDetector.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/TransitionDirection.h"
#include "world/VedudevedaPhysics2D.h"

namespace {
constexpr const char* kLog = "Player";
using Op = Player::InteractionOperation;

// Looks on the object itself first and then in its children, so both layouts of an NPC resolve. A
// null object gives null, which lets callers pass a target's Get() straight in.
Character* CharacterOf(const engine::GameObject* npc) {
    if (!npc) return nullptr;
    if (Character* c = npc->GetComponent<Character>()) return c;
    return npc->GetComponentInChildren<Character>();
}

// Squared distances order the same way as real ones, so no root is needed. A missing target counts
// as the largest float, so it cannot win a strict less-than against something present. The first
// argument must not be null.
float SqrDistance(const engine::GameObject* from, const engine::GameObject* to) {
    if (!to) return std::numeric_limits<float>::max();
    return (to->GetTransform()->GetPosition() - from->GetTransform()->GetPosition()).SqrMagnitude();
}

// The sprites an ActivityInfo names belong to their atlas, which outlives the buttons.
std::shared_ptr<engine::Sprite> Borrowed(const engine::Sprite* sprite) {
    if (!sprite) return nullptr;
    // The aliasing constructor with an empty owner makes a pointer that tests true but owns
    // nothing: the last copy to go deletes no sprite. It is valid just as long as the atlas sprite
    // lives. The const_cast is there because the buttons take a pointer to a non-const sprite.
    return std::shared_ptr<engine::Sprite>(std::shared_ptr<engine::Sprite>(),
                                           const_cast<engine::Sprite*>(sprite));
}

// Building a std::string from a null pointer is undefined behaviour, so a null entry in the
// default icon or label tables is turned into an empty string first.
const char* OrEmpty(const char* text) {
    return text ? text : "";
}
}  // namespace

// ---------------------------------------------------------------- the closest thing

engine::GameObject* Player::FindClosestInteractObject() const {
    const Character* c = character.Get();
    engine::GameObject* npc = NPCInteractionTarget.Get();
    engine::GameObject* item = c ? c->itemTarget.Get() : nullptr;
    engine::GameObject* object = c ? c->interactionTarget.Get() : nullptr;
    const int present = (npc ? 1 : 0) + (item ? 1 : 0) + (object ? 1 : 0);
    // With one candidate the distance does not matter, and with none the chain ends in the null
    // object. Distances are measured from here on only when at least two things compete.
    if (present <= 1) return npc ? npc : item ? item : object;
    const engine::GameObject* self = GetGameObject();
    const float n = SqrDistance(self, npc), i = SqrDistance(self, item), o = SqrDistance(self, object);
    // The nearest candidate wins. With squared distances of 4 to the NPC, 1 to the item and 9 to
    // the object, the first test fails (4 < 1), the second holds and the item is returned.
    if (npc && n < i && n < o) return npc;
    if (item && i < o && i < n) return item;
    return object;
}

// Casts a ray the way he faces and returns the object holding the ObjectInteraction that belongs
// to the first solid hit. Null means no floor, nothing solid within reach, or a solid thing that
// has no use.
engine::GameObject* Player::UsableInFront() const {
    const Character* c = character.Get();
    const GameFloor* floor = c ? c->GetCharactersFloor() : nullptr;
    if (!floor) return nullptr;
    // From his centre to about the middle of the tile ahead.
    constexpr float kReach = 1.0f;
    const int hits = c->CastRayInFacingDirection(kReach, floor->GetLayerMask(false, true));
    for (int i = 0; i < hits; ++i) {
        // The hits are read from a list shared through VedudevedaPhysics2D, and just the first
        // "hits" entries belong to this cast. Another ray cast inside this loop could overwrite
        // them.
        const engine::Collider2D* hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)].collider;
        // Trigger colliders are not solid, so they neither hide what lies behind them nor count as
        // the thing ahead.
        if (!hit || hit->IsTrigger()) continue;
        engine::GameObject* owner = hit->GetGameObject();
        if (!owner) continue;
        bool own = false;
        // Climbs the parents of the collider's object. A collider on him, or on something parented
        // under him, is passed over; otherwise his own body could end the search at once.
        for (const engine::Transform* t = owner->GetTransform(); t && !own; t = t->GetParent())
            own = t->GetGameObject() == c->GetGameObject();
        if (own) continue;
        // The collider may sit on a child of the usable object, so the component is looked for up
        // the hierarchy and its own object is returned rather than the one that was hit.
        ObjectInteraction* usable = owner->GetComponentInParent<ObjectInteraction>();
        // The first solid thing decides: a wall before the object hides it.
        return usable ? usable->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Offers him the object he faces without his having touched it. m_ReachOffer remembers that the
// current interactionTarget came from here, so this method withdraws its own offers and leaves
// those made by other means alone.
void Player::ReachInFront() {
    Character* c = character.Get();
    if (!c) return;
    engine::GameObject* offered = m_ReachOffer.Get();
    // The target has since changed or gone, so the offer is no longer this method's to withdraw.
    // It is forgotten without clearing the handler, which may now belong to something else.
    if (offered && c->interactionTarget.Get() != offered) {
        m_ReachOffer.Reset();
        offered = nullptr;
    }
    // Offered once he stands: not to what he walks past, and not on a travel, whose end offers
    // what he went to.
    if (c->isInteracting() || c->bIsEnteringState || c->isCarryingObject || m_CarryingCharacter ||
        IsTravelling() || walkVector.SqrMagnitude() > 0.0f ||
        std::fabs(PlatformInput::GetAxisRaw("Horizontal")) >= m_deadZoneValue ||
        std::fabs(PlatformInput::GetAxisRaw("Vertical")) >= m_deadZoneValue)
        return;
    // The return above comes before the withdrawal below, so an offer already made stays up while
    // he walks or is busy and is judged again when he next stands free.
    engine::GameObject* ahead = UsableInFront();
    // He has turned away, or something now stands between them. Withdrawing first empties the way
    // for the new object to be offered in this same call.
    if (offered && offered != ahead) {
        c->ClearObjectInteractionHandler(offered);
        m_ReachOffer.Reset();
    }
    // A target that is already set is left in place: reaching ahead fills a gap and does not
    // replace an existing offer.
    if (!ahead || c->interactionTarget) return;
    if (ObjectInteraction* interaction = ahead->GetComponent<ObjectInteraction>()) {
        // Goes through the same ContactBegin entry as a contact. The offer is recorded just when
        // it really became the target; otherwise a later call would withdraw something that was
        // not offered here.
        interaction->ContactBegin(c->GetGameObject());
        if (c->interactionTarget.Get() == ahead) m_ReachOffer = ahead;
    }
}

bool Player::IsNearby(const engine::GameObject* G) const {
    const ProximityDetector* detector = proximityScript.Get();
    if (!G || !detector) return false;
    for (const auto& ref : detector->nearbyCharacters) {
        // The raw pointer settles identity and the handle's own truth test settles whether the
        // object still exists. Both are needed, because the list can hold an entry whose object is
        // gone.
        if (ref.Raw() == G && ref) return true;
    }
    return false;
}

void Player::GetActivityInfoLabel(std::string& label, std::string& iconName,
                                  std::shared_ptr<engine::Sprite>& inventoryItemSprite,
                                  bool bAltInteraction) const {
    const Character* c = character.Get();
    const ActivityInfo* info = c ? c->acInfoScript.Get() : nullptr;
    // Without an ActivityInfo the three outputs keep what the caller put in them, such as the
    // default icon and label. With one they are emptied first, so an ActivityInfo whose requested
    // half is not valid leaves the button blank instead of showing the defaults.
    if (!info) return;
    label.clear();
    iconName.clear();
    inventoryItemSprite.reset();
    // The flag picks the normal or the alternative half, and each half has its own validity mark.
    // One half is not used in place of the other.
    if (!bAltInteraction && info->InteractionInfoIsValid) {
        iconName = info->InteractionIcon;
        label = info->InteractionLabel;
        inventoryItemSprite = Borrowed(info->InteractionIcon2);
    } else if (bAltInteraction && info->AltInteractionInfoIsValid) {
        iconName = info->AltInteractionIcon;
        label = info->AltInteractionLabel;
        inventoryItemSprite = Borrowed(info->AltInteractionIcon2);
    }
}

// ---------------------------------------------------------------- choosing the operations

bool Player::IsWorkingOut() const {
    const Character* c = character.Get();
    const BaseCharacterState* running = c ? c->state.Get() : nullptr;
    // The state's type alone is not enough: he must also be interacting. The casts accept classes
    // derived from the three workout states as well.
    return running && c->isInteracting() &&
           (dynamic_cast<const TimingWorkoutState*>(running) ||
            dynamic_cast<const UsingTreadmillState*>(running) ||
            dynamic_cast<const UsingWeightsState*>(running));
}

// Settles the focus first, then the operation of each slot, and lastly sends the buttons. The slot
// rules read m_ContextFocus, m_bNPCInReach and one another's results, so those steps cannot be
// reordered freely.
void Player::UpdateInteractionOperations() {
    Character* c = character.Get();
    if (!c) return;
    const bool carrying = c->isCarryingObject || m_CarryingCharacter;
    engine::GameObject* target = c->interactionTarget.Get();
    engine::GameObject* npc = NPCInteractionTarget.Get();
    engine::GameObject* focus = FindClosestInteractObject();
    m_bNPCInReach = false;
    if (npc && IsNPCValidTarget(npc) && ShouldPreferNPCOverInteractionTarget(npc)) {
        const bool inTouch = IsNPCInTouchDistance(npc);
        // A preferred NPC takes the focus from a map object but not from an item. If the item on
        // the floor is nearest, the focus stays there and the NPC does not count as in reach.
        if (focus == target) focus = npc;
        // Being in reach takes both touch distance and the focus. The slot rules test this flag
        // before they use the NPC without a null check, so it must stay false unless the target
        // passed the test above.
        m_bNPCInReach = inTouch && focus == npc;
    }
    m_ContextFocus = focus;
    FocusNameLabels(focus, npc);

    for (int slot = 0; slot < InteractionType_Count; ++slot) {
        m_CurrentContextButtonUpdate = static_cast<uint32_t>(slot);
        // The last choice is kept so that UpdateContextInteractButtons can see a change. The slot
        // is then emptied at its own turn, which means that a rule reading a slot still to come
        // sees the choice from the previous update.
        m_PreviousInteractionOperation[slot] = m_InteractionOperation[slot];
        m_InteractionOperation[slot] = Op::None;
        switch (slot) {
            case InteractionType_Action:
                m_InteractionOperation[slot] = ActionSlotOperation(carrying);
                break;
            case InteractionType_Stats:
                m_InteractionOperation[slot] = StatsSlotOperation(carrying);
                break;
            case InteractionType_Use:
                m_InteractionOperation[slot] = UseSlotOperation(carrying);
                break;
            case InteractionType_Pickup:
                m_InteractionOperation[slot] = PickupSlotOperation(carrying);
                break;
            case InteractionType_Fight:
                m_InteractionOperation[slot] = ChooseFightOperation();
                break;
            case InteractionType_Discard:
                // The Action slot sees what the Pickup and Fight rules chose this frame.
                m_InteractionOperation[InteractionType_Action] = ActionSlotOperation(carrying);
                m_InteractionOperation[slot] = DiscardSlotOperation(carrying);
                break;
            default:
                break;
        }
    }

    VirtualInputs* vi = VirtualInputs::Instance();
    // Without VirtualInputs no buttons are drawn, but the operations above are already chosen and
    // ProcessButtons can still act on them.
    if (!vi) return;
    // A second loop, because the Pickup rule can empty the Use slot and the Discard turn chooses
    // the Action slot again. Sending buttons inside the first loop could show an operation that
    // was withdrawn a moment later.
    for (int slot = 0; slot < InteractionType_Count; ++slot) {
        const Op op = m_InteractionOperation[slot];
        // Both tables are indexed by the operation's enum value, so a new operation needs an entry
        // at the same position in each. ButtonContents then replaces these defaults where the
        // situation calls for it.
        std::string icon = OrEmpty(m_DefaultInteractionIcons[static_cast<size_t>(op)]);
        std::string label = OrEmpty(m_DefaultInteractionLabels[static_cast<size_t>(op)]);
        std::shared_ptr<engine::Sprite> sprite;
        bool enabled = true;
        ButtonContents(op, icon, label, sprite, enabled);
        vi->SetContextButton(m_InteractionTypeNames[slot], icon, label, sprite, enabled);
    }
}

void Player::FocusNameLabels(engine::GameObject* focus, engine::GameObject* npc) {
    // Labels that lost the focus are hidden before the new one is shown. The remembered handle is
    // cleared too, so the hide call is made once.
    if (engine::GameObject* item = previousInteractionItem.Get(); item && item != focus) {
        UIItemBuilder::HideItemName(item);
        previousInteractionItem = nullptr;
    }
    if (engine::GameObject* person = previousInteractionNPC.Get(); person && person != focus) {
        UIItemBuilder::HideCharacterName(person);
        previousInteractionNPC = nullptr;
    }
    if (!focus) return;
    if (focus == character->itemTarget.Get()) {
        UIItemBuilder::ShowItemName(focus, false);
        previousInteractionItem = focus;
    } else {
        // People and map objects share this call, but just an NPC is remembered for hiding later.
        // The text of a map object gets no hide call from this method.
        UIItemBuilder::FocusOnText(focus, false);
        if (focus == npc) previousInteractionNPC = focus;
    }
}

// The order of the tests is the priority: carrying and working out block the slot, then comes a
// floor transition, then the NPC in reach, and last the focused object.
Player::InteractionOperation Player::ActionSlotOperation(bool carrying) {
    Character* c = character.Get();
    if (carrying) return Op::None;
    // Space is both Action and Exercise: on a machine its presses are the workout's alone.
    if (IsWorkingOut()) return Op::None;
    const GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && world->isPlayerAtFloorTransitionPoint()) return Op::Action_TransitionBetweenLevels;
    if (m_bNPCInReach) {
        const Character* npc = CharacterOf(NPCInteractionTarget.Get());
        // Both this slot and Stats can end a sleeper's interaction. Each gives way when the other
        // already holds that operation, so it appears on one button and stays there from one
        // update to the next.
        if (npc->isAsleep)
            return m_InteractionOperation[InteractionType_Stats] == Op::Stats_EndNPCInteraction
                       ? Op::None
                       : Op::Action_EndNPCInteraction;
        // Tested before follower and talk, so someone unconscious or tied up is looted even if he
        // is a follower.
        if (npc->isKnockedOut || npc->isBound) return Op::Action_LootNPC;
        // A follower is asked whom to attack if the targetting panel exists. If it does not, he
        // falls through to the talk offer below.
        if (IsNPCInReachAFollower()) {
            if (dynamic_cast<const TargettingPanel*>(m_TargettingPanel.Get()))
                return Op::Action_ShowTargettingPanel;
        } else if (npc->role == Character::eRole::Inmate && npc->HasFollowerIndicatorVisible() &&
                   !npc->isFollowingPlayer && npc->GetComponent<AIMinion>()) {
            // Loved: recruited rather than talked to (a talk gains nothing at Love).
            return Op::Action_AddMinion;
        }
        // TalkToNPC sets this timer to kTalkingLockTime. Until it has run down, the talk button
        // stays visible but greyed out through the Invalid operation.
        return npc->talkWaitTimer <= engine::Mathf::Epsilon ? Op::Action_TalkToNPC
                                                            : Op::Action_TalkToNPC_Invalid;
    }
    const engine::GameObject* target = c->interactionTarget.Get();
    // Interact(true) asks whether the interaction is possible, while ProcessButtons calls
    // Interact(false) to carry it out. The target must also hold the focus, or the button would
    // act on something other than what is highlighted.
    if (target && target == m_ContextFocus.Get() && c->Interact(true)) return Op::Action_Interact;
    return Op::None;
}

Player::InteractionOperation Player::StatsSlotOperation(bool carrying) const {
    const Character* c = character.Get();
    if (carrying) return Op::None;
    const engine::GameObject* target = c->interactionTarget.Get();
    // A focused map object claims this slot. It offers the climb or nothing, and the NPC rules
    // below are not reached.
    if (target && target == m_ContextFocus.Get()) {
        if (target->GetComponent<ClimbableObject>() && !c->isAsleep && !c->isKnockedOut &&
            !c->isInteracting())
            return Op::Stats_Climb;
        return Op::None;
    }
    if (!m_bNPCInReach) return Op::None;
    const Character* npc = CharacterOf(NPCInteractionTarget.Get());
    if (npc->isAsleep)
        return m_InteractionOperation[InteractionType_Action] == Op::Action_EndNPCInteraction
                   ? Op::None
                   : Op::Stats_EndNPCInteraction;
    // No profile here, since the Action slot offers looting for the same person.
    if (npc->isKnockedOut || npc->isBound) return Op::None;
    return Op::Stats_OpenNPCProfileMenu;
}

Player::InteractionOperation Player::UseSlotOperation(bool carrying) {
    Character* c = character.Get();
    if (bFistSelected || carrying) return Op::None;
    // As with Interact, true only asks. An object use outranks the selected item, and the state of
    // the box decides between the working and the failing form.
    if (c->UseObject(true)) return m_bEqiupBoxIsValid ? Op::Use_UseObject : Op::Use_UseObject_Invalid;
    const ItemInventory* inventory = playersInventory.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr;
    // An item that can be equipped must be in his hands before it offers a use. One that cannot be
    // equipped is offered straight from the selection.
    if (!item || (item->IsEquippable() && !item->IsEquipped())) return Op::None;
    return item->IsUseFunctionalityValid() ? Op::Use_UseEquippedItem : Op::Use_UseEquippedItem_Invalid;
}

Player::InteractionOperation Player::PickupSlotOperation(bool carrying) {
    Character* c = character.Get();
    Op op = Op::None;
    // The box is on screen and marks a bad spot, so whatever he carries cannot be put down here.
    const bool blockedPutDown = m_bEqiupBoxCurrentlyShown && !m_bEqiupBoxIsValid;
    // bUsedItem is set by a successful use in ProcessButtons and cleared at the start of
    // ProcessInput2. While it is set, nothing is offered for pickup.
    if (!bUsedItem) {
        if (!c->isInteracting()) {
            // The alternative interaction is asked first and so outranks lifting or putting down a
            // person. While he carries something this same operation is the put-down, hence the
            // check for a blocked spot.
            if (c->HasAlternativeInteraction() && c->AlternativeInteract(true)) {
                if (carrying && blockedPutDown) return Op::None;
                op = Op::Pickup_AltInteract;
            } else if (!m_CarryingCharacter && !carrying && m_bNPCInReach) {
                const Character* npc = CharacterOf(NPCInteractionTarget.Get());
                // Being liftable is not enough: the person must also be unconscious or bound.
                if (npc->canBePickedUp() && (npc->isKnockedOut || npc->isBound)) op = Op::Pickup_PickupNPC;
            } else if (m_CarryingCharacter) {
                if (blockedPutDown) return Op::None;
                op = Op::Pickup_PutdownNPC;
            }
        }
        // Outside the isInteracting test, so an item can be offered during an interaction too,
        // provided nothing above was chosen and the item has the focus.
        const engine::GameObject* item = c->itemTarget.Get();
        if (op == Op::None && item && item == m_ContextFocus.Get() && c->CanPickupItem())
            op = Op::Pickup_PickupItem;
    }
    // Picking up wins over a use that would fail.
    Op& use = m_InteractionOperation[InteractionType_Use];
    // With Pickup_PickupItem chosen and Use_UseObject_Invalid in the Use slot, the Use slot
    // becomes None. This depends on Use having its turn before Pickup: a later turn would write
    // the failing use back.
    if (op != Op::None && (use == Op::Use_UseEquippedItem_Invalid || use == Op::Use_UseObject_Invalid))
        use = Op::None;
    return op;
}

bool Player::IsNPCInReachAFollower() const {
    return m_bNPCInReach && IsMinion(NPCInteractionTarget.Get());
}

Player::InteractionOperation Player::DiscardSlotOperation(bool carrying) const {
    const Character* c = character.Get();
    // While he interacts or fights, the Discard button ends that instead (see ProcessButtons), so
    // dismissing a follower is not offered then.
    if (carrying || c->isInteracting() || (combat && combat->HasCombatants())) return Op::None;
    return IsNPCInReachAFollower() ? Op::Discard_RemoveMinion : Op::None;
}

// ---------------------------------------------------------------- button contents

void Player::ButtonContents(InteractionOperation op, std::string& icon, std::string& label,
                            std::shared_ptr<engine::Sprite>& sprite, bool& enabled) const {
    Character* c = character.Get();
    const Character* npc = CharacterOf(NPCInteractionTarget.Get());
    switch (op) {
        case Op::Action_TransitionBetweenLevels:
            if (const GameWorldManager* world = GameWorldManager::GetInstance())
                icon = world->CurrentTransitionDirection() == TransitionDirection::Up ? "Context_Climb"
                                                                                      : "Context_ClimbDown";
            break;
        case Op::Action_EndNPCInteraction:
        case Op::Stats_EndNPCInteraction:
            if (npc) {
                // The state writes into copies, which are taken over only when it reports success.
                // A partly written pair cannot replace the defaults.
                std::string stateLabel = label, stateIcon = icon;
                if (npc->GetStateEndInteractLabel(stateLabel, stateIcon)) {
                    label = stateLabel;
                    icon = stateIcon;
                }
            }
            break;
        case Op::Action_Interact:
            // The activity's texts go in first and the running state's second, so whatever the
            // state writes has the last word.
            GetActivityInfoLabel(label, icon, sprite, false);
            c->GetStateInteractLabel(label, icon);
            break;
        case Op::Use_UseEquippedItem:
        case Op::Use_UseEquippedItem_Invalid:
            UseButtonContents(op, icon, label, sprite, enabled);
            break;
        case Op::Action_TalkToNPC_Invalid:
            enabled = false;
            break;
        case Op::Pickup_AltInteract:
            // While he carries something the alternative interaction means putting it down, so the
            // put-down icon and label are shown instead of the object's own alternative.
            if (c->isCarryingObject || m_CarryingCharacter) {
                icon = OrEmpty(m_DefaultInteractionIcons[static_cast<size_t>(Op::Pickup_PutdownItem)]);
                label = OrEmpty(m_DefaultInteractionLabels[static_cast<size_t>(Op::Pickup_PutdownItem)]);
            } else {
                GetActivityInfoLabel(label, icon, sprite, true);
                c->GetStateAltInteractLabel(label, icon);
            }
            break;
        case Op::Pickup_PickupItem:
            // The button shows the picture of the very item at his feet. An item without a
            // SpriteRenderer leaves the default icon alone.
            if (const engine::GameObject* item = c->itemTarget.Get()) {
                if (const auto* renderer = item->GetComponent<engine::SpriteRenderer>())
                    sprite = renderer->GetSprite();
            }
            break;
        case Op::Fight_AttackNPC:
            FightButtonContents(icon, label, sprite);
            break;
        default:
            break;
    }
}

// Answers a press on a use that cannot work here. The item's context label decides the wording:
// the dig label gives the digging message, and other labels the general one.
void Player::SayNothingToUseOn() {
    const ItemInventory* inventory = playersInventory.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    const ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr;
    if (!item) return;
    const bool dig = item->contextLabel() == "Text.UI.TouchContext.Dig";
    const char* key = dig ? "Text.Message.CannotDigHere" : "Text.Message.CannotUseHere";
    engine::Log::Info(std::string("the player's ") + (dig ? "dig" : "use") + " has nothing to work on here",
                      "Player");
    UIItemBuilder::ShowStatAdjustment(character->GetGameObject(), Localization::Get(key),
                                      eStatDisplayType::Negative);
}

void Player::UseButtonContents(InteractionOperation op, std::string& icon, std::string& label,
                               std::shared_ptr<engine::Sprite>& sprite, bool& enabled) const {
    // The box is wanted but not on screen, so the defaults stay, and an invalid use is not greyed
    // out yet.
    if (m_bShowEqiupBox && !m_bEqiupBoxCurrentlyShown) return;
    const ItemInventory* inventory = playersInventory.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    if (const ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr) {
        sprite = GetSelectedItemIcon();
        if (!item->contextLabel().empty()) label = item->contextLabel();
        if (!item->contextIcon().empty()) {
            icon = item->contextIcon();
            // An icon named by the item replaces the picture of the item, so the sprite is dropped
            // again.
            sprite = nullptr;
        }
    }
    if (op != Op::Use_UseEquippedItem_Invalid) return;
    // A failing use keeps its label and is greyed out when the box is wanted. Otherwise the icon
    // and sprite are blanked but the button stays enabled, so a press can still reach
    // SayNothingToUseOn.
    if (!label.empty() && m_bShowEqiupBox) {
        enabled = false;
    } else {
        icon.clear();
        sprite = nullptr;
    }
}

void Player::UpdateContextInteractButtons() {
    VirtualInputs* vi = VirtualInputs::Instance();
    if (!vi) return;
    const engine::Vector3 here = GetTransform()->GetPosition();
    if (!GameInputActive()) {
        vi->ShowContextButtons(false, here, true);
        return;
    }
    // While an interaction is pending the buttons stand at that object, and UpdatePendingInteract
    // moves them. Showing them at the player here would pull them away.
    if (m_PendingInteractObject) return;
    bool any = false;
    for (Op op : m_InteractionOperation) any = any || op != Op::None;
    vi->ShowContextButtons(!character->isKnockedOut && any, here, false);
    const Op stats = m_InteractionOperation[InteractionType_Stats];
    // The button is touched only when the Stats choice has changed since the previous
    // UpdateInteractionOperations. This has to run after each such update, because the next one
    // overwrites the previous choice and the change would be missed.
    if (stats != m_PreviousInteractionOperation[InteractionType_Stats])
        vi->ShowButton("OpenNPCStats", stats == Op::Stats_Climb);
}

// ---------------------------------------------------------------- the button handler

void Player::ProcessInput2() {
    Character* c = character.Get();
    // While the targetting panel is up, Action and Discard belong to ProcessTargettingInput.
    // Handling them here as well would make one release count twice.
    if (!c || c->isKnockedOut || c->isBound || m_bTargetting) return;
    // These three flags report what this one pass did. ProcessButtons sets them, and the lines
    // after it read them, so they must be cleared before it runs.
    bUsedItem = false;
    bInvalidUse = false;
    bPunchAnimation = false;
    CheckShowNames();
    if (GameInputActive()) ProcessButtons();
    if (bInvalidUse) {
        if (auto* bar = dynamic_cast<UIPlayersInventoryPanel*>(m_InventoryPanel.Get()))
            bar->SetInvalidUseHighlight();
    }
    if (bPunchAnimation && !c->isCarryingObject && !m_CarryingCharacter) c->PlayAttackAnimation();
}

void Player::ProcessButtons() {
    Character* c = character.Get();
    // The target is read once, so the branches below work on the same NPC even if an earlier one
    // changes NPCInteractionTarget.
    engine::GameObject* npcObject = NPCInteractionTarget.Get();
    Character* npc = CharacterOf(npcObject);

    // Tells the climb below whether this release already did something. If one key serves both
    // buttons, a single release must not interact and climb as well.
    bool actionActed = false;
    if (PlatformInput::GetButtonUp("Action")) {
        actionActed = true;
        switch (m_InteractionOperation[InteractionType_Action]) {
            case Op::Action_TransitionBetweenLevels:
                if (GameWorldManager* world = GameWorldManager::GetInstance())
                    world->TransitionPlayerBetweenLevels();
                break;
            case Op::Action_EndNPCInteraction:
                if (npc) npc->RequestEndInteraction(true, false);
                // Without an NPC nothing was done, so the release stays free for the climb.
                actionActed = npc != nullptr;
                break;
            case Op::Action_AddMinion:
                AddMinion(npcObject, true);
                actionActed = npc != nullptr;
                break;
            case Op::Action_ShowTargettingPanel:
                ShowTargettingPanel();
                actionActed = npc != nullptr;
                break;
            case Op::Action_OpenNPCProfileMenu:
                OpenNPCProfileMenu();
                actionActed = npc != nullptr;
                break;
            case Op::Action_TalkToNPC:
                TalkToNPC();
                actionActed = npc != nullptr;
                break;
            case Op::Action_LootNPC:
                LootNPC();
                actionActed = npc != nullptr;
                break;
            case Op::Action_Interact:
                c->Interact(false);
                break;
            default:
                actionActed = false;
                break;
        }
    }

    // The operation is noted on the press because the release may find the slot empty.
    // OpenNPCProfileMenu checks the NPC again, so a target that has gone opens nothing.
    if (PlatformInput::GetButtonDown("OpenNPCStats"))
        m_InteractionOperationOnButtonDown[InteractionType_Stats] =
            m_InteractionOperation[InteractionType_Stats];
    if (PlatformInput::GetButtonUp("OpenNPCStats")) {
        switch (m_InteractionOperation[InteractionType_Stats]) {
            case Op::Stats_Climb:
                if (!actionActed) MoveOnTopOfDesk(c->interactionTarget.Get());
                break;
            case Op::Stats_EndNPCInteraction:
                if (npc) npc->RequestEndInteraction(true, false);
                break;
            case Op::Stats_OpenNPCProfileMenu:
                OpenNPCProfileMenu();
                break;
            case Op::None:
                // The offer went while the button was held.
                if (m_InteractionOperationOnButtonDown[InteractionType_Stats] == Op::Stats_OpenNPCProfileMenu)
                    OpenNPCProfileMenu();
                break;
            default:
                m_InteractionOperationOnButtonDown[InteractionType_Stats] = Op::None;
                break;
        }
    }

    if (PlatformInput::GetButtonUp("Use")) {
        ResetPendingInteraction();
        const Op op = m_InteractionOperation[InteractionType_Use];
        if (op == Op::Use_UseEquippedItem) {
            bUsedItem = UseEquipedItem();
            // Reported back to ProcessInput2, which highlights the invalid use in the inventory
            // bar.
            if (!bUsedItem) bInvalidUse = true;
        } else if (op == Op::Use_UseObject) {
            c->UseObject(false);
        } else if (op == Op::Use_UseEquippedItem_Invalid) {
            SayNothingToUseOn();
        }
    }

    bool pickupActed = false;
    // If Use and Pickup are released together and the use succeeded, the pickup is skipped.
    if (PlatformInput::GetButtonUp("Pickup") && !bUsedItem) {
        ResetPendingInteraction();
        switch (m_InteractionOperation[InteractionType_Pickup]) {
            case Op::Pickup_AltInteract:
                c->AlternativeInteract(false);
                if (!bFistSelected) {
                    // Tested after the interaction, which may just have filled or emptied his
                    // hands. Full hands put the item away and select the fist; empty hands take
                    // the selected item up again.
                    if (c->isCarryingObject || m_CarryingCharacter) {
                        UnequipCurrentlyEquippedItem();
                        SelectFist();
                    } else {
                        EquipCurrentlySelectedItem();
                    }
                }
                bInvalidUse = false;
                pickupActed = true;
                break;
            case Op::Pickup_PickupNPC:
                if (npcObject) c->PickUpMapObject(npcObject);
                // PickUpMapObject may not succeed, so isCarryingObject is checked before the
                // person is recorded as carried. Otherwise the slot rules would treat him as
                // loaded with empty hands.
                if (npcObject && c->isCarryingObject) {
                    m_CarryingCharacter = npc;
                    UnequipCurrentlyEquippedItem();
                    SelectFist();
                    bInvalidUse = false;
                }
                break;
            case Op::Pickup_PutdownNPC:
                // The carried handle and flag are cleared only once the put-down has succeeded. On
                // failure he still carries the person and can try again elsewhere.
                if (Character* carried = m_CarryingCharacter.Get();
                    carried && c->PutDownMapObject(carried->GetGameObject())) {
                    m_CarryingCharacter = nullptr;
                    c->isCarryingObject = false;
                    AIWorldEventMan::TriggerRecalcPaths();
                    bInvalidUse = false;
                }
                break;
            case Op::Pickup_PickupItem:
                // Taking an item ends the current travel and drops his opponents before the item
                // is collected.
                CancelTravelToPosition(true);
                if (combat) combat->RemoveAllCombatants();
                c->PickupItem();
                if (!bFistSelected) EquipCurrentlySelectedItem();
                bInvalidUse = false;
                bPunchAnimation = false;
                break;
            default:
                break;
        }
    }

    ProcessFightButton(pickupActed);

    if (PlatformInput::GetButtonUp("Discard")) {
        // One button with a fixed order: end the interaction, break off the fight, dismiss the
        // follower, and last discard the selected item. The item is reached only with no NPC
        // targeted, so a release beside a person does not throw it away.
        if (c->isInteracting()) {
            c->RequestEndInteraction(false, false);
        } else if (combat && combat->HasCombatants()) {
            // Breaks off the fight.
            CancelTravelToPosition(true);
            combat->RemoveAllCombatants();
        } else if (m_InteractionOperation[InteractionType_Discard] == Op::Discard_RemoveMinion) {
            RemoveMinion(npcObject, true);
        } else if (!npcObject) {
            ItemInventory* inventory = playersInventory.Get();
            if (engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr) {
                // The item leaves his hands before the attempt. If the discard is refused it is
                // equipped again and the bar shows the invalid use.
                UnequipCurrentlyEquippedItem();
                // A marker that forbids dropping refuses the discard as the floor would.
                if (!PreventDropOnGround::CanWeDropOnGround() || !c->DiscardItem(selected)) {
                    EquipCurrentlySelectedItem();
                    bInvalidUse = true;
                }
            }
        }
    }
}

void Player::SelectFist() {
    if (auto* bar = dynamic_cast<UIPlayersInventoryPanel*>(m_InventoryPanel.Get())) bar->SelectFist();
    // Set even when there is no inventory bar, because the Use and Pickup rules read this flag and
    // not the panel.
    bFistSelected = true;
}

// ---------------------------------------------------------------- the NPC operations

void Player::TalkToNPC() {
    engine::GameObject* npcObject = NPCInteractionTarget.Get();
    Character* npc = CharacterOf(npcObject);
    // Checked again here, so a talk while the lock runs has no effect, however this is called.
    if (!npc || npc->talkWaitTimer > engine::Mathf::Epsilon) return;
    // The lock starts before the exits below, so it also applies to someone with a new quest, who
    // gets no chat line and no rise in opinion from this method.
    npc->talkWaitTimer = kTalkingLockTime;
    if (npc->HasNewQuest()) return;
    if (AIChat* chat = npc->GetComponent<AIChat>())
        chat->NewMessage().SaySomethingOpinionBasedWithSpecificCheck(npc->characterID.value_or(""));
    if (npcObject->CompareTag(sPlayerElement)) return;
    if (AIOpinionHandler* opinion = npc->GetComponent<AIOpinionHandler>())
        opinion->IncreaseOpinion(TalkingOpinionIncrease, true, false);
}

void Player::LootNPC() {
    Character* c = character.Get();
    engine::GameObject* npcObject = NPCInteractionTarget.Get();
    if (!c || !CharacterOf(npcObject)) return;
    // Furniture he stands against (a bed beside the body) offers itself first; Loot is what the
    // button says, so that offer is withdrawn (the furniture offers again once the pockets close).
    if (engine::GameObject* offered = c->interactionTarget.Get();
        offered && offered != npcObject && !c->state)
        c->ClearObjectInteractionHandler(offered);
    // Looting reuses the ordinary interaction: the NPC is set up as a target with a container
    // state, and Interact(false) then starts it.
    if (!c->SetObjectInteractionHandler(npcObject, "OpenContainerState", {}, {})) {
        engine::Log::Info("the NPC's pockets could not be offered", kLog);
        return;
    }
    // Set once the handler has been accepted. The failure path at the end takes back both the
    // offer and this flag, so a failed loot leaves neither behind.
    c->autoClearInteractionHandler = true;
    if (c->Interact(false)) return;
    // No container state to open the pockets with (the registry has logged the name): the offer
    // is withdrawn rather than left on the NPC.
    c->ClearObjectInteractionHandler(npcObject);
    c->autoClearInteractionHandler = false;
}

void Player::OpenNPCProfileMenu() {
    BasePanel* panel = ProfilePanel.Get();
    engine::GameObject* npcObject = NPCInteractionTarget.Get();
    Character* npc = CharacterOf(npcObject);
    if (!panel || !npc) return;
    // After the checks, so a profile that cannot be opened leaves the item in his hands.
    UnequipCurrentlyEquippedItem();
    if (auto* profile = dynamic_cast<ProfilePanelController*>(panel)) {
        // The profile panel is also told whether the person is unconscious or bound. Another kind
        // of panel gets just the object, through the plain Show below.
        profile->Show(npcObject, npc->isKnockedOut || npc->isBound);
        return;
    }
    panel->Show(npcObject);
}

void Player::InteractWithNPC() {
    BasePanel* panel = PersonInteractionPanel.Get();
    engine::GameObject* npcObject = NPCInteractionTarget.Get();
    if (!panel || !npcObject) return;
    panel->Show(npcObject);
}

// ---------------------------------------------------------------- the followers' target

void Player::ShowTargettingPanel() {
    auto* panel = dynamic_cast<TargettingPanel*>(m_TargettingPanel.Get());
    UIPanelManager* panels = UIPanelManager::Instance();
    engine::GameObject* follower = NPCInteractionTarget.Get();
    if (!panel || !panels || !follower) return;
    panels->PushPanel(panel);
    // Asked once the panel has been pushed. The answer becomes m_bTargetting, which stops
    // ProcessInput2 while a choice is open.
    m_bTargetting = panel->HasTargets();
    if (!m_bTargetting) {
        // Nobody to set them on: the panel would hold the game's input with no choice to make.
        panels->PopPanel(panel);
        return;
    }
    if (AIChat* chat = follower->GetComponent<AIChat>()) {
        const Character* who = CharacterOf(follower);
        chat->NewMessage()
            .SetTargetChar(character.Get())
            .SaySomethingWithSpecificCheck("Text.Inmate.WhoShouldIAttack",
                                           who ? who->characterID.value_or("") : "");
    }
}

void Player::ProcessTargettingInput() {
    auto* panel = dynamic_cast<TargettingPanel*>(m_TargettingPanel.Get());
    UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    // Closed some other way (its own cancel): the choice is over.
    if (!panel || !panel->IsShowing()) {
        m_bTargetting = false;
        return;
    }
    if (PlatformInput::GetButtonUp("Discard")) {
        m_bTargetting = false;
        if (panels) panels->PopPanel(panel);
        return;
    }
    if (!PlatformInput::GetButtonUp("Action")) return;
    // The target is read while the panel is still up, and the panel is popped afterwards.
    MinionAttack(panel->GetCurrentTarget());
    m_bTargetting = false;
    if (panels) panels->PopPanel(panel);
}

// ---------------------------------------------------------------- names of everyone

void Player::CheckShowNames() {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    // Names can be shown only while the current floor index is 1. No world manager counts as being
    // elsewhere.
    const bool mainFloor = world && world->uCurrentFloorIndex == 1;
    if (!m_bShowingNames) {
        if (!GameInputActive() || !PlatformInput::GetButtonDown("ShowNames") || !mainFloor) return;
        m_bShowingNames = true;
        UIItemBuilder::SetForcedToShow(true);
        for (Character* other : Character::allCharacters) {
            if (other && other->role != Character::eRole::Player && other->role != Character::eRole::Visitor)
                UIItemBuilder::ShowCharacterName(other, true);
        }
        return;
    }
    // Leaving that floor ends the display even with the button still held down.
    if ((GameInputActive() && PlatformInput::GetButtonUp("ShowNames")) || !mainFloor) ForceShowNamesOff();
}

void Player::ForceShowNamesOff() {
    m_bShowingNames = false;
    UIItemBuilder::SetForcedToShow(false);
}

// ---------------------------------------------------------------- the pending interaction

bool Player::CheckPendingInteraction(uint32_t typeFlags) {
    // Gates an action on a pending object. With nothing pending it returns true at once. With no
    // bits set, a call with flags 2 records them and returns false; later calls with 2 return
    // false while he travels, then true if the object is nearby on arrival. If it is not nearby,
    // the whole request is dropped.
    engine::GameObject* pending = m_PendingInteractObject.Get();
    if (!pending) return true;
    // All the requested bits must be recorded already. With 1 recorded, a request for 3 is still
    // new: it makes the record 3 and waits.
    if ((m_PendingInteractions & typeFlags) == typeFlags) {
        if (IsTravelling()) return false;
        if (IsNearby(pending)) return true;
        ResetPendingInteraction();
        return false;
    }
    m_PendingInteractions |= typeFlags;
    return false;
}

void Player::UpdatePendingInteract() {
    engine::GameObject* pending = m_PendingInteractObject.Get();
    if (!pending) return;
    // Unscaled time, so the request also runs out while the game's time is slowed or stopped.
    m_PendingInteractTimer -= engine::Time::UnscaledDeltaTime();
    if (m_PendingInteractTimer <= 0.0f) {
        ResetPendingInteraction();
        return;
    }
    // The pause is renewed on each call while the request lasts. ResetPendingInteraction ends it
    // with a pause of zero.
    if (AIMovement* movement = m_PendingInteractMovement.Get()) movement->PauseMovement(1.0f);
    if (VirtualInputs* vi = VirtualInputs::Instance())
        vi->UpdateContextButtonsPosition(pending->GetTransform()->GetPosition());
}

void Player::ResetPendingInteraction() {
    engine::GameObject* pending = m_PendingInteractObject.Get();
    // With nothing pending this does nothing, so the button handlers can call it on each release
    // without hiding the current buttons.
    if (!pending) return;
    if (AIMovement* movement = m_PendingInteractMovement.Get()) movement->PauseMovement(0.0f);
    if (VirtualInputs* vi = VirtualInputs::Instance())
        vi->ShowContextButtons(false, pending->GetTransform()->GetPosition(), false);
    // Cleared last, because the steps above still need the object and its movement. Emptying the
    // bits makes the next request start again from its first call.
    m_PendingInteractObject = nullptr;
    m_PendingInteractMovement = nullptr;
    m_PendingInteractTimer = 0.0f;
    m_PendingInteractions = 0;
}
