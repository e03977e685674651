// A favour to start a fight during a chosen routine period at that period's place.
#pragma once

#include "jobs/QuestKind.h"

class Character;

// Done when the player hits anybody while the chosen period runs and he is at its place.
class DistractionQuest : public QuestKind {
public:
    void SetUpQuest() override;
    void StartQuest();
    void OnCharacterTakingDamage(Character* victim, Character* assailant, float damage);

    void OnDestroy() override;

private:
    bool m_listening = false;
    void StopListening();
};
