// A security camera: an AI character that never moves, watches the player and raises the heat.
#pragma once

#include "characters/Player.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class Character;
namespace engine {
class SpriteRenderer;
}

// Sight comes from the own AIBehaviourController (IsCamera set), which sees nothing while the
// camera is unpowered or disabled. The camera judges the player when it first sees him and each
// time his location changes in view; offences it sees on the world-event bus add heat at once.
// The heat goes through AICharacter_Guards with factor 1, and at the guards' threshold the
// camera calls a guard to itself.
class AICharacter_Camera : public engine::Component {
public:
    enum class CamAnimState : int {
        NoPlayerSeen = 0,
        PlayerBehaving = 1,
        PlayerNaughty = 2,
        CamDisabled = 3,
        Invalid = 4,
    };

    static constexpr float TURN_UP_HEAT_LOW = 15.5f;
    static constexpr float TURN_UP_HEAT_MID = 20.5f;
    static constexpr float TURN_UP_HEAT_HIGH = 25.5f;
    static constexpr float kDefaultHeatThreshold = 85.0f;

    // The four pictures; exactly one is shown.
    engine::Ref<engine::SpriteRenderer> deadCamAnim;
    engine::Ref<engine::SpriteRenderer> noPlayerAnim;
    engine::Ref<engine::SpriteRenderer> goodPlayerAnim;
    engine::Ref<engine::SpriteRenderer> badPlayerAnim;
    CamAnimState currentAnimState = CamAnimState::Invalid;

    bool canSeePlayer = false;
    bool couldSeePlayer = false;
    bool playerHasBeenNaughty = false;
    Player::eLocation lastLocation = Player::eLocation::NowhereSpecial;
    bool HasCameraPower = true;
    bool IsCameraDisabled = false;
    float CamDisableTimer = 0.0f;
    float heatThreshold = kDefaultHeatThreshold;
    float CamObservedFight = 0.0f;
    float CamFightObservedCooldown = 1.2f;

    engine::Ref<Character> playerCharacter;
    engine::Ref<AIBehaviourController> behaviourController;

    // Any camera saw the player since the updating camera's last step.
    static bool canAnyoneSeePlayer;
    // The instance id of the camera that clears canAnyoneSeePlayer; -1 for none yet.
    static int UpdaterId;
    static engine::Ref<Player> playerPlayer;
    static bool CanAnyCamSeeThePlayer() { return canAnyoneSeePlayer; }
    static void ResetStatics();

    // Dead for that many seconds: the dead picture only, the player forgotten.
    void DisableCam(float time);
    bool IsCameraWorking() const { return !IsCameraDisabled && HasCameraPower; }
    void GeneratorOn();
    void GeneratorOff();

    // Heat with factor 1, "+HEAT" over the camera, and a guard called at the threshold.
    void TurnUpHeat(float amount);

    // Bus handlers.
    void Fight(engine::GameObject* Hitter, engine::GameObject* Receiver);
    void Thieving(engine::GameObject* Thief);
    void EscapeAttempt(engine::GameObject* NaughtyObj);
    void PickedUpObj(engine::GameObject* NaughtyObj);
    void DroppedIllegalObject(engine::GameObject* NaughtyObj);

    // The passive step, every physics step.
    void DoBehaviour();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Camera>& f);

private:
    void TakeLinks();
    void ShowState(CamAnimState state);
    void CallAGuard();
    // Working, and the camera sees the object.
    bool SeesEvent(const engine::GameObject* obj);
    void Judge(Character* player, const Player* controller);
};

ENGINE_ENUM_NAMES(AICharacter_Camera::CamAnimState, NoPlayerSeen, PlayerBehaving, PlayerNaughty, CamDisabled,
                  Invalid)
