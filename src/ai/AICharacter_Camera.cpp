// The security camera: power, covering, the passive step and the offences it sees.
#include "ai/AICharacter_Camera.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "hud/UIItemBuilder.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

// Watches for the player in a passive step and listens to world events; both paths raise the
// guards' shared heat and may call a guard to the camera. The step first handles the shared
// sighting flag, then the disabled timer and power, then sight, and judges the player only on a
// new sighting or a changed location. Event handlers share one gate, which needs a working camera
// with the object in view. One camera at a time clears the static flag that all cameras set. Start
// must run first, since it hooks the step into the behaviour controller and subscribes the
// handlers.
ENGINE_REGISTER_COMPONENT(AICharacter_Camera)

namespace {
constexpr const char* kLog = "Camera";
}  // namespace

bool AICharacter_Camera::canAnyoneSeePlayer = false;
int AICharacter_Camera::UpdaterId = -1;
engine::Ref<Player> AICharacter_Camera::playerPlayer;

// Static members outlive the camera objects, so an old updater id left here would keep a new set
// of cameras from clearing the flag.
void AICharacter_Camera::ResetStatics() {
    canAnyoneSeePlayer = false;
    UpdaterId = -1;
    playerPlayer.Reset();
}

void AICharacter_Camera::DescribeFields(engine::FieldTable<AICharacter_Camera>& f) {
    ENGINE_FIELD(f, deadCamAnim);
    ENGINE_FIELD(f, noPlayerAnim);
    ENGINE_FIELD(f, goodPlayerAnim);
    ENGINE_FIELD(f, badPlayerAnim);
    ENGINE_FIELD(f, CamFightObservedCooldown);
}

// ---------------------------------------------------------------- lifecycle

void AICharacter_Camera::TakeLinks() {
    // The controller is looked up only while unset, but both player links are overwritten on each
    // call, with null when there is no player.
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    Player* player = Player::GetInstance();
    playerPlayer = player;
    playerCharacter = player ? player->character.Get() : nullptr;
}

void AICharacter_Camera::Start() {
    canSeePlayer = couldSeePlayer = playerHasBeenNaughty = false;
    canAnyoneSeePlayer = false;
    HasCameraPower = true;
    IsCameraDisabled = false;
    UpdaterId = -1;
    currentAnimState = CamAnimState::Invalid;
    CamDisableTimer = 0.0f;
    TakeLinks();
    if (behaviourController) {
        behaviourController->IsCamera = true;
        behaviourController->DoPassiveBehaviour.Add(this, &AICharacter_Camera::DoBehaviour);
    } else {
        engine::Log::Error(
            "camera \"" + GetGameObject()->GetName() + "\" has no behaviour controller: it sees nothing",
            kLog);
    }
    AIWorldEventMan::FightHappening.Subscribe(this, &AICharacter_Camera::Fight);
    AIWorldEventMan::Thieving.Subscribe(this, &AICharacter_Camera::Thieving);
    AIWorldEventMan::EscapeAttempt.Subscribe(this, &AICharacter_Camera::EscapeAttempt);
    AIWorldEventMan::PickedUpObj.Subscribe(this, &AICharacter_Camera::PickedUpObj);
    AIWorldEventMan::DroppedIllegalItem.Subscribe(this, &AICharacter_Camera::DroppedIllegalObject);
    AIWorldEventMan::GeneratorOn.Subscribe(this, &AICharacter_Camera::GeneratorOn);
    AIWorldEventMan::GeneratorOff.Subscribe(this, &AICharacter_Camera::GeneratorOff);

    // The threshold is copied once here, from the object named "Guard"; without it the default of
    // 85 stands.
    const engine::GameObject* guard = engine::GameObject::Find("Guard");
    const AICharacter_Guards* guards = guard ? guard->GetComponent<AICharacter_Guards>() : nullptr;
    if (guards) {
        heatThreshold = static_cast<float>(guards->heatThreshold);
    } else {
        heatThreshold = kDefaultHeatThreshold;
        engine::Log::Warning("no guard object \"Guard\" to take the heat threshold from: cameras call at 85",
                             kLog);
    }
}

void AICharacter_Camera::OnDestroy() {
    // The next camera to run takes the clearing of the shared flag over.
    if (UpdaterId == GetInstanceID()) UpdaterId = -1;
}

// ---------------------------------------------------------------- power and covering

void AICharacter_Camera::ShowState(CamAnimState state) {
    // The state is recorded even when a picture is missing, and Invalid would switch all four off.
    currentAnimState = state;
    const auto show = [](engine::Ref<engine::SpriteRenderer>& r, bool on) {
        if (engine::SpriteRenderer* picture = r.Get()) picture->SetEnabled(on);
    };
    show(deadCamAnim, state == CamAnimState::CamDisabled);
    show(noPlayerAnim, state == CamAnimState::NoPlayerSeen);
    show(goodPlayerAnim, state == CamAnimState::PlayerBehaving);
    show(badPlayerAnim, state == CamAnimState::PlayerNaughty);
}

void AICharacter_Camera::DisableCam(float time) {
    // A new call replaces the time left instead of adding to it: 10 seconds with 4 still to go
    // becomes 10, not 14.
    CamDisableTimer = time;
    IsCameraDisabled = true;
    // Forgetting the sighting makes the camera judge the player afresh once it works again.
    couldSeePlayer = false;
    ShowState(CamAnimState::CamDisabled);
}

void AICharacter_Camera::GeneratorOn() {
    // The dead picture stays up until a passive step chooses another one.
    HasCameraPower = true;
}

void AICharacter_Camera::GeneratorOff() {
    if (!HasCameraPower) return;
    HasCameraPower = false;
    couldSeePlayer = false;
    ShowState(CamAnimState::CamDisabled);
}

// ---------------------------------------------------------------- heat

void AICharacter_Camera::CallAGuard() {
    playerHasBeenNaughty = true;
    AIWorldEventMan::TriggerCallAGuard(GetGameObject());
}

void AICharacter_Camera::TurnUpHeat(float amount) {
    playerHasBeenNaughty = true;
    // The heat is raised before it is compared, so the offence that reaches the threshold calls
    // the guard itself.
    AICharacter_Guards::TurnUpTheHeat(amount, 1.0f);
    UIItemBuilder::ShowStatAdjustment(GetGameObject(), "+HEAT", eStatDisplayType::Negative);
    if (AICharacter_Guards::GetHeat() >= heatThreshold) AIWorldEventMan::TriggerCallAGuard(GetGameObject());
}

// ---------------------------------------------------------------- the passive step

void AICharacter_Camera::DoBehaviour() {
    // The first camera to step while the id is -1 takes the clearing over. This stands before the
    // disabled and power checks so that a dead updater still clears the flag; otherwise an old
    // sighting by another camera would last until it worked again.
    if (UpdaterId == -1) UpdaterId = GetInstanceID();
    if (UpdaterId == GetInstanceID()) canAnyoneSeePlayer = false;
    const float dt = engine::Time::DeltaTime();

    if (IsCameraDisabled) {
        CamDisableTimer -= dt;
        // The step that ends the timer still returns, so sight resumes one step later. With 0.05
        // seconds and steps of 0.02, the third step re-enables the camera and the fourth looks.
        if (CamDisableTimer <= 0.0f) {
            CamDisableTimer = 0.0f;
            IsCameraDisabled = false;
        }
        return;
    }
    if (!HasCameraPower) return;
    // Clamped to exactly zero because Fight compares with 0.0f; a negative rest would block later
    // fights. The cooldown stands still while the camera is disabled or without power.
    if (CamObservedFight > 0.0f) CamObservedFight = std::max(0.0f, CamObservedFight - dt);

    // Covers a player who did not exist yet at Start or has been replaced since.
    if (!playerCharacter) TakeLinks();
    Character* player = playerCharacter.Get();
    const Player* controller = playerPlayer.Get();
    const bool seen = player && controller && behaviourController &&
                      behaviourController->CanISeeThisObject(player->GetGameObject());
    if (!seen) {
        // Losing sight also wipes the naughty mark, so a player who comes back starts as behaving
        // and is judged again.
        canSeePlayer = couldSeePlayer = playerHasBeenNaughty = false;
        if (currentAnimState != CamAnimState::NoPlayerSeen) ShowState(CamAnimState::NoPlayerSeen);
        return;
    }
    canSeePlayer = true;
    canAnyoneSeePlayer = true;
    // Judge stores the location, so a player who stays in view at one place is judged once, not on
    // each step.
    if (!couldSeePlayer || controller->location != lastLocation) {
        // Heat that is already high brings a guard on sight, without a new offence.
        if (AICharacter_Guards::GetHeat() >= heatThreshold) CallAGuard();
        // A disguise ends the judging; he stays unjudged, so this repeats while he is in view.
        if (player->IsDisguised()) return;
        Judge(player, controller);
    }
    // Set only after the judging; the disguise return above skips it, which keeps the sighting
    // open.
    couldSeePlayer = true;
    const CamAnimState state =
        playerHasBeenNaughty ? CamAnimState::PlayerNaughty : CamAnimState::PlayerBehaving;
    if (state != currentAnimState) ShowState(state);
}

// The offences add up: carrying an object in another cell without an outfit makes three calls of
// 15.5, together 46.5 before any handling by the guards' code. Each call tests the threshold
// itself, so one judging can call a guard more than once.
void AICharacter_Camera::Judge(Character* player, const Player* controller) {
    if (player->isCarryingObject) TurnUpHeat(TURN_UP_HEAT_LOW);
    if (controller->location == Player::eLocation::OtherCell) TurnUpHeat(TURN_UP_HEAT_LOW);
    if (player->currentOutfit == Character::eOutfit::None &&
        controller->location != Player::eLocation::Shower)
        TurnUpHeat(TURN_UP_HEAT_LOW);
    lastLocation = controller->location;
    // Each link may be empty, with no inventory, no selection or no item component, and then
    // nothing is judged. An item in illegal use calls a guard at once, whatever the heat.
    const ItemInventory* inventory = player->item_inventory.Get();
    const engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    const ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr;
    if (item && item->IsInIllegalUse()) CallAGuard();
}

// ---------------------------------------------------------------- bus handlers

bool AICharacter_Camera::SeesEvent(const engine::GameObject* obj) {
    // The null test stands before the sight query, so handlers may use the object freely once this
    // returns true.
    return IsCameraWorking() && obj && behaviourController && behaviourController->CanISeeThisObject(obj);
}

void AICharacter_Camera::Fight(engine::GameObject* Hitter, engine::GameObject*) {
    if (!SeesEvent(Hitter) || !Hitter->CompareTag("Player")) return;
    const Character* hitter = Hitter->GetComponent<Character>();
    // One fight raises many events, so only the first blow in each cooldown counts. With 1.2
    // seconds, a blow at 0 adds heat, one at 0.5 does not, and one at 1.5 does again. A disguised
    // hitter leaves the cooldown untouched.
    if ((hitter && hitter->IsDisguised()) || CamObservedFight != 0.0f) return;
    TurnUpHeat(TURN_UP_HEAT_HIGH);
    CamObservedFight = CamFightObservedCooldown;
}

void AICharacter_Camera::Thieving(engine::GameObject* Thief) {
    if (SeesEvent(Thief)) TurnUpHeat(TURN_UP_HEAT_HIGH);
}

void AICharacter_Camera::EscapeAttempt(engine::GameObject* NaughtyObj) {
    // The tag is tested as well as sight, so an attempt by another character adds no heat here.
    if (SeesEvent(NaughtyObj) && NaughtyObj->CompareTag("Player")) TurnUpHeat(TURN_UP_HEAT_HIGH);
}

void AICharacter_Camera::PickedUpObj(engine::GameObject* NaughtyObj) {
    if (SeesEvent(NaughtyObj)) TurnUpHeat(TURN_UP_HEAT_LOW);
}

void AICharacter_Camera::DroppedIllegalObject(engine::GameObject* NaughtyObj) {
    if (SeesEvent(NaughtyObj)) TurnUpHeat(TURN_UP_HEAT_MID);
}
