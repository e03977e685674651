// The checkpoint's gate guard: asks a disguised player for papers and treats anyone else near the
// gate as an intruder; signed papers handed in at the window open the gate.
#pragma once

#include <string>

#include "characters/Character.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;
class Checkpoint;
class ItemContainer;
namespace engine {
class Animator;
}

// He never moves. Each physics step, unless he is pausing after a reaction: a player on his own
// floor within ReactionDistance (measured in x and y) is asked for papers when he wears a guard's
// disguise; anyone else there fails them (heat to the maximum, a guard called, a line). Either
// way he pauses ReactAgainTime before he reacts again. A gate guard who is knocked out, tied up or
// asleep does nothing.
class AICharacter_GateGuard : public engine::Component {
public:
    static constexpr const char* kGateName = "CheckpointGate";
    static constexpr const char* kWindowName = "CheckpointWindow";
    static constexpr const char* kPapersName = "Signed Papers";
    static constexpr const char* kPapersPleaseKey = "Text.Map.Tarnel.PapersPlease";
    static constexpr const char* kNoDisguiseKey = "Text.Map.Tarnel.NoDisguise";
    static constexpr const char* kYesDisguiseKey = "Text.Map.Tarnel.YesDisguise";

    float ReactionDistance = 7.0f;
    float ReactAgainTime = 6.0f;
    float ReactAgainTimer = 0.0f;
    engine::Ref<Character> playerCharacter;
    engine::Ref<Checkpoint> cp;
    // Both get the facing; the own character's when not set.
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::Animator> outfitAnimator;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIChat> chat;

    // The passive step.
    void DoBehaviour();
    // The integer "Direction" on both animators.
    void FaceDirection(Character::eDirection direction);
    // Intruder or wrong papers: heat to the maximum, a guard called to the player, a line.
    void PapersFailed();
    // Signed papers in the window: the gate opens.
    void PapersRecieved(const std::string& itemID, ItemContainer* container);

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_GateGuard>& f);

private:
    bool IsOnMyFloor(const Character& player) const;
    void Say(const std::string& key, bool forced);

    engine::Ref<Character> m_Self;
    engine::Ref<ItemContainer> m_Window;
    int m_WindowKey = 0;
};
