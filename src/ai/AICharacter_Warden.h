// The warden: in the prison during free time, now and then in another look.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIVisit_Wanderer;
class Character;

// Walks in at every free time through his wanderer and out when the period ends. At each visit,
// with chance m_chanceForPromotionalWarden (a uniform draw at most the chance) he comes in one of
// the other looks, drawn uniformly: its animator controller, its chatter key (the patrol's
// TextKey) and its name, also on his label; otherwise his ordinary look, key and name, remembered
// at the first visit. Without other looks he always keeps his own.
class AICharacter_Warden : public engine::Component {
public:
    struct PromotionalWarden {
        static constexpr const char* kRecordName = "PromotionalWarden";
        // A text key; its text from the start on.
        std::string Name;
        std::string TextID;
        // Resource path of the look's animator controller.
        std::string anim;

        static void DescribeFields(engine::FieldTable<PromotionalWarden>& f);
    };

    engine::Ref<AIVisit_Wanderer> wander;
    engine::Ref<Character> character;
    std::string m_OrdinaryWardenAnim;
    std::string m_OrdinaryTextID;
    std::string m_OrdinaryWardenName;
    float m_chanceForPromotionalWarden = 0.0f;
    std::vector<PromotionalWarden> m_PromotionalWardens;

    void OnVisit();
    void OnLeave();
    // The period's end sends him home (also for a visit resumed from a save).
    void SubscribeLeave();
    // The look of the last visit: -1 the ordinary one.
    int CurrentLook() const { return m_CurrentLook; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Warden>& f);

private:
    void ApplyLook(const std::string& anim, const std::string& textID, const std::string& name);
    bool m_RememberedOrdinary = false;
    bool m_Subscribed = false;
    bool m_LeaveSubscribed = false;
    int m_CurrentLook = -1;
};
