// Character: the list of all characters, creation and start, the frame, flags, indicators, outfits
// and the routine and day/night handlers.
#include "characters/Character.h"

#include <algorithm>

#include "ai/NamesManager.h"
#include "characters/BaseCharacterState.h"
#include "characters/CharacterAccessories.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/ExtensionMethods.h"
#include "hud/FollowingText.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/JobManager.h"
#include "jobs/QuestManager.h"
#include "platform/StatSystem.h"
#include "regime/ActivityInfo.h"
#include "regime/PickUpObject.h"
#include "regime/ProximityDetector.h"
#include "regime/WorldDayNight.h"
#include "tutorial/StandOnDeskHint.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/VedudevedaPhysics2D.h"

// Runs a character from creation to removal and keeps the class-wide list of characters. Awake
// enters it in the list and finds or adds its components; Start resets its state, dresses it and
// subscribes to routine events; OnDestroy takes back the list entry and the subscriptions. Each
// frame runs the timers, picks the item target and measures the distance walked. Indicator setters
// only record a change, which the frame shows later. A count of things stood on steers direction,
// ray casts and body offset together.
std::vector<Character*> Character::allCharacters;
// Both hit times are shared by all characters, so a new hit on one of them also prolongs the
// effects already showing on others.
float Character::m_dustAndStarsTime = 0.0f;
float Character::s_LastHitTime = 0.0f;
Character::ItemGivenCallback Character::itemGivenEvent;

// ---------------------------------------------------------------- the list of all characters

void Character::ClearAllCharacters() {
    allCharacters.clear();
}

Character* Character::GetCharacterFromID(std::string_view id) {
    // Characters without an id are passed over; if two share an id, the one earlier in the list is
    // returned.
    for (Character* c : allCharacters) {
        if (c->characterID && *c->characterID == id) return c;
    }
    return nullptr;
}

void Character::ClearItemGivenEventCallback() {
    itemGivenEvent.Clear();
}

void Character::AddMySelf() {
    // Start calls this after Awake has already added the character. The search prevents a second
    // entry, while a character dropped by ClearAllCharacters in between gets back in.
    if (std::find(allCharacters.begin(), allCharacters.end(), this) == allCharacters.end())
        allCharacters.push_back(this);
}

// ---------------------------------------------------------------- lifecycle

void Character::Awake() {
    allCharacters.push_back(this);
    engine::GameObject* go = GetGameObject();
    // A reference that is already set wins, then a component on the object, and only then is a new
    // one added. The same holds for the item inventory and the accessories. Stats and combat are
    // looked up but never added here, so their users have to cope with null.
    if (!inventory) inventory = GetComponent<ItemContainer>();
    if (!inventory) inventory = go->AddComponent<ItemContainer>();
    if (!item_inventory) item_inventory = GetComponent<ItemInventory>();
    if (!item_inventory) item_inventory = go->AddComponent<ItemInventory>();
    if (!characterAccessories) characterAccessories = GetComponent<CharacterAccessories>();
    if (!characterAccessories) characterAccessories = go->AddComponent<CharacterAccessories>();
    inventory->iMaxNumItems = kInventoryCapacity;
    // The medic sprite is taken from its animator's object because, unlike the inmate and guard
    // sprites, it is not in the field table.
    if (medicOutfitAnimator) medicSprite = medicOutfitAnimator->GetComponent<engine::SpriteRenderer>();
    m_PickupObjComp = GetComponent<PickUpObject>();
    if (!stats) stats = GetComponent<CharacterStats>();
    if (!combat) combat = GetComponent<Combat>();
    m_Body = GetComponent<engine::Rigidbody2D>();
}

void Character::Start() {
    if (dustAndStarsPrefab) {
        engine::InstantiateOptions options;
        options.parent = GetTransform();
        options.position = GetTransform()->GetPosition();
        if (engine::GameObject* effect = engine::Instantiate(dustAndStarsPrefab, options)) {
            // The effect is created once and kept inactive as a child of the character;
            // ShowHitEffect and UpdateHitEffect merely switch it on and off.
            effect->SetActive(false);
            m_dustAndStars = effect;
            m_dustAndStarsTransform = effect->GetTransform();
        }
    }
    AddMySelf();
    SetCustomisedAnimators();
    InitialiseCharacter();
    // The flag keeps a repeated Start from subscribing twice; Unsubscribe clears it again.
    if (!m_RoutineSubscribed) {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &Character::RoutineEnded);
        AIWorldEventMan::RollCall.Subscribe(this, &Character::ReadyTheSave);
        m_RoutineSubscribed = true;
    }
    bSleptAndSavedAlreadyToday = true;
    m_CharacterNameTagIndex.Reset();
    if (isTeamMate) {
        if (Player* player = Player::GetInstance()) player->AddTeamMate(GetGameObject());
    }
}

void Character::InitialiseCharacter() {
    facingDirection = eDirection::Down;
    state.Reset();
    isAsleep = false;
    isKnockedOut = false;
    isBound = false;
    isCarryingObject = false;
    isWalking = false;
    sentToInfirmary = false;
    sentToSolitary = false;
    isStandingOnSomethingCount = 0;
    // Zero means "no previous position" to UpdateDistanceWalked, so the first walking frame adds
    // no distance.
    prevWalkPosition = engine::Vector2::zero();
    proximityMan = GetComponent<ProximityDetector>();
    InitialiseOutfit();
    if (characterID && *characterID == "Warden") {
        // The map's name for the warden has to be in place before AddName below passes
        // characterName on.
        if (MapData* map = MapsConfiguration::CurrentMapData()) characterName = map->GetWardenName();
        SetCustomisedWardenAnimators();
    } else if (characterID && *characterID == "Medic") {
        SetCustomisedMedicAnimators();
    }
    if (characterID) {
        if (NamesManager* names = NamesManager::GetInstance())
            names->AddName(*characterID, characterName, GetGameObject()->GetTag());
        if (inventory) inventory->SetOwnerID(*characterID);
    }
    // Day and Night do nothing but handle the torch, so a character without one does not listen to
    // them.
    if (torchLight) SubscribeDayNight();
}

void Character::OnDestroy() {
    // The list holds plain pointers, so an entry left behind would dangle for everyone who walks
    // it.
    std::erase(allCharacters, this);
    Unsubscribe();
}

void Character::Unsubscribe() {
    if (m_RoutineSubscribed) {
        AIWorldEventMan::RoutineEnded.Unsubscribe(this, &Character::RoutineEnded);
        AIWorldEventMan::RollCall.Unsubscribe(this, &Character::ReadyTheSave);
        m_RoutineSubscribed = false;
    }
    if (m_DayNightSubscribed) {
        // The day/night object may be gone before the character; then there is nothing to remove
        // the handlers from and only the flag is reset.
        if (WorldDayNight* dn = m_DayNight.Get()) {
            dn->Day.Remove(this, &Character::Day);
            dn->Night.Remove(this, &Character::Night);
        }
        m_DayNightSubscribed = false;
    }
}

WorldDayNight* Character::FindDayNight() {
    // The found component is kept, and the search by name runs again only while the reference is
    // empty.
    if (!m_DayNight) {
        if (engine::GameObject* light = engine::GameObject::Find("WorldLight"))
            m_DayNight = light->GetComponent<WorldDayNight>();
    }
    return m_DayNight.Get();
}

void Character::SubscribeDayNight() {
    if (m_DayNightSubscribed) return;
    WorldDayNight* dn = FindDayNight();
    // The flag stays false when no day/night object is found, so a later call can try again.
    if (!dn) return;
    dn->Day.Add(this, &Character::Day);
    dn->Night.Add(this, &Character::Night);
    m_DayNightSubscribed = true;
}

// ---------------------------------------------------------------- the frame

void Character::Update() {
    // Indicator changes made by the steps below are shown in the next frame, since this step has
    // already run.
    UpdateIndicators();
    UpdateCharacter();
    UpdateItemTarget();
    UpdateDistanceWalked();
    UpdateSpritesSortOrder(-1);
    UpdateHitEffect();
}

void Character::UpdateCharacter() {
    const float dt = engine::Time::DeltaTime();
    constexpr float kEpsilon = engine::Mathf::Epsilon;
    if (isKnockedOut) UpdateKnockOut(dt);
    if (isBound) {
        boundTimer -= dt;
        // The timer runs only while bound. With 0.01 s left, a frame of 0.02 s takes it to -0.01
        // and releases the character in that same frame.
        if (boundTimer <= 0.0f) ReleaseFromBondage();
    }
    // Testing before and after the subtraction catches the one frame in which the timer runs out.
    // From 0.01, a frame of 0.016 s gives -0.006 and stops the animation; in the next frame the
    // outer test fails, so it is not stopped again.
    if (attackAnimOffTimer > kEpsilon) {
        attackAnimOffTimer -= dt;
        if (attackAnimOffTimer <= kEpsilon) StopAttackAnimation();
    }
    if (talkWaitTimer > kEpsilon) {
        talkWaitTimer -= dt;
        if (talkWaitTimer <= kEpsilon) talkWaitTimer = 0.0f;
    }
    if (CharacterStats* s = stats.Get()) {
        // Only None and Standing are exchanged here, so any other resting modifier survives both
        // walking and stopping.
        if (s->restingModifier == StatModifierEnum::None && !isWalking) {
            s->restingModifier = StatModifierEnum::Standing;
        } else if (s->restingModifier == StatModifierEnum::Standing && isWalking) {
            s->restingModifier = StatModifierEnum::None;
        }
    }
    // The animators are told only when the value changes, not every frame.
    if (isWalking != m_LastWalkingShown) {
        m_LastWalkingShown = isWalking;
        SetBoolOnAllLayers("isWalking", isWalking);
    }
    // A missing JobManager counts as having left the area. The check switches itself off, so
    // lastJob is forgotten once per request.
    if (checkForLeftJobArea &&
        !(JobManager::GetInstance() && JobManager::GetInstance()->InLastJobArea(this))) {
        checkForLeftJobArea = false;
        lastJob.Reset();
    }
    if (m_bStartGiftOpinionTimer) {
        m_GiftOpinionTimeoutprogress += dt;
        // When the time is up the gift tally starts again from zero and the timer stops until it
        // is switched on anew.
        if (m_GiftOpinionTimeoutprogress >= m_GiveOpinionTimeouttreshold) {
            m_GiftOpinionTimeoutprogress = 0.0f;
            m_CurrentOpinionGiftAmount = 0;
            m_bStartGiftOpinionTimer = false;
            m_bGiftOpinionTimeout = false;
        }
    }
}

void Character::UpdateItemTarget() {
    const ProximityDetector* detector = proximityMan.Get();
    // Without a detector itemTarget keeps its value; with one that has nothing nearby it is
    // cleared, because best is still null at the end.
    if (!detector) return;
    const engine::Vector3 p = GetTransform()->GetPosition();
    const engine::Vector2 here{p.x, p.y};
    engine::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : detector->nearbyItems) {
        engine::GameObject* item = ref.Get();
        if (!item) continue;
        const engine::Vector3 q = item->GetTransform()->GetPosition();
        // Distance is measured in x and y only, so depth does not affect the choice. The strict
        // comparison below keeps the earlier of two equally near items.
        const float d = engine::Vector2::Distance(here, {q.x, q.y});
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    itemTarget = best;
}

void Character::UpdateDistanceWalked() {
    const engine::Vector3 p = GetTransform()->GetPosition();
    const engine::Vector2 here{p.x, p.y};
    if (!isWalking) {
        // Standing still forgets the last position, so being moved while not walking never counts
        // as distance walked.
        prevWalkPosition = engine::Vector2::zero();
        return;
    }
    // The first walking frame only stores its position. Starting at (3, 4) adds nothing; reaching
    // (3.1, 4) in the next frame adds 0.1.
    if (!ExtensionMethods::EpsilonCheck(prevWalkPosition, engine::Vector2::zero(), 0.0001f)) {
        if (CharacterStats* s = stats.Get())
            s->distanceWalked += engine::Vector2::Distance(prevWalkPosition, here);
    }
    prevWalkPosition = here;
}

// ---------------------------------------------------------------- hit effect

void Character::ShowHitEffect() {
    engine::GameObject* effect = m_dustAndStars.Get();
    if (!effect) return;
    effect->GetTransform()->SetPosition(GetTransform()->GetPosition());
    // A hit while the effect is still showing moves this time forward and so delays its end.
    s_LastHitTime = engine::Time::ScaledTime();
    m_dustAndStarsTime = 0.0f;
    effect->SetActive(true);
}

void Character::UpdateHitEffect() {
    engine::GameObject* effect = m_dustAndStars.Get();
    if (!effect || !effect->ActiveSelf()) return;
    // Measured from the last hit on the clock, so it lasts the same at any frame rate and however
    // many effects show at once.
    m_dustAndStarsTime = engine::Time::ScaledTime() - s_LastHitTime;
    if (m_dustAndStarsTime > kDustAndStarsShowTime) effect->SetActive(false);
}

// ---------------------------------------------------------------- flags and counters

bool Character::isInteracting() const {
    const BaseCharacterState* s = state.Get();
    return s && s->isRunning();
}

void Character::SetIsUsingDoor(bool b) {
    // This is a count, not a flag: after two calls with true and one with false the character is
    // still using a door. A surplus false is ignored at zero.
    if (b) {
        ++isUsingDoor;
    } else if (isUsingDoor > 0) {
        --isUsingDoor;
    }
}

bool Character::IsCharacterStandingOnSomething(bool checkEncroachment) const {
    // The count settles the answer on its own; m_EncrouchingIndex matters only to callers that ask
    // for it.
    if (isStandingOnSomethingCount > 0) return true;
    return checkEncroachment && m_EncrouchingIndex > 0;
}

void Character::SetCharacterStandingOnSomething(bool onSomething, bool peekAbove) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (onSomething) {
        // Only the step from 0 to 1 starts peeking. Crossing from one desk to a touching one takes
        // the count 1, 2, 1, and the view stays as it is.
        if (++isStandingOnSomethingCount == 1 && peekAbove) {
            ClearObjectInteractionHandler(nullptr);
            if (world) world->PeekAbove();
            StandOnDeskHint::Show();
        }
    } else if (isStandingOnSomethingCount > 0) {
        // Peeking ends only if the call that brings the count to zero passes peekAbove, so callers
        // should pass the same value when stepping on and off.
        if (--isStandingOnSomethingCount == 0 && peekAbove && world) world->DonePeeking();
    }
    UpdateBodyOffset();
}

void Character::UpdateBodyOffset() {
    engine::GameObject* body = m_CharactersBodyRoot.Get();
    if (!body) return;
    constexpr float kStandingOffset = 0.25f;
    // The position is set outright rather than added to, so repeated calls do not raise the body
    // further.
    body->GetTransform()->SetLocalPosition(
        {0.0f, isStandingOnSomethingCount > 0 ? kStandingOffset : 0.0f, 0.0f});
}

engine::Vector2 Character::GetNormalizedDirection() const {
    // On furniture the facing direction is overridden by up, which also steers the ray casts and
    // the tile in front.
    if (IsCharacterStandingOnSomething()) return {0.0f, 1.0f};
    switch (facingDirection) {
        case eDirection::Left:
            return {-1.0f, 0.0f};
        case eDirection::Up:
            return {0.0f, 1.0f};
        case eDirection::Right:
            return {1.0f, 0.0f};
        case eDirection::Down:
            // Down leaves the switch and uses the final return, which also serves any value not
            // listed.
            break;
    }
    return {0.0f, -1.0f};
}

int Character::CastRayInFacingDirection(float length, uint32_t layerMask) const {
    const engine::Vector2 direction = GetNormalizedDirection();
    const engine::Vector3 p = GetTransform()->GetPosition();
    engine::Vector2 origin{p.x, p.y};
    // Only a character on furniture looks at the floor above.
    if (IsCharacterStandingOnSomething() && GetGameObject()->CompareTag("Player")) {
        // The tiny length turns the cast into a test of a single point. If the floor above can be
        // peeked at, that point lies one unit up: a player at (5, 3) tests (5, 4). Otherwise it is
        // the player's own position.
        length = 0.001f;
        if (GameWorldManager* world = GameWorldManager::GetInstance()) {
            if (const GameFloor* floor = world->GetCurrentFloor(); floor && floor->IsFloorAbovePeekable())
                origin.y += 1.0f;
        }
    }
    return VedudevedaPhysics2D::RaycastAll(origin, direction, length, layerMask);
}

// The result is not snapped to the tile grid: from (2.3, 5) facing left it is (1.3, 5).
engine::Vector3 Character::GetTilePositionInfrontOfCharacter() const {
    engine::Vector3 p = GetTransform()->GetPosition();
    const engine::Vector2 ahead = GetNormalizedDirection();
    p.x += ahead.x;
    p.y += ahead.y;
    return p;
}

void Character::SetHasFood(bool b) {
    SetBoolOnAllLayers("hasFood", b);
    bHasFood = b;
    // Losing the food leaves shouldHaveFood set; RoutineEnded is what clears it.
    if (b) shouldHaveFood = true;
}

bool Character::HasEnoughEnergyForTask(float taskFatigue) const {
    const CharacterStats* s = stats.Get();
    // Without stats the answer is false, so the character counts as too tired rather than as
    // tireless.
    return s && s->HasEnoughEnergyForTask(taskFatigue);
}

bool Character::IncreaseFatigue(float amount) {
    CharacterStats* s = stats.Get();
    return s && s->IncreaseFatigue(amount);
}

float Character::GetAttackDamage() const {
    Combat* c = combat.Get();
    return c ? c->GetAttackDamage() : 0.0f;
}

bool Character::IsVisibleOnCamera() const {
    const engine::GameObject* root = m_CharactersBodyRoot.Get();
    // The first sprite found under the body root stands for the whole character.
    const engine::SpriteRenderer* r =
        root ? root->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    return r && r->IsVisible();
}

void Character::SetVendorNumber(int VendorNumber) {
    // The value -1 means no vendor. The bit is the same one SetItemAvailableIndicatorVisibility
    // changes, so the latest of the two calls decides.
    SetBit(IndicatorStatus::Item, VendorNumber != -1);
    m_VendorHandle = VendorNumber;
}

// ---------------------------------------------------------------- equipment and outfits

ItemObject* Character::weapon() const {
    const CharacterAccessories* a = characterAccessories.Get();
    return m_HeldWeaponItem.Of(a ? a->GetWeapon() : nullptr);
}

void Character::weapon(ItemObject* item) {
    if (CharacterAccessories* a = characterAccessories.Get())
        a->SetWeapon(item ? item->GetGameObject() : nullptr);
}

ItemObject* Character::outfit() const {
    const CharacterAccessories* a = characterAccessories.Get();
    return m_HeldOutfitItem.Of(a ? a->GetOutfit() : nullptr);
}

void Character::outfit(ItemObject* item) {
    if (CharacterAccessories* a = characterAccessories.Get())
        a->SetOutfit(item ? item->GetGameObject() : nullptr);
}

namespace {
void ShowLayer(engine::Animator* layer, bool shown) {
    // The medic layer may be missing even when the other two exist, so null is accepted here.
    if (layer) layer->GetGameObject()->SetActive(shown);
}
}  // namespace

void Character::SetCurrentOutfit(eOutfit inOutfit, bool force) {
    // InitialiseOutfit needs force: it passes the outfit that is already current, and without it
    // the layers would not be set up.
    if (inOutfit == currentOutfit && !force) return;
    const int value = static_cast<int>(inOutfit);
    // The range ends at Medic, so an outfit with a higher value is refused until this bound is
    // moved.
    if (value < 0 || value > static_cast<int>(eOutfit::Medic)) return;
    // Without both of these animators the layers are left alone, but the outfit, disguise and
    // nakedness records below are still kept.
    if (inmateOutfitAnimator && guardOutfitAnimator) {
        ShowLayer(inmateOutfitAnimator.Get(), inOutfit == eOutfit::Inmate);
        ShowLayer(guardOutfitAnimator.Get(), inOutfit == eOutfit::Guard);
        ShowLayer(medicOutfitAnimator.Get(), inOutfit == eOutfit::Medic);
        switch (inOutfit) {
            case eOutfit::Inmate:
                currentOutfitAnimator = inmateOutfitAnimator;
                break;
            case eOutfit::Guard:
                currentOutfitAnimator = guardOutfitAnimator;
                break;
            case eOutfit::Medic:
                if (medicOutfitAnimator) currentOutfitAnimator = medicOutfitAnimator;
                break;
            // With None every layer is hidden, yet currentOutfitAnimator keeps the last one, so it
            // does not become null by undressing.
            case eOutfit::None:
                break;
        }
    }
    // Has to be stored before TrackNudity runs, which compares the two. A forced repeat makes both
    // equal, and then no nakedness time starts or ends.
    previousOutfit = currentOutfit;
    currentOutfit = inOutfit;
    // Wearing nothing is not a disguise. With Inmate as the appropriate outfit, Guard is one and
    // Inmate is not.
    isDisguised = inOutfit != eOutfit::None && inOutfit != appropriateOutfit;
    if (GetGameObject()->CompareTag("Player")) TrackNudity();
}

void Character::TrackNudity() {
    // Undressing starts the clock and dressing adds the elapsed time to the statistic. The IsSet
    // test covers dressing when no start was recorded.
    if (currentOutfit != eOutfit::None && previousOutfit == eOutfit::None && nakedTimestamp.IsSet()) {
        const TimeStamp spent = TimeStamp::GetElapsedTime(nakedTimestamp, TimeStamp::TimeNow());
        if (StatSystem* s = StatSystem::TheInstance())
            s->IncStat(StatSystem::NakedTime, static_cast<float>(spent.AsSeconds()));
        // Cleared even when there is no StatSystem, so the same span is not counted at a later
        // change.
        nakedTimestamp.Reset();
    } else if (currentOutfit == eOutfit::None && previousOutfit != eOutfit::None) {
        nakedTimestamp.SetToCurrentTime();
    }
}

void Character::InitialiseOutfit() {
    previousOutiftItem.Reset();
    // Set first as a fallback, because SetCurrentOutfit leaves the animator alone for None and for
    // Medic without a medic layer.
    currentOutfitAnimator = inmateOutfitAnimator;
    SetCurrentOutfit(currentOutfit, true);
    GiveOutfit(currentOutfit);
}

engine::SpriteRenderer* Character::GetCurrentOutfitSprite() const {
    switch (currentOutfit) {
        case eOutfit::Inmate:
            return inmateSprite.Get();
        case eOutfit::Guard:
            return guardSprite.Get();
        case eOutfit::Medic:
            return medicSprite.Get();
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------- indicators

bool Character::HasBit(IndicatorStatus bit) const {
    return (m_IndicatorState & bit) != IndicatorStatus::None;
}

void Character::SetBit(IndicatorStatus bit, bool on) {
    const IndicatorStatus before = m_IndicatorState;
    m_IndicatorState = on ? (m_IndicatorState | bit) : (m_IndicatorState & ~bit);
    // Only a real change asks for a redraw, so setters may repeat the same value without
    // restarting the indicator animations.
    if (m_IndicatorState != before) m_UpdateIndicators = true;
}

void Character::SetQuestAvailableIndicatorVisibility(bool b) {
    SetBit(IndicatorStatus::Quest, b);
}

void Character::SetItemAvailableIndicatorVisibility(bool b) {
    SetBit(IndicatorStatus::Item, b);
}

void Character::SetFollowerIndicatorVisibility(bool b) {
    SetBit(IndicatorStatus::Follower, b);
}

bool Character::HasNewQuest() const {
    const QuestCommon* q = quest.Get();
    if (!q) return false;
    const QuestManager* quests = QuestManager::GetInstance();
    // Without a QuestManager the quest cannot be in the active list, so it counts as new.
    return !(quests && quests->IsQuestInActiveQuestList(q));
}

namespace {
void ShowIndicator(engine::GameObject* indicator, engine::Animator* animator, bool shown,
                   const char* trigger) {
    if (!indicator) return;
    if (auto* r = indicator->GetComponent<engine::Renderer>()) r->SetEnabled(shown);
    if (!animator) return;
    if (shown) {
        animator->SetEnabled(true);
        // The trigger fires on every redraw with shown true, so an indicator that stays visible
        // starts its alert again when another bit changes.
        if (trigger) animator->SetTrigger(trigger);
    } else {
        animator->SetEnabled(false);
    }
}
}  // namespace

void Character::LookUpIndicators() {
    if (m_IndicatorsLookedUp) return;
    // Set before the root is checked, so the search is made only once even if there is no body
    // root. References that are already set are kept.
    m_IndicatorsLookedUp = true;
    engine::GameObject* root = m_CharactersBodyRoot.Get();
    if (!root) return;
    auto child = [&](const char* name) -> engine::GameObject* {
        engine::Transform* t = root->GetTransform()->Find(name);
        return t ? t->GetGameObject() : nullptr;
    };
    if (!m_IndicatorQuest) m_IndicatorQuest = child("QuestIndicator");
    if (!m_IndicatorItem) m_IndicatorItem = child("ItemIndicator");
    if (!m_IndicatorFollower) m_IndicatorFollower = child("FollowerIndicator");
    if (!m_IndicatorQuestAnimator && m_IndicatorQuest)
        m_IndicatorQuestAnimator = m_IndicatorQuest->GetComponent<engine::Animator>();
    if (!m_IndicatorItemAnimator && m_IndicatorItem)
        m_IndicatorItemAnimator = m_IndicatorItem->GetComponent<engine::Animator>();
}

void Character::UpdateIndicators() {
    if (!m_UpdateIndicators) return;
    m_UpdateIndicators = false;
    LookUpIndicators();
    bool showQuest = false, showItem = false, showFollower = false;
    // At most one indicator shows: follower before quest before item. With both the Quest and Item
    // bits set, only the quest indicator appears.
    if (HasBit(IndicatorStatus::Follower) || isFollowingPlayer) {
        showFollower = true;
    } else {
        showQuest = HasBit(IndicatorStatus::Quest);
        showItem = HasBit(IndicatorStatus::Item) && !showQuest;
    }
    ShowIndicator(m_IndicatorQuest.Get(), m_IndicatorQuestAnimator.Get(), showQuest, "ShowFavourAlert");
    ShowIndicator(m_IndicatorItem.Get(), m_IndicatorItemAnimator.Get(), showItem, "ShowItemAlert");
    ShowIndicator(m_IndicatorFollower.Get(), nullptr, showFollower, nullptr);
}

// ---------------------------------------------------------------- events

void Character::SetTorchShown(bool shown) {
    if (engine::GameObject* torch = torchLight.Get()) torch->SetActive(shown);
}

void Character::Day() {
    // A character that is knocked out or bound keeps its torch as it is, at daybreak as at
    // nightfall.
    if (!isKnockedOut && !isBound) SetTorchShown(false);
}

void Character::Night() {
    engine::GameObject* torch = torchLight.Get();
    if (!torch) return;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (const GameFloor* floor = world ? world->GetFloorObjectIsOn(GetGameObject()) : nullptr) {
        // The torch takes on the layer of the character's floor so that it is drawn with that
        // floor. This happens even if the torch is not switched on below, so it is prepared for
        // when it is shown. "NOLAYERNAME" marks a floor without a usable layer.
        if (const std::string layer = floor->GetLayerName(); layer != "NOLAYERNAME") {
            MapMaterials::SetObjectsMaterial(torch, layer, MaterialType::MT_Light, false);
            if (auto* r = torch->GetComponent<engine::Renderer>()) r->SetSortingLayerName(layer);
        }
    }
    if (!isKnockedOut && !isBound) SetTorchShown(true);
}

void Character::RoutineEnded() {
    if (const Player* player = GetComponent<Player>()) {
        // Attendance is counted for the player only, and only if the right place was reached
        // during the period that is ending.
        if (player->wentToAppropriateRoutineLocation) {
            if (CharacterStats* s = stats.Get()) s->IncrementNumberOfTimesAttendedRoutine();
        }
        SetHasFood(false);
    }
    // Applies to every character, the player included, because SetHasFood(false) does not touch
    // this flag.
    shouldHaveFood = false;
}

// ---------------------------------------------------------------- fields

void Character::DescribeFields(engine::FieldTable<Character>& f) {
    // The medic sprite and the indicator objects are not listed because Awake and LookUpIndicators
    // find them at run time.
    ENGINE_FIELD(f, characterID);
    ENGINE_FIELD(f, characterName);
    ENGINE_FIELD(f, role);
    ENGINE_FIELD(f, isTeamMate);
    ENGINE_FIELD(f, stats);
    ENGINE_FIELD(f, combat);
    ENGINE_FIELD(f, characterAccessories);
    ENGINE_FIELD(f, inventory);
    ENGINE_FIELD(f, item_inventory);
    ENGINE_FIELD(f, m_CharactersBodyRoot);
    ENGINE_FIELD(f, characterAnimator);
    ENGINE_FIELD(f, inmateOutfitAnimator);
    ENGINE_FIELD(f, guardOutfitAnimator);
    ENGINE_FIELD(f, medicOutfitAnimator);
    ENGINE_FIELD(f, characterSprite);
    ENGINE_FIELD(f, inmateSprite);
    ENGINE_FIELD(f, guardSprite);
    ENGINE_FIELD(f, animationPath);
    ENGINE_FIELD(f, customBodyAnimator);
    ENGINE_FIELD(f, torchLight);
    ENGINE_FIELD(f, dustAndStarsPrefab);
    ENGINE_FIELD(f, currentOutfit);
    ENGINE_FIELD(f, appropriateOutfit);
    ENGINE_FIELD(f, minWalkSpeed);
    ENGINE_FIELD(f, maxWalkSpeed);
    ENGINE_FIELD(f, velocityLimiter);
    ENGINE_FIELD(f, upDownFacingArc);
    ENGINE_FIELD(f, attackAnimDuration);
    ENGINE_FIELD(f, m_MaxOpinionGiftAmount);
    ENGINE_FIELD(f, m_GiveOpinionTimeouttreshold);
    ENGINE_FIELD(f, AttackSound);
    ENGINE_FIELD(f, deadSound);
    ENGINE_FIELD(f, PickupSound);
    ENGINE_FIELD(f, discardClip);
}

ENGINE_REGISTER_COMPONENT(Character)
