// A favour to knock its subject out with the player's own blow.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "jobs/QuestKind.h"

class Character;

// Done one second (m_PopupTimeout) after the player's blow knocks the subject out; a hit that
// leaves him standing, or somebody else's knock-out, does not count.
class BeatUpQuest : public QuestKind {
public:
    std::string victimName;
    bool m_beatUpComplete = false;
    float m_PopupTimeout = 1.0f;
    float m_TimePassed = 0.0f;

    void SetUpQuest() override;
    void StartQuest();
    void OnCharacterTakingDamage(Character* victim, Character* assailant, float damage);

    static void DescribeFields(engine::FieldTable<BeatUpQuest>& f);

    void Update() override;
    void OnDestroy() override;

private:
    bool m_listening = false;
    void StopListening();
};
